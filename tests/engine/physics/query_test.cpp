// Ray casts and sphere overlaps: layer masks, the trigger setting, compound bodies, buffer
// capacity, and colliders switched on and off between steps.

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

// Casts rays and overlaps spheres in a small world and checks which colliders are reported, in
// which order, and how soon changes show. SetUp lines up a trigger, a wall and an enemy along +z,
// so changing the mask or trigger setting changes which one a ray meets first; FirstHit reduces
// such a cast to a name. Enabling, resizing and changing layers must show in the next query,
// whereas a moved transform shows only after SyncTransforms or a step. gtest builds a new fixture
// for each test, so tests may alter these objects freely.
class QueryTest : public PhysicsTest {
 protected:
  // Along +z from the origin: a trigger zone at z=3 (Zone layer), a wall at z=6 (Wall layer),
  // an enemy at z=9 (Enemy layer).
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Make("Zone", {0, 0, 3}, LAYER_ZONE);
    auto* z = Add<BoxCollider>(zone);
    z->SetIsTrigger(true);
    wall = Make("Wall", {0, 0, 6}, LAYER_WALL);
    // Spans x -2..2 and z 5.5..6.5; later tests count on these faces.
    Add<BoxCollider>(wall)->SetSize({4, 4, 1});
    enemy = Make("Enemy", {0, 0, 9}, LAYER_ENEMY);
    Add<CapsuleCollider>(enemy);
    auto* rb = Add<Rigidbody>(enemy);
    // Without gravity the enemy stays at z=9 in the tests that step the world.
    rb->SetUseGravity(false);
  }
  // Returns "none" for a miss, so that hits and misses can be compared as plain strings.
  std::string FirstHit(int mask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, triggers)) return "none";
    return hit.collider->gameObject()->name();
  }
  GameObject* zone = nullptr;
  GameObject* wall = nullptr;
  GameObject* enemy = nullptr;
};

struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  // Matters only with UseGlobal; Ignore and Collide decide for themselves, whatever the global
  // setting says.
  bool globalHitsTriggers;
  const char* expected;
};

class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, FirstHit) {
  // Set for every case before its cast, so no case depends on what an earlier one left behind.
  Physics::SetQueriesHitTriggers(GetParam().globalHitsTriggers);
  EXPECT_EQ(FirstHit(GetParam().mask, GetParam().triggers), GetParam().expected);
}

// A mask has one bit per layer number: layer 11 gives 2048, layer 10 gives 1024, layer 9 gives
// 512, and kWall | kEnemy is 1536.
constexpr int kZone = 1 << LAYER_ZONE;
constexpr int kWall = 1 << LAYER_WALL;
constexpr int kEnemy = 1 << LAYER_ENEMY;
using QTI = QueryTriggerInteraction;

INSTANTIATE_TEST_SUITE_P(
    Cases, RayMaskTest,
    ::testing::Values(
        RayCase{"AllLayersGlobalTriggers", Physics::kAllLayers, QTI::UseGlobal, true, "Zone"},
        RayCase{"AllLayersGlobalNoTriggers", Physics::kAllLayers, QTI::UseGlobal, false, "Wall"},
        RayCase{"IgnoreTriggers", Physics::kAllLayers, QTI::Ignore, true, "Wall"},
        RayCase{"CollideTriggersAgainstGlobal", Physics::kAllLayers, QTI::Collide, false, "Zone"},
        RayCase{"WallBlocksEnemy", kWall | kEnemy, QTI::UseGlobal, true, "Wall"},
        RayCase{"EnemyOnly", kEnemy, QTI::UseGlobal, true, "Enemy"},
        RayCase{"ZoneMaskButTriggersIgnored", kZone, QTI::Ignore, true, "none"},
        RayCase{"NothingMask", 0, QTI::Collide, true, "none"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(QueryTest, HitReportsPointNormalDistanceAndBody) {
  RaycastHit hit;
  // The direction has length 2 on purpose: the distance must still come out in world units, 8.5,
  // and not as 4.25 multiples of the vector.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, kEnemy));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, enemy->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, enemy->transform());
  // The capsule's near side is at 8.5, so a limit of 8.4 ends just short of it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.4f, kEnemy)) << "beyond maxDistance";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 100.0f)) << "no direction";
}

TEST_F(QueryTest, RaycastAllIsNearestFirst) {
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, QTI::Collide);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject()->name());
  EXPECT_THAT(names, ::testing::ElementsAre("Zone", "Wall", "Enemy"));
  // One slot more than the capacity of 2 passed below, so a write past the end would show.
  std::array<RaycastHit, 3> two;
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, two.data(), 2, 100.0f,
                                     Physics::kAllLayers, QTI::Collide),
            2);
  // With three hits and two slots, the nearest two are kept.
  EXPECT_EQ(two[1].collider->gameObject()->name(), "Wall");
  EXPECT_EQ(two[2].collider, nullptr) << "the slot past the capacity stays untouched";
}

