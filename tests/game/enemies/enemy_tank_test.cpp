// Enemy tanks: the turret looks along the hull out of a fight and straight at the target in
// one (no offset between aim and turret); knocked out it leaves a wreck collider and plays the
// explosion, which go away again when it respawns; the track marks restart on landing.

#include "engine/anim/animator.h"
#include "engine/render/trail_renderer.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

class EnemyTankTest : public EnemiesTest {
 protected:
  EnemyTank* MakeTank(rs::Vector3 at, float detectRadius = 0) {
    EnemyTank* tank = MakeEnemy<EnemyTank>("Tank", at, detectRadius);
    rs::GameObject* wreck = Make("Wreck", {0, 0, 0}, LAYER_UNITS, tank->transform());
    auto* shape = wreck->AddComponent<rs::BoxCollider>();
    shape->SetSize({1.5f, 1, 2});
    tank->deathCollider = shape;
    rs::GameObject* marks = Make("Marks", {0, 0, -1}, LAYER_UNITS, tank->model->transform());
    tank->trails.emplace_back(marks->AddComponent<rs::TrailRenderer>());
    tank->rotationSpeed = 0;  // the hull keeps its heading: only the turret turns
    tank->bodyRotationSpeed = 10;
    tank->speedCoefficient = 0;
    tank->minDistanceToStop = 100;
    Step();
    tank->Enter();
    return tank;
  }
  static rs::Vector3 TurretForward(const EnemyTank& tank) {
    rs::Vector3 forward = tank.rotationTransform->forward();
    forward.y = 0;
    return rs::math::Normalized(forward);
  }
};

TEST_F(EnemyTankTest, TheTurretFollowsTheHullOutOfAFightAndTheTargetInOne) {
  EnemyTank* tank = MakeTank({0, 0, 0}, 15);
  EXPECT_FLOAT_EQ(tank->BodyRotationAngle(), EnemyTank::BODY_ROTATION_ANGLE);
  tank->rigidbody->SetRotation(rs::math::Euler(0, 90, 0));  // the hull faces +x
  StepFor(1.5f);
  EXPECT_GT(glm::dot(TurretForward(*tank), {1, 0, 0}), 0.99f);

  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {-6, 0, 6});
  StepFor(1.5f);
  ASSERT_TRUE(tank->IsInFight());
  const rs::Vector3 toTarget =
      rs::math::Normalized(Member(crowd, 0)->Position() - tank->Position());
  EXPECT_GT(glm::dot(TurretForward(*tank), {toTarget.x, 0, toTarget.z}), 0.99f);
  EXPECT_GT(glm::dot(tank->transform()->forward(), {1, 0, 0}), 0.99f) << "hull unmoved";
}

TEST_F(EnemyTankTest, AKnockedOutTankLeavesAWreckUntilItRespawns) {
  EnemyTank* tank = MakeTank({0, 0, 0});
  auto* animator = tank->characterDataBehaviour->Animator();
  EXPECT_FALSE(tank->deathCollider->enabled());
  tank->KillInstant();
  EXPECT_TRUE(tank->deathCollider->enabled());
  EXPECT_TRUE(animator->enabled()) << "the explosion plays on the dead tank";
  EXPECT_TRUE(animator->GetBool("Explode"));

  StepFor(tank->healthSettings.respawnTime + 0.1f);
  ASSERT_TRUE(tank->IsAlive());
  EXPECT_FALSE(tank->deathCollider->enabled());
  EXPECT_FALSE(tank->trails[0]->emitting) << "no track marks in the air";
  StepFor(tank->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(tank->trails[0]->emitting);
}

}  // namespace
}  // namespace roadsquad::testing
