// PathAnimation: where a route ends for each way of giving its waypoints, when it reports
// its end (only once, only at the end, never for a route cut short), and that ending one route
// leaves the others that share its tween id flying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data.h"
#include "tests/game/helicopters/helicopter_test_support.h"

namespace roadsquad::test {
namespace {

using PathAnimationTest = HelicopterWorld;

// The target stands at (0, 5, 0) below a parent at (10, 0, 0) turned 90 degrees about y, so
// parent space and world space differ in both place and axes.
TEST_F(PathAnimationTest, EndsWhereItsWaypointsSayInEachSpace) {
  struct Case {
    const char* name;
    bool isLocal;
    bool isRelative;
    rs::Vector3 expectedWorld;
  };
  const rs::Vector3 waypoint{2, 0, 1};
  // The parent maps local (x, y, z) to world (10 + z, y, -x): the target is at local (0, 5, 0).
  for (const Case& c :
       {Case{"world", false, false, {2, 0, 1}}, Case{"world offsets", false, true, {12, 5, 1}},
        Case{"parent space", true, false, {11, 0, -2}},
        Case{"parent-space offsets", true, true, {11, 5, -2}}}) {
    SCOPED_TRACE(c.name);
    rs::GameObject* parent = rs::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(rs::math::Euler(0, 90, 0));
    rs::GameObject* flyer = rs::GameObject::Create("Flyer", parent->transform());
    flyer->transform()->SetPosition({10, 5, 0});
    auto* path = flyer->AddComponent<PathAnimation>();
    path->waypoints = {waypoint};
    path->duration = 0.5f;
    path->isLocal = c.isLocal;
    path->isRelative = c.isRelative;
    int completions = 0;
    path->OnComplete.AddListener([&] { ++completions; });
    path->Play();
    StepFor(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(rs::math::Distance(flyer->transform()->position(), c.expectedWorld), 1e-3f)
        << flyer->transform()->position().x << ", " << flyer->transform()->position().y << ", "
        << flyer->transform()->position().z;
    EXPECT_FALSE(path->IsPlaying());
    rs::DestroyImmediate(parent);
  }
}

TEST_F(PathAnimationTest, ReportsItsEndOnceAndOnlyAtTheEndAfterItsDelay) {
  rs::GameObject* flyer = rs::GameObject::Create("Flyer");
  auto* path = flyer->AddComponent<PathAnimation>();
  path->waypoints = {{0, 0, 4}, {4, 0, 4}};
  path->pathType = rs::PathType::Linear;
  path->ease = rs::Ease::Linear;
  path->duration = 1.0f;
  path->delay = 0.5f;
  int completions = 0;
  path->OnComplete.AddListener([&] { ++completions; });
  path->Play();
  StepFor(0.4f);
  EXPECT_EQ(flyer->transform()->position(), rs::Vector3(0, 0, 0));  // still waiting
  EXPECT_TRUE(path->IsPlaying());
  StepFor(1.0f);
  EXPECT_EQ(completions, 0);
  // Constant speed: 8 m in 1 s, so 0.9 s in it is 7.2 m along, on the second leg.
  EXPECT_GT(flyer->transform()->position().x, 2.5f);
  StepFor(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(rs::math::Distance(flyer->transform()->position(), {4, 0, 4}), 1e-4f);
  StepFor(1.0f);
  EXPECT_EQ(completions, 1);
}

// Without waypoints nothing moves, but whoever waits for the route still hears its end.
TEST_F(PathAnimationTest, AnEmptyRouteStandsStillForItsDurationThenCompletes) {
  rs::GameObject* flyer = rs::GameObject::Create("Flyer");
  flyer->transform()->SetPosition({1, 2, 3});
  auto* path = flyer->AddComponent<PathAnimation>();
  path->duration = 0.5f;
  int completions = 0;
  path->OnComplete.AddListener([&] { ++completions; });
  path->Play();
  StepFor(0.4f);
  EXPECT_EQ(completions, 0);
  StepFor(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(flyer->transform()->position(), rs::Vector3(1, 2, 3));
}

TEST_F(PathAnimationTest, AStoppedOrReplacedRouteReportsNothing) {
  rs::GameObject* flyer = rs::GameObject::Create("Flyer");
  auto* path = flyer->AddComponent<PathAnimation>();
  path->waypoints = {{0, 0, 10}};
  path->duration = 1.0f;
  path->pathType = rs::PathType::Linear;
  path->ease = rs::Ease::Linear;
  int completions = 0;
  path->OnComplete.AddListener([&] { ++completions; });

  path->Play();
  StepFor(0.5f);
  path->Stop();
  const rs::Vector3 stoppedAt = flyer->transform()->position();
  StepFor(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(flyer->transform()->position(), stoppedAt);

  // A new Play starts from where the target stands and counts once.
  path->Play();
  StepFor(0.5f);
  path->Play();
  StepFor(1.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(rs::math::Distance(flyer->transform()->position(), {0, 0, 10}), 1e-4f);
}

// Two routes with the default id "Path": destroying one (a level being freed) must leave the
// other (the next level's helicopter coming in) alone.
TEST_F(PathAnimationTest, DestroyingARouteLeavesOthersWithTheSameIdFlying) {
  std::vector<PathAnimation*> paths;
  for (const char* name : {"Old", "New"}) {
    auto* path = rs::GameObject::Create(name)->AddComponent<PathAnimation>();
    path->waypoints = {{0, 0, 10}};
    path->duration = 1.0f;
    paths.push_back(path);
  }
  ASSERT_EQ(paths[0]->tweenId, "Path");
  ASSERT_EQ(paths[1]->tweenId, "Path");
  int newCompletions = 0;
  paths[1]->OnComplete.AddListener([&] { ++newCompletions; });
  paths[0]->Play();
  paths[1]->Play();
  StepFor(0.3f);
  rs::Destroy(paths[0]->gameObject());
  StepFor(1.0f);
  EXPECT_EQ(newCompletions, 1);
  EXPECT_LT(rs::math::Distance(paths[1]->transform()->position(), {0, 0, 10}), 1e-4f);
}

TEST_F(PathAnimationTest, FacesAlongTheRouteWhenAskedTo) {
  rs::GameObject* flyer = rs::GameObject::Create("Flyer");
  auto* path = flyer->AddComponent<PathAnimation>();
  path->waypoints = {{10, 0, 0}};
  path->duration = 1.0f;
  path->orientToPath = true;
  path->lookAhead = 0.05f;
  path->Play();
  StepFor(0.5f);
  const rs::Vector3 forward = rs::math::Rotate(flyer->transform()->rotation(), {0, 0, 1});
  EXPECT_GT(forward.x, 0.99f);
}

TEST_F(PathAnimationTest, PlaysByItselfWhenPlayOnStartIsSet) {
  auto routeFrom = [](const std::string& json) {
    return rs::Template::FromJson(json, "Route.json", rs::Template::Shape::Template, "Tests/Route");
  };
  auto route = routeFrom(R"({"root": {"name": "Flyer", "components": [
      {"type": "PathAnimation", "waypoints": [[0, 0, 3]], "duration": 0.25, "ease": "OutQuad",
       "pathType": "Linear", "isLocal": false, "playOnStart": true, "tweenId": "Route"}]}})");
  ASSERT_TRUE(route->errors().empty());
  PathAnimation* path = rs::InstantiateAs<PathAnimation>(*route, nullptr);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->ease, rs::Ease::OutQuad);
  EXPECT_EQ(path->pathType, rs::PathType::Linear);
  StepFor(0.1f);
  EXPECT_TRUE(rs::Tweens::IsTweening("Route"));
  StepFor(0.3f);
  EXPECT_LT(rs::math::Distance(path->transform()->position(), {0, 0, 3}), 1e-4f);
}

}  // namespace
}  // namespace roadsquad::test