TEST_F(QueryTest, RayFromInsideAColliderDoesNotReportIt) {
  RaycastHit hit;
  // The ray starts at the wall's centre with the wall in the mask, yet the first hit is the enemy
  // behind it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 100.0f, kWall | kEnemy));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Enemy");
}

TEST_F(QueryTest, ChangesBetweenStepsAreSeenAtOnce) {
  RaycastHit hit;
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(FirstHit(kWall | kEnemy, QTI::Ignore), "Enemy");
  wall->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(FirstHit(kWall | kEnemy, QTI::Ignore), "Wall");
  wall->GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 1});
  // The wall now spans x -0.05..0.05, so a ray at x=1 misses; at its old width of 4 it would have
  // been hit.
  EXPECT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 100.0f, kWall) == false)
      << "shrunk before the next step";
  // Switching an object on, casting, switching it off in the same frame (sizing a view box).
  wall->SetActive(false);
  // Syncing while the wall is off means that switching it on has to bring the collider back
  // without another sync.
  Physics::SyncTransforms();
  wall->SetActive(true);
  EXPECT_EQ(FirstHit(kWall, QTI::Ignore), "Wall");
  wall->SetActive(false);
  EXPECT_EQ(FirstHit(kWall, QTI::Ignore), "none");
}

TEST_F(QueryTest, ALayerEmptiedOrFilledThisFrameAnswersAtOnce) {
  // The rays skip the broadphase for layers nobody is on; that knowledge must follow colliders
  // that change layer, come or go within the frame.
  constexpr int kPlayer = 1 << LAYER_PLAYER;
  // Asked once while the layer is empty, so a remembered "nobody is here" would spoil the next
  // check.
  EXPECT_EQ(FirstHit(kPlayer, QTI::Collide), "none");
  wall->SetLayer(LAYER_PLAYER);
  EXPECT_EQ(FirstHit(kPlayer, QTI::Collide), "Wall") << "moved onto the asked layer";
  EXPECT_EQ(FirstHit(kWall, QTI::Collide), "none") << "and off its old one";
  wall->SetLayer(LAYER_WALL);
  GameObject* late = Make("Late", {0, 0, 4}, LAYER_PLAYER);
  Add<BoxCollider>(late);
  EXPECT_EQ(FirstHit(kPlayer, QTI::Collide), "Late") << "a collider added this frame";
  // Exactly one hit: the wall has left this layer again.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kPlayer).size(), 1u);
  // Destroyed at once and not at the end of the frame, because the next cast must already miss it.
  DestroyImmediate(late);
  EXPECT_EQ(FirstHit(kPlayer, QTI::Collide), "none");
}

TEST_F(QueryTest, MovedStaticColliderIsSeenAfterSyncOrStep) {
  Step();
  wall->transform()->SetPosition({10, 0, 6});
  // Moving a transform does not reach the queries by itself, unlike the enabling and resizing
  // tested above.
  EXPECT_EQ(FirstHit(kWall, QTI::Ignore), "Wall") << "queries see the last step's pose";
  Physics::SyncTransforms();
  EXPECT_EQ(FirstHit(kWall, QTI::Ignore), "none");
  wall->transform()->SetPosition({0, 0, 6});
  Step();
  EXPECT_EQ(FirstHit(kWall, QTI::Ignore), "Wall");
}

TEST_F(QueryTest, ColliderRaycastIgnoresLayerAndOtherColliders) {
  RaycastHit hit;
  auto* box = wall->GetComponent<BoxCollider>();
  // Asks this one collider only, so the zone in front of the wall does not matter; from z=-5 the
  // near face at 5.5 is 10.5 away.
  ASSERT_TRUE(box->Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, hit, 100.0f));
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  EXPECT_EQ(hit.collider, box);
  // x=3 lies outside the wall's -2..2.
  EXPECT_FALSE(box->Raycast(Ray{{3, 0, -5}, {0, 0, 1}}, hit, 100.0f));
}

