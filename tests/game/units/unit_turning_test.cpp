// Turning: the vertical-axis rule, SetRotation / SetBodyRotation (instant and slerped), the
// friendly walk-backwards reversal and the tank's hull that ignores it.

#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

class UnitTurningTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    leader = rs::GameObject::Create("Leader");
  }
  static float Yaw(rs::Quaternion q) { return rs::math::EulerAngles(q).y; }
  static void ExpectSameRotation(rs::Quaternion actual, rs::Quaternion expected) {
    EXPECT_LT(rs::math::Angle(actual, expected), 0.05f)
        << "yaw " << Yaw(actual) << " instead of " << Yaw(expected);
  }

  rs::GameObject* leader = nullptr;
};

struct TurnCase {
  rs::Vector3 direction;
  float degrees;
  rs::Vector3 expected;
};

class RotateAroundVerticalTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateAroundVerticalTest, FollowsTheGamesRule) {
  const rs::Vector3 turned =
      BaseCharacter::RotateAroundVertical(GetParam().direction, GetParam().degrees);
  EXPECT_NEAR(turned.x, GetParam().expected.x, 1e-5f);
  EXPECT_NEAR(turned.y, GetParam().expected.y, 1e-5f);
  EXPECT_NEAR(turned.z, GetParam().expected.z, 1e-5f);
}

// (x cos a - z sin a, y, x sin a + z cos a): a positive angle turns ahead (+z) to the left.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateAroundVerticalTest,
    ::testing::Values(TurnCase{{0, 0, 1}, 90, {-1, 0, 0}}, TurnCase{{1, 0, 0}, 90, {0, 0, 1}},
                      TurnCase{{0, 0, -1}, 90, {1, 0, 0}}, TurnCase{{0, 0, -1}, 180, {0, 0, 1}},
                      TurnCase{{0, 2, 1}, 0, {0, 2, 1}}, TurnCase{{1, 5, 0}, -90, {0, 5, -1}}));

TEST_F(UnitTurningTest, InstantRotationLooksAlongTheDirection) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->SetRotation({1, 0, 1}, true);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::Euler(0, 45, 0));
  soldier->SetRotation({0, 0, 0}, true);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::kIdentity);
}

TEST_F(UnitTurningTest, SlerpStepIsRotationSpeedTimesStep) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->rotationSpeed = 5;  // 5 x 0.02 = a tenth of the way per call
  soldier->SetRotation({1, 0, 0}, false);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::Euler(0, 9, 0));
  soldier->SetRotation({1, 0, 0}, false);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::Euler(0, 9 + 81 * 0.1f, 0));
}

TEST_F(UnitTurningTest, BodyRotationAddsTheBodyOffset) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  EXPECT_EQ(soldier->BodyRotationAngle(), 90);
  rs::Transform* body = soldier->rotationTransform.Get();
  // Ahead (+z) turned by 90 degrees with the game's rule is -x.
  soldier->SetBodyRotation({0, 0, 1}, true);
  ExpectSameRotation(body->rotation(), rs::math::LookRotation({-1, 0, 0}));

  body->SetRotation(rs::math::kIdentity);
  soldier->bodyRotationSpeed = 25;              // half way per call
  soldier->SetBodyRotation({0, 0, -1}, false);  // turned: +x, a 90-degree turn
  ExpectSameRotation(body->rotation(), rs::math::Euler(0, 45, 0));
}

TEST_F(UnitTurningTest, SoldierWalkingBackwardsFacesAwayFromItsWay) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->isBackward = true;
  soldier->SetRotation({0, 0, 1}, true);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::Euler(0, 180, 0));
  soldier->isBackward = false;
  soldier->SetRotation({0, 0, 1}, true);
  ExpectSameRotation(soldier->rigidbody->rotation(), rs::math::kIdentity);
}

TEST_F(UnitTurningTest, TankHullIgnoresTheBackwardReversalAndTurretUsesHalfTurn) {
  ProbeTank* tank = MakeUnit<ProbeTank>("Tank", {0, 0, 0});
  tank->Initialize({0, 0, 0}, leader->transform());
  EXPECT_EQ(tank->BodyRotationAngle(), 180);
  tank->isBackward = true;
  tank->SetRotation({0, 0, 1}, true);
  ExpectSameRotation(tank->rigidbody->rotation(), rs::math::kIdentity);
  // Aiming passes unit - target; the half turn points the turret at the target.
  tank->SetBodyRotation({-1, 0, 0}, true);  // target on the right
  ExpectSameRotation(tank->rotationTransform->rotation(), rs::math::LookRotation({1, 0, 0}));
}

struct ChaseCase {
  rs::Vector3 target;
  bool backward;
};

class FollowerTurningTest : public UnitTurningTest,
                            public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(FollowerTurningTest, FacesItsWayOrTheTargetAndAimsTheBody) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  Enemy* target = MakeUnit<Enemy>("Target", GetParam().target);
  target->Initialize();
  soldier->rotationSpeed = 50;  // a full turn each step
  soldier->bodyRotationSpeed = 50;
  soldier->SetEnemy(target);
  leader->transform()->SetPosition({5, 0, 0});  // the slot moves to the right
  Step(3);
  EXPECT_EQ(soldier->IsBackward(), GetParam().backward);
  // Walking away from the target the soldier walks backwards, facing it.
  ExpectSameRotation(soldier->rigidbody->rotation(),
                     rs::math::LookRotation({GetParam().backward ? -1.0f : 1.0f, 0, 0}));
  // The weapon (the body's -x with the 90-degree offset) points at the target.
  rs::Transform* muzzle = soldier->bulletController->transform();
  rs::Vector3 toTarget = target->Position() - muzzle->position();
  toTarget.y = 0;
  EXPECT_LT(rs::math::Angle(muzzle->forward(), toTarget), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Chases, FollowerTurningTest,
                         ::testing::Values(ChaseCase{{20, 0, 3}, false},
                                           ChaseCase{{-10, 0, 3}, true}));

}  // namespace
}  // namespace roadsquad::testing
