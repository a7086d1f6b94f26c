// Breakable props: the first bullet hides the intact prop and lets the broken version fall
// apart; further hits make no second copy; a blast breaks the prop and then scatters the
// pieces away from its centre.

#include <gtest/gtest.h>

#include <vector>

#include "engine/pool/pool.h"
#include "game/level_objects/obstacles/breaking_by_bullet_obstacle_controller.h"
#include "game/level_objects/obstacles/breaking_obstacle.h"
#include "game/units/base_unit.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"
#include "tests/game/level_objects_triggers/triggers_test_support.h"

namespace roadsquad::testing {
namespace {

// Drives a crate through being shot, blasted and pushed, then inspects the pieces it leaves. The
// crate at z = 6 holds the controller, its collider and the intact child, while a muzzle at z = 0
// fires along +z at the same height. Two tests go the whole way through bullet, physics and
// controller; the other two call the controller or the pieces directly. SetUp gives the muzzle no
// bullet template, so a test that fires must set one first.
class BreakingObstacleTest : public TriggersTest {
 protected:
  void SetUp() override {
    TriggersTest::SetUp();
    // Both halves start kinematic with their colliders off, so the break itself has to free them.
    // Left spans x -0.55 to -0.05 and Right 0.05 to 0.55, so they do not overlap when they come
    // alive.
    broken = MakeTemplate(R"({"root": {"name": "BrokenCrate", "components": [
        {"type": "BreakingObstacle", "bodies": ["Left", "Right"], "colliders": ["Left", "Right"]}],
      "children": [
        {"name": "Left", "layer": 8, "components": [
          {"type": "Transform", "localPosition": [-0.3, 0, 0]},
          {"type": "Rigidbody", "isKinematic": true},
          {"type": "BoxCollider", "enabled": false, "size": [0.5, 1, 1]}]},
        {"name": "Right", "layer": 8, "components": [
          {"type": "Transform", "localPosition": [0.3, 0, 0]},
          {"type": "Rigidbody", "isKinematic": true},
          {"type": "BoxCollider", "enabled": false, "size": [0.5, 1, 1]}]}]}})",
                          "BrokenCrate");
    rs::GameObject* ground = Make("Ground", {0, -0.5f, 0});
    AddBox(ground, {50, 1, 50});

    crate = Make("Crate", {0, 1.0f, 6}, nullptr);
    crate->SetLayer(LAYER_PROPS);
    controller = crate->AddComponent<BreakingByBulletObstacleController>();
    controller->mainCollider = AddBox(crate, {1, 1, 1});
    // Make sets a world position after parenting, so repeating the crate's position puts the child
    // at its centre and not six units beyond it.
    intact = Make("Intact", {0, 1.0f, 6}, crate->transform());
    controller->mainObject = intact;
    controller->breakingObstacleTemplate.Set(broken);

    rs::GameObject* unit = Make("Shooter", {0, 1.0f, 0});
    shooter = unit->AddComponent<BaseUnit>();
    muzzle = Make("Muzzle", {0, 1.0f, 0}, unit->transform())->AddComponent<BulletController>();
  }
  // Both kinds share one JSON text and differ in shouldExplode. The mask 256 is 1 << 8, the layer
  // of the crate and of both halves.
  std::shared_ptr<rs::Template> BulletTemplate(bool explosive) {
    std::string json = R"({"root": {"name": "Bullet", "layer": 9, "components": [
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
        {"type": "Bullet", "rigidbody": ".", "force": 1000, "shouldExplode": )" +
                       std::string(explosive ? "true" : "false") +
                       R"(, "explosionRadius": 3, "explosionForce": 400,
         "explosionLayerMask": {"value": 256}}]}})";
    return MakeTemplate(json, explosive ? "Rocket" : "Bullet");
  }
  std::vector<BreakingObstacle*> BrokenCopies() const {
    std::vector<BreakingObstacle*> copies;
    crate->GetComponentsInChildren(copies, true);
    return copies;
  }

  std::shared_ptr<rs::Template> broken;
  rs::GameObject* crate = nullptr;
  rs::GameObject* intact = nullptr;
  BreakingByBulletObstacleController* controller = nullptr;
  BaseUnit* shooter = nullptr;
  BulletController* muzzle = nullptr;
};

