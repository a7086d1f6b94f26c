// Fire cadence, the aim check and the waiting shot, critical shots and the fight animator bool.

#include <limits>
#include <vector>

#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

class UnitFireTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    leader = rs::GameObject::Create("Leader");
  }
  // A soldier at the origin with its slot there (set up unless `setUp` is false, for tests that
  // change its settings first), and a target at `targetPosition`.
  void MakeDuel(rs::Vector3 targetPosition, bool setUp = true) {
    soldier = MakeUnit<ProbeFollower>("Soldier", {0, 0, 0});
    if (setUp) soldier->Initialize({0, 0, 0}, leader->transform());
    target = MakeUnit<Enemy>("Target", targetPosition);
    target->healthSettings.healthPoints = 1e6f;
    target->Initialize();
  }
  // Steps `frames` frames and returns the frame numbers (from 1) on which a shot left.
  std::vector<int> ShotFrames(int frames) {
    std::vector<int> at;
    for (int frame = 1; frame <= frames; ++frame) {
      const int before = soldier->shots;
      Step();
      if (soldier->shots > before) at.push_back(frame);
    }
    return at;
  }

  rs::GameObject* leader = nullptr;
  ProbeFollower* soldier = nullptr;
  Enemy* target = nullptr;
};

TEST_F(UnitFireTest, FiresOnceEveryInterval) {
  MakeDuel({0, 0, 10});
  soldier->SetEnemy(target);
  const std::vector<int> shots = ShotFrames(200);  // 4 s at 2 shots per second
  ASSERT_GE(shots.size(), 6u);
  ASSERT_LE(shots.size(), 8u);
  for (size_t i = 1; i < shots.size(); ++i) {
    // The count must pass the interval (0.5 s), then the firing step itself counts nothing.
    const float gap = (shots[i] - shots[i - 1]) * STEP;
    EXPECT_GE(gap, 0.5f);
    EXPECT_LE(gap, 0.5f + 2 * STEP);
  }
}

TEST_F(UnitFireTest, RateZeroNeverFires) {
  MakeDuel({0, 0, 10}, false);
  soldier->fireRate = 0;
  soldier->Initialize({0, 0, 0}, leader->transform());
  soldier->SetEnemy(target);
  StepFor(10.0f);
  EXPECT_EQ(soldier->shots, 0);
  EXPECT_EQ(soldier->RandomizedFireDelay(), std::numeric_limits<float>::max());
}

TEST_F(UnitFireTest, NegativeRateCountsAsNeverFiring) {
  MakeDuel({0, 0, 10});
  soldier->SetCurrentFireRate(-3);
  EXPECT_GT(soldier->GetRandomizedFireDelay(), 1e30f);
}

TEST_F(UnitFireTest, FireCountRunsWithoutTargetAndLeavingTheFightResetsIt) {
  MakeDuel({0, 0, 10});
  soldier->SetEnemy(target);
  ASSERT_FALSE(ShotFrames(40).empty());
  soldier->SetEnemy(nullptr);  // the fight ends: the count starts again from 0
  EXPECT_EQ(soldier->CurrentFireDelay(), 0);

  StepFor(2.0f);  // long after: the count has passed the interval
  soldier->SetEnemy(target);
  std::vector<int> shots = ShotFrames(30);
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.front(), 1) << "a target seen long after the last fight is shot at once";

  soldier->SetEnemy(nullptr);
  StepFor(0.2f);  // soon after: the rest of the interval is still to wait
  soldier->SetEnemy(target);
  shots = ShotFrames(30);
  ASSERT_FALSE(shots.empty());
  EXPECT_GE(shots.front() * STEP, 0.5f - 0.2f - STEP);
  EXPECT_LE(shots.front() * STEP, 0.5f - 0.2f + 2 * STEP);
}

