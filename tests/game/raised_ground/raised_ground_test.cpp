// A road that climbs: RaisedGround puts the leader point and the living crowd onto its surface
// while they stand over it, and back onto the flat when they leave it, in the real game scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level_objects/ground/raised_ground.h"
#include "game/units/follower_player.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

// Two rises beside a fixture level's road (FlowLevelA for infantry, FlowLevelB for tanks), along +z at x 34..46 and x 60..72: up 2 m over z 0..10,
// level to z 20, down again by z 30. Each stretch moves only the crowd over it, so the crowd on
// one is not pulled down by the other.
class RaisedGroundTest : public FlowTestWorld {
 protected:
  static constexpr const char* ROAD = "Levels/Fixtures/RaisedRoad";

  void SetUp() override {
    FlowTestWorld::SetUp();
    const auto fixtures = contentDir / "resources" / "Levels" / "Fixtures";
    nlohmann::json road =
        nlohmann::json::parse(ReadFile(fixtures / (std::string(BaseLevel()) + ".json")));
    road["root"]["name"] = "RaisedRoad";
    for (const float left : {34.0f, 60.0f}) {
      nlohmann::json vertices = nlohmann::json::array();
      nlohmann::json indices = nlohmann::json::array();
      const float profile[][2] = {{0, 0}, {10, 2}, {20, 2}, {30, 0}};
      for (int k = 0; k < 4; ++k) {
        vertices.push_back({left, profile[k][1], profile[k][0]});
        vertices.push_back({left + 12, profile[k][1], profile[k][0]});
        if (k > 0) {
          const int a = 2 * (k - 1);
          for (int i : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices.push_back(i);
        }
      }
      road["root"]["children"].push_back(
          {{"name", left < 50 ? "Climb0" : "Climb1"},
           {"layer", "RaisedGround"},
           {"components",
            {{{"type", "MeshCollider"}, {"vertices", vertices}, {"indices", indices}},
             {{"type", "RaisedGround"}}}}});
    }
    WriteFile(fixtures / "RaisedRoad.json", road.dump());
    SetRemoteLevels({ROAD, LEVEL_B});
    Launch();
    WaitForLanding();
  }

  virtual const char* BaseLevel() const { return "FlowLevelA"; }
  RaisedGround* Rise() const { return CurrentLevel()->GetComponentInChildren<RaisedGround>(); }

  // The leader goes onto the first rise's top: the crowd follows it up; then off it again.
  void WalkOverTheRise() {
    Leader()->PlaceAt({40, 0, 15});
    StepFrames(240);  // the crowd catches up with its leader on top
    EXPECT_NEAR(Leader()->Position().y, 2.0f, 0.02f);
    int onTop = 0;
    for (FollowerPlayer* unit : Crowd()->AllCharacters()) {
      if (!unit->IsAlive()) continue;
      const rs::Vector3 at = unit->Position();
      // Every member stands on the surface under it, wherever on the rise it has got to.
      EXPECT_NEAR(at.y, Rise()->HeightAt(at), 0.05f);
      if (std::fabs(at.y - 2.0f) < 0.05f) ++onTop;
      // Upright: facing its slot across the ground, not up or down the slope.
      const rs::Vector3 facing = unit->transform()->rotation() * rs::math::kForward;
      EXPECT_NEAR(facing.y, 0.0f, 0.02f);
    }
    EXPECT_GT(onTop, 0);

    Leader()->PlaceAt({40, 0, 45});
    StepFrames(300);
    EXPECT_NEAR(Leader()->Position().y, 0.0f, 0.001f);
    for (FollowerPlayer* unit : Crowd()->AllCharacters()) {
      if (unit->IsAlive()) {
        EXPECT_NEAR(unit->Position().y, 0.0f, 0.001f);
      }
    }
  }
};

class RaisedGroundTanksTest : public RaisedGroundTest {
 protected:
  const char* BaseLevel() const override { return "FlowLevelB"; }
};

TEST_F(RaisedGroundTest, TheHeightFollowsTheRiseAndIsFlatEverywhereElse) {
  ASSERT_NE(Rise(), nullptr);
  struct Case {
    rs::Vector3 at;
    float height;
  };
  const Case cases[] = {
      {{40, 0, 5}, 1.0f},   // half way up
      {{40, 0, 15}, 2.0f},  // on top
      {{36, 0, 25}, 1.0f},  // half way down, near an edge
      {{40, 0, 35}, 0.0f},  // past its foot
      {{52, 0, 15}, 0.0f},  // between the two
      {{66, 0, 15}, 0.0f},  // over the other one, which is not this one's
      {{0, 0, 15}, 0.0f},   // on the level's own road
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Rise()->HeightAt(c.at), c.height, 0.02f) << c.at.x << ", " << c.at.z;
}

TEST_F(RaisedGroundTest, TheCrowdWalksUpOntoTheRiseAndDownOffItAgain) { WalkOverTheRise(); }

TEST_F(RaisedGroundTanksTest, TheTankColumnDrivesUpOntoTheRiseAndDownOffItAgain) {
  ASSERT_EQ(CurrentLevel()->GetLevelType(), LevelType::Technique);
  WalkOverTheRise();
}

}  // namespace
}  // namespace roadsquad::test