TEST_F(BreakingObstacleTest, BulletBreaksThePropOnce) {
  auto bullet = BulletTemplate(false);
  muzzle->bulletTemplate.Set(bullet);
  muzzle->bulletsCount = 3;  // a shotgun fan: three bullets reach the prop in one step
  // A bullet 4 degrees off the axis has drifted 5.5 * tan(4 degrees) = 0.38 at the front face,
  // still inside the crate's half width of 0.5.
  muzzle->scatterAngle = 4;
  muzzle->Fire({0, 0, 1}, 10.0f, shooter, 10.0f, false);
  StepSeconds(1.0);

  EXPECT_TRUE(controller->IsBroken());
  EXPECT_FALSE(controller->mainCollider->enabled());
  EXPECT_FALSE(intact->activeSelf());
  std::vector<BreakingObstacle*> copies = BrokenCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->transform()->parent(), crate->transform());
  EXPECT_EQ(controller->obstacle.Get(), copies[0]);
  for (const auto& body : copies[0]->bodies) EXPECT_FALSE(body->isKinematic());
  for (const auto& collider : copies[0]->colliders) EXPECT_TRUE(collider->enabled());

  // The crate's collider is off by now, so the later hit is passed in by hand instead of being
  // fired.
  controller->BulletCollided(10.0f, true);  // any later hit
  EXPECT_EQ(BrokenCopies().size(), 1u);
  EXPECT_EQ(rs::Pool::SpawnedCount(*bullet), 0) << "every bullet ended, by contact or range";
}

TEST_F(BreakingObstacleTest, BlastBreaksThenScattersThePieces) {
  muzzle->bulletTemplate.Set(BulletTemplate(true));
  muzzle->bulletsCount = 1;
  muzzle->Fire({0, 0, 1}, 10.0f, shooter, 100.0f, false);
  // Rocket meets the crate's front face (z = 5.5) after about 0.27 s.
  rs::Vector3 leftBefore{0}, rightBefore{0};
  // Stopping on the step that breaks the prop records the pieces before the blast has carried them
  // far; the limit of 60 ends the loop if the rocket misses.
  for (int i = 0; i < 60 && !controller->IsBroken(); ++i) Step();
  ASSERT_TRUE(controller->IsBroken());
  BreakingObstacle* pieces = controller->obstacle.Get();
  ASSERT_NE(pieces, nullptr);
  leftBefore = pieces->bodies[0]->transform()->position();
  rightBefore = pieces->bodies[1]->transform()->position();
  StepSeconds(0.3);
  const rs::Vector3 left = pieces->bodies[0]->transform()->position();
  const rs::Vector3 right = pieces->bodies[1]->transform()->position();
  // Blown away from the blast in front of the crate: further back, and apart.
  EXPECT_GT(left.z, leftBefore.z + 0.2f);
  EXPECT_GT(right.z, rightBefore.z + 0.2f);
  EXPECT_GT(right.x - left.x, rightBefore.x - leftBefore.x);
}

TEST_F(BreakingObstacleTest, BlastOnAnIntactPropOnlyBreaksItThroughTheHit) {
  // The centre lies 0.5 in front of the crate's face and the radius is 3, so distance is not what
  // keeps the prop whole.
  controller->Explode(400, {0, 1, 5}, 3);  // a push alone breaks nothing
  EXPECT_FALSE(controller->IsBroken());
  EXPECT_TRUE(BrokenCopies().empty());
}

TEST_F(BreakingObstacleTest, FindAllCollectsEveryPiece) {
  rs::GameObject* copy = rs::Instantiate(*broken);
  auto* obstacle = copy->GetComponent<BreakingObstacle>();
  // The template already filled both lists, so without clearing them the counts of 2 would hold
  // even if FindAll did nothing.
  obstacle->bodies.clear();
  obstacle->colliders.clear();
  obstacle->FindAll();
  EXPECT_EQ(obstacle->bodies.size(), 2u);
  EXPECT_EQ(obstacle->colliders.size(), 2u) << "disabled colliders count too";
}

}  // namespace
}  // namespace roadsquad::testing