TEST_F(UnitFireTest, ShotWaitsForTheBodyAndLeavesWhileTurning) {
  MakeDuel({10, 0, 0}, false);  // to the right; the weapon rests pointing ahead
  soldier->useFirstShotDelay = true;
  soldier->firstShotDelay = 0;
  soldier->bodyRotationSpeed = 10;  // 20 % of the remaining turn per step
  soldier->Initialize({0, 0, 0}, leader->transform());
  soldier->SetEnemy(target);

  // The first step's count passes the zero first-shot delay on the second step; the aim is
  // then still far off, so the shot waits.
  Step(2);
  ASSERT_NE(soldier->CharacterToShoot(), nullptr) << "the shot is waiting";
  EXPECT_EQ(soldier->shots, 0);
  const std::vector<int> shots = ShotFrames(20);
  ASSERT_EQ(shots.size(), 1u) << "one waiting shot, gone as soon as the body lined up";
  EXPECT_LT(shots.front() * STEP, 0.5f) << "it did not wait for the next interval";
  EXPECT_EQ(soldier->CharacterToShoot(), nullptr);
  // It left toward the target.
  const rs::Vector3 direction = soldier->shotDirections.front();
  EXPECT_NEAR(direction.x, 1.0f, 0.02f);
  EXPECT_NEAR(direction.z, 0.0f, 0.2f);
}

TEST_F(UnitFireTest, WaitingShotIsDroppedWhenTheFightEnds) {
  // Before its first step the body is unturned and the weapon points left (-x); on the way to
  // its rest pose (ahead, +z) it sweeps past the target, ahead on the left.
  MakeDuel({-10, 0, 10});
  soldier->SetEnemy(target);
  soldier->Attack(target);
  ASSERT_NE(soldier->CharacterToShoot(), nullptr) << "the aim is 45 degrees off: the shot waits";
  soldier->SetEnemy(nullptr);
  Step(30);
  EXPECT_EQ(soldier->shots, 0);
  EXPECT_EQ(soldier->CharacterToShoot(), nullptr);
}

TEST_F(UnitFireTest, CloseTargetIsShotWithoutAiming) {
  MakeDuel({0.3f, 0, -0.6f});  // behind, but the muzzle is within forceShootingRange
  soldier->forceShootingRange = 2;
  soldier->Attack(target);
  EXPECT_EQ(soldier->shots, 1);
}

struct CriticalCase {
  float chance;
  float coefficient;
  float damage;
  bool isCritical;
};

class CriticalShotTest : public UnitFireTest, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(CriticalShotTest, BulletCarriesDamageAndFlag) {
  MakeDuel({0, 0, 5}, false);
  soldier->criticalChance = GetParam().chance;
  soldier->criticalDamageCoefficient = GetParam().coefficient;
  soldier->Initialize({0, 0, 0}, leader->transform());
  soldier->SetBodyRotation({0, 0, -1}, true);  // rest pose: the weapon points ahead
  target->canShowDamageNotifications = true;
  std::vector<bool> critical;
  const rs::ListenerId id = BaseUnit::OnDamageNotification.AddListener(
      [&](int, bool isCritical, rs::Transform*) { critical.push_back(isCritical); });

  const float before = target->CurrentHealth();
  soldier->Fire({0, 0, 1});
  StepFor(0.5f);  // 4.5 m at 20 m/s
  BaseUnit::OnDamageNotification.RemoveListener(id);

  EXPECT_FLOAT_EQ(before - target->CurrentHealth(), GetParam().damage);
  ASSERT_EQ(critical.size(), 1u);
  EXPECT_EQ(critical.front(), GetParam().isCritical);
}

INSTANTIATE_TEST_SUITE_P(Chances, CriticalShotTest,
                         ::testing::Values(CriticalCase{0, 2, 10, false},
                                           CriticalCase{1, 2, 20, true},
                                           CriticalCase{1, 1, 10, true},
                                           CriticalCase{1, 3.5f, 35, true}));

TEST_F(UnitFireTest, FightStateDrivesTheAnimatorBool) {
  MakeDuel({0, 0, 10});
  rs::Animator* animator = soldier->characterDataBehaviour->Animator();
  soldier->SetEnemy(target);
  EXPECT_TRUE(soldier->IsInFight());
  EXPECT_TRUE(animator->GetBool("IsInFight"));
  soldier->SetEnemy(nullptr);
  EXPECT_FALSE(soldier->IsInFight());
  EXPECT_FALSE(animator->GetBool("IsInFight"));

  soldier->SetEnemy(target);
  soldier->KillInstant();
  EXPECT_FALSE(animator->GetBool("IsInFight"));
  EXPECT_FALSE(animator->enabled()) << "the ragdoll takes over";
}

}  // namespace
}  // namespace roadsquad::testing
