// Sphere triggers served by the grid: the grid's candidates against a brute-force reference,
// and a scripted crowd whose trigger reports and queries must be the same, in the same order,
// with the grid as with Bullet's broadphase.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "engine/physics/sphere_grid.h"
#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

using detail::SphereGrid;

// --- The grid alone ----------------------------------------------------------------------

struct GridCase {
  const char* name;
  int count;
  float spread;     // positions uniform in [-spread, spread] on x and z
  float maxRadius;  // radii uniform in [0, maxRadius]
  bool outliers;    // a few spheres very far away, and one that is not a number
};

class SphereGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(SphereGridTest, FindsEverySphereWhoseBoxMeetsTheQueryBox) {
  const GridCase& c = GetParam();
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> position(-c.spread, c.spread);
  std::uniform_real_distribution<float> height(-2.0f, 2.0f);
  std::uniform_real_distribution<float> radius(0.0f, c.maxRadius);
  std::vector<SphereGrid::Sphere> spheres;
  for (int i = 0; i < c.count; ++i)
    spheres.push_back({{position(random), height(random), position(random)}, radius(random)});
  if (c.outliers) {
    spheres.push_back({{1.0e6f, 0, -1.0e6f}, 1.0f});
    spheres.push_back({{-3.0e5f, 0, 2.0e5f}, 40.0f});
    spheres.push_back({{std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1.0f});
  }
  SphereGrid grid;
  grid.Rebuild(spheres);

  for (int q = 0; q < 200; ++q) {
    const Vector3 centre{position(random), height(random), position(random)};
    const float reach = radius(random) * 3.0f;
    const Vector3 low = centre - Vector3(reach), high = centre + Vector3(reach);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < spheres.size(); ++i) {
      const SphereGrid::Sphere& s = spheres[i];
      const bool meets = s.center.x + s.radius >= low.x && s.center.x - s.radius <= high.x &&
                         s.center.y + s.radius >= low.y && s.center.y - s.radius <= high.y &&
                         s.center.z + s.radius >= low.z && s.center.z - s.radius <= high.z;
      if (meets) expected.push_back(i);
    }
    std::vector<uint32_t> found;
    grid.ForEachNear(low, high, [&](uint32_t i) { found.push_back(i); });
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << "query " << q;

    // Only the later ones, as the physics world asks for each pair once.
    const int64_t after = q % static_cast<int>(spheres.size());
    std::erase_if(expected, [&](uint32_t i) { return i <= after; });
    found.clear();
    grid.ForEachNear(
        low, high, [&](uint32_t i) { found.push_back(i); }, after);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << "query " << q << " after " << after;
  }
  // Far corners find the far spheres.
  if (c.outliers) {
    std::vector<uint32_t> found;
    grid.ForEachNear({1.0e6f - 1, -1, -1.0e6f - 1}, {1.0e6f + 1, 1, -1.0e6f + 1},
                     [&](uint32_t i) { found.push_back(i); });
    EXPECT_THAT(found, ::testing::ElementsAre(static_cast<uint32_t>(c.count)));
  }
}