TEST_F(QueryTest, CompoundChildIsTheReportedCollider) {
  GameObject* cart = Make("Cart", {20, 0, 0});
  Add<Rigidbody>(cart)->SetUseGravity(false);
  Add<BoxCollider>(cart);
  GameObject* flag = Make("Flag", {20, 0, 3});
  flag->transform()->SetParent(cart->transform());
  flag->SetLayer(LAYER_PLAYER);
  // The flag has no Rigidbody of its own, so its collider joins the body of its parent, the cart.
  auto* flagBox = Add<BoxCollider>(flag);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 0, 10}, {0, 0, -1}, hit, 100.0f));
  EXPECT_EQ(hit.collider, flagBox);
  EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
  // With a compound body, hit.transform is the body's transform, while hit.collider names the part
  // that was struck.
  EXPECT_EQ(hit.transform, cart->transform());
  // Bit 0 is the default layer, where Make put the cart; the ray now passes the flag and reaches
  // the cart's own box.
  ASSERT_TRUE(Physics::Raycast({20, 0, 10}, {0, 0, -1}, hit, 100.0f, 1 << 0))
      << "the flag's layer is masked out";
  EXPECT_EQ(hit.collider, cart->GetComponent<BoxCollider>());
  EXPECT_EQ(flagBox->attachedRigidbody(), cart->GetComponent<Rigidbody>());
  auto near = Physics::OverlapSphere({20, 0, 3}, 0.2f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0], flagBox);
}

TEST_F(QueryTest, OverlapFillsAtMostCapacityAndNeverPastIt) {
  // 30 small boxes around a point; the buffer has 20 slots and a guard after them.
  std::vector<Collider*> made;
  for (int i = 0; i < 30; ++i) {
    // The centres run from x=30 to 32.9, all well within the sphere's 26.5..36.5, so only the
    // buffer can limit the count.
    GameObject* o = Make("Box" + std::to_string(i), {30.0f + 0.1f * i, 0, 0}, LAYER_ENEMY);
    auto* b = Add<BoxCollider>(o);
    b->SetSize({0.2f, 0.2f, 0.2f});
    made.push_back(b);
  }
  std::array<Collider*, 21> buffer{};
  // Only compared, never dereferenced.
  auto* guard = reinterpret_cast<Collider*>(&buffer);  // any recognisable value
  buffer[20] = guard;
  int count = Physics::OverlapSphereNonAlloc({31.5f, 0, 0}, 5.0f, buffer.data(), 20, kEnemy);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(buffer[20], guard);
  // The first 20 in creation order.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(buffer[static_cast<size_t>(i)], made[static_cast<size_t>(i)]);
  // The version that returns a vector has no such limit. The fixture's own enemy shares the layer
  // but is more than 30 units away, so the count stays 30.
  EXPECT_EQ(Physics::OverlapSphere({31.5f, 0, 0}, 5.0f, kEnemy).size(), 30u);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({31.5f, 0, 0}, 5.0f, buffer.data(), 0, kEnemy), 0);
}

TEST_F(QueryTest, OverlapNeedsRealIntersectionAndHonoursMaskAndTriggers) {
  // The wall spans z 5.5..6.5; a sphere at z=4 with radius 1.4 stops 0.1 short.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4}, 1.4f, kWall).empty());
  // 4 + 1.6 reaches z=5.6, which is 0.1 past the wall's face.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1.6f, kWall).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.1f, kZone, QTI::Collide).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.1f, kZone, QTI::Ignore).empty());
  // A sphere wholly inside the capsule touches no surface, yet it counts as an overlap.
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 9}, 0.1f, kEnemy)) << "inside the capsule";
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 9}, 0.1f, kWall));
}

TEST_F(QueryTest, StaticMeshIsHitFromBothSides) {
  GameObject* floor = Make("Floor", {0, -10, 0});
  auto* mesh = Add<MeshCollider>(floor);
  // Two triangles form a 10 x 10 square and share the diagonal from vertex 0 to vertex 2. The rays
  // at x=1, z=1 land exactly on that diagonal, so the shared edge must not be a gap.
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, -5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, -10.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({1, -15, 1}, {0, 1, 0}, hit));
  // The normal faces the side the ray came from: up when hit from above, down when hit from below.
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
  // The new mesh replaces the old one, so a ray that hit the floor before now finds nothing.
  mesh->SetMesh({{0, 0, 0}}, {0, 7, 9});  // bad indices: no triangles, no shape
  EXPECT_FALSE(Physics::Raycast({1, -5, 1}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace rs::testing