TEST(SphereGridTest, KeepsTheGivenOrderInsideAColumnAndIgnoresBadBoxes) {
  SphereGrid grid;
  grid.Rebuild({{{0, 0, 0}, 0.5f}, {{0.1f, 0, 0}, 0.5f}, {{0.2f, 0, 0.1f}, 0.5f}});
  std::vector<uint32_t> found;
  grid.ForEachNear({-1, -1, -1}, {1, 1, 1}, [&](uint32_t i) { found.push_back(i); });
  EXPECT_THAT(found, ::testing::ElementsAre(0u, 1u, 2u));
  found.clear();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  grid.ForEachNear({nan, 0, 0}, {1, 1, 1}, [&](uint32_t i) { found.push_back(i); });
  grid.ForEachNear({1, 1, 1}, {-1, -1, -1}, [&](uint32_t i) { found.push_back(i); });
  EXPECT_TRUE(found.empty());
  grid.Rebuild({});
  grid.ForEachNear({-1, -1, -1}, {1, 1, 1}, [&](uint32_t i) { found.push_back(i); });
  EXPECT_TRUE(found.empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SphereGridTest,
                         ::testing::Values(GridCase{"DenseCrowd", 400, 15.0f, 1.2f, false},
                                           GridCase{"BigDetectors", 300, 40.0f, 15.0f, false},
                                           GridCase{"SparseRoad", 60, 400.0f, 2.0f, false},
                                           GridCase{"FarOutliers", 200, 20.0f, 3.0f, true},
                                           GridCase{"One", 1, 5.0f, 1.0f, false}),
                         [](const ::testing::TestParamInfo<GridCase>& p) {
                           return std::string(p.param.name);
                         });

// --- The grid in the physics world --------------------------------------------------------

constexpr int LAYER_EYE = 12;   // detection spheres
constexpr int LAYER_GATE = 13;  // level triggers that notice units

// A unit: a body with a small solid sphere, a zone and a bigger eye, both sphere triggers.
struct Unit {
  GameObject* body;
  GameObject* zone;
  GameObject* eye;
};

class TriggerGridTest : public PhysicsTest {
 protected:
  void UseSettings(bool grid) {
    Engine::Reset();
    scene = SceneManager::CreateScene("Test");
    events.clear();
    PhysicsSettings settings;
    settings.layerNames[LAYER_PLAYER] = "Player";
    settings.layerNames[LAYER_ZONE] = "Zone";
    settings.layerNames[LAYER_EYE] = "Eye";
    settings.layerNames[LAYER_GATE] = "Gate";
    // As the game's crowd: eyes see zones, zones and eyes notice gates, nothing else meets.
    for (int a : {LAYER_ZONE, LAYER_EYE})
      for (int b = 0; b < kLayerCount; ++b) settings.SetLayersCollide(a, b, false);
    settings.SetLayersCollide(LAYER_EYE, LAYER_ZONE, true);
    settings.SetLayersCollide(LAYER_ZONE, LAYER_ZONE, true);
    settings.SetLayersCollide(LAYER_EYE, LAYER_GATE, true);
    settings.SetLayersCollide(LAYER_ZONE, LAYER_GATE, true);
    if (grid) settings.gridTriggerLayers = (1u << LAYER_ZONE) | (1u << LAYER_EYE);
    Physics::ApplySettings(settings);
  }

  GameObject* Child(GameObject* parent, const std::string& name, int layer, float radius) {
    GameObject* o = Make(name, parent->transform()->position(), layer);
    o->transform()->SetParent(parent->transform());
    auto* sphere = Add<SphereCollider>(o);
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    Listen(o);
    return o;
  }

  Unit MakeUnit(int i, Vector3 position, Vector3 velocity) {
    Unit u;
    u.body = Make("Body" + std::to_string(i), position, LAYER_PLAYER);
    auto* rb = Add<Rigidbody>(u.body);
    rb->SetUseGravity(false);
    Add<SphereCollider>(u.body)->SetRadius(0.3f);
    Listen(u.body);
    u.zone = Child(u.body, "Zone" + std::to_string(i), LAYER_ZONE, 0.5f);
    u.eye = Child(u.body, "Eye" + std::to_string(i), LAYER_EYE, 2.5f + 0.5f * (i % 3));
    rb->SetVelocity(velocity);
    return u;
  }

  // Units crossing each other and a gate, one destroyed, one eye switched off and on, one
  // unit teleported, a zone scaled, eyes changing layers (into and out of the grid) and a
  // static pad: every way a pair begins, goes on and ends.
  std::vector<std::string> RunScript(bool grid) {
    UseSettings(grid);
    GameObject* gate = Make("Gate", {0, 0, 0}, LAYER_GATE);
    auto* box = Add<BoxCollider>(gate);
    box->SetSize({1, 2, 6});
    box->SetIsTrigger(true);
    Listen(gate);
    GameObject* pad = Make("Pad", {2, 0, 2}, LAYER_ZONE);
    auto* padSphere = Add<SphereCollider>(pad);
    padSphere->SetRadius(1.0f);
    padSphere->SetIsTrigger(true);
    Listen(pad);

    std::vector<Unit> units;
    for (int i = 0; i < 8; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      units.push_back(MakeUnit(i, {side * (6.0f + i), 0, -3.0f + i * 0.8f},
                               {-side * (2.0f + 0.3f * i), 0, (i % 3 - 1) * 0.5f}));
    }
    // Turning while creeping out of the gate: Bullet's contact points from earlier turns
    // outlast the parting by some steps, and the grid's reports must wait just as long.
    for (int i : {8, 9, 10}) {
      Unit& u = units.emplace_back(MakeUnit(i, {0.7f + 0.1f * (i - 8), 0, 0.9f * (i - 8) + 0.2f},
                                            {0.1f + 0.05f * (i - 8), 0, 0.0f}));
      u.body->GetComponent<Rigidbody>()->SetAngularVelocity({0, 2.0f + i - 8, 0});
    }
    std::vector<std::string> lines;
    for (int frame = 0; frame < 300; ++frame) {
      if (frame == 60) Destroy(units[2].body);
      if (frame == 80) units[4].eye->GetComponent<SphereCollider>()->SetEnabled(false);
      if (frame == 110) units[4].eye->GetComponent<SphereCollider>()->SetEnabled(true);
      if (frame == 130) units[0].body->transform()->SetPosition({0.5f, 0, 0});
      if (frame == 150) units[5].zone->transform()->SetLocalScale(Vector3(3.0f));
      if (frame == 170) units[6].eye->SetActive(false);
      if (frame == 190) units[7].eye->SetLayer(LAYER_GATE);  // out of the grid, still touching
      if (frame == 200) units[1].eye->SetLayer(LAYER_ZONE);  // another grid layer
      if (frame == 230) units[7].eye->SetLayer(LAYER_EYE);   // back into the grid
      events.clear();
      StepFrame(Time::fixedDeltaTime());
      for (const PhysicsEvent& e : events)
        lines.push_back(std::to_string(frame) + " " + e.listener + ":" + e.kind + ":" + e.other);
    }
    return lines;
  }
};

TEST_F(TriggerGridTest, ReportsTheSameAsTheBroadphaseInTheSameOrder) {
  const std::vector<std::string> broadphase = RunScript(false);
  const std::vector<std::string> grid = RunScript(true);
  EXPECT_EQ(grid, broadphase);

  // The script really exercises the pairs the grid serves and those it shares with Bullet.
  auto has = [&](const std::string& what) {
    return std::any_of(broadphase.begin(), broadphase.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has(":TriggerEnter:Zone")) << "eyes see zones";
  EXPECT_TRUE(has("Eye1:TriggerExit:Zone")) << "and lose them";
  EXPECT_TRUE(has("Gate:TriggerEnter:Eye")) << "gates notice eyes";
  EXPECT_TRUE(has("Pad:TriggerEnter:Zone")) << "a static sphere meets the crowd";
  EXPECT_TRUE(has(":TriggerExit:Zone2")) << "a destroyed unit leaves";
  EXPECT_TRUE(has("Gate:TriggerExit:Zone8")) << "a unit creeps out of the gate";
}

TEST_F(TriggerGridTest, QueriesSeeGridTriggersAsBefore) {
  for (bool grid : {false, true}) {
    SCOPED_TRACE(grid ? "grid" : "broadphase");
    UseSettings(grid);
    Unit a = MakeUnit(0, {0, 0, 0}, {0, 0, 0});
    Unit b = MakeUnit(1, {10, 0, 0}, {0, 0, 0});
    Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 50.0f, 1 << LAYER_EYE));
    EXPECT_EQ(hit.collider->gameObject(), a.eye);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 50.0f, 1 << LAYER_EYE,
                                  QueryTriggerInteraction::Ignore));

    std::vector<RaycastHit> hits =
        Physics::RaycastAll({-10, 0, 0}, {1, 0, 0}, 50.0f, (1 << LAYER_EYE) | (1 << LAYER_ZONE));
    std::vector<GameObject*> order;
    for (const RaycastHit& h : hits) order.push_back(h.collider->gameObject());
    EXPECT_THAT(order, ::testing::ElementsAre(a.eye, a.zone, b.eye, b.zone));

    std::vector<Collider*> near = Physics::OverlapSphere({4.5f, 0, 0}, 3.0f, ~0);
    std::vector<GameObject*> owners;
    for (Collider* c : near) owners.push_back(c->gameObject());
    EXPECT_THAT(owners, ::testing::ElementsAre(a.eye, b.eye));
  }
}

}  // namespace
}  // namespace rs::testing
