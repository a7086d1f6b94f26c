// Kamikaze runners: they run at the nearest crowd member and blow up once within
// minDistanceToStop, in that same step. The blast gives its full Damage at any distance inside
// the radius, never critical, nothing outside it, its own side included; two runners caught in
// each other's blast explode once each.

#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// Each runner is set up with a blast of 40 damage and a radius of 3, and goes off either by
// running up to a soldier or by being killed. The damage is read from the lost health of a target
// nearby. Critical hits are counted through the shared damage notification, which the fixture
// joins in SetUp and leaves in TearDown.
class EnemyKamikazeTest : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    BaseUnit::OnDamageNotification.Add(&EnemyKamikazeTest::Noted);
    criticalHits = 0;
  }
  void TearDown() override {
    // The notification is static and outlives the fixture, so a handler left in it would still be
    // called during later tests.
    BaseUnit::OnDamageNotification.Remove(&EnemyKamikazeTest::Noted);
    EnemiesTest::TearDown();
  }
  // The handler is a plain static function with no fixture to write to, which is why the counter
  // is static too and is reset in SetUp.
  static void Noted(int, bool isCritical, rs::Transform*) {
    if (isCritical) ++criticalHits;
  }

  // The values are set before the first Step and the runner is woken after it. With a critical
  // chance of 1 and a coefficient of 3, a blast that could be critical would deal 120 and not 40.
  EnemyKamikaze* MakeKamikaze(rs::Vector3 position, float detectRadius = 0, float health = 100) {
    EnemyKamikaze* kamikaze = MakeEnemy<EnemyKamikaze>("Kamikaze", position, detectRadius);
    kamikaze->healthSettings.healthPoints = health;
    kamikaze->bulletDamage = 40;
    kamikaze->criticalChance = 1;  // a blast is never critical all the same
    kamikaze->criticalDamageCoefficient = 3;
    kamikaze->explosionRadius = 3;
    kamikaze->explosionForce = 10;
    kamikaze->explosionLayerMask = 1 << LAYER_UNITS;
    kamikaze->minDistanceToStop = 1.5f;
    kamikaze->shouldShakeCamera = false;
    Step();
    kamikaze->Enter();
    return kamikaze;
  }
  Enemy* MakeTarget(const std::string& name, rs::Vector3 position) {
    Enemy* target = MakeAwakeEnemy<Enemy>(name, position);
    // Notifications are switched on for the target so that a critical hit on it could reach the
    // counter; otherwise a count of 0 would say little.
    target->canShowDamageNotifications = true;
    return target;
  }

  static inline int criticalHits = 0;
};

struct BlastCase {
  const char* name;
  float distance;
  float expectedDamage;
};
void PrintTo(const BlastCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemyKamikazeBlastTest : public EnemyKamikazeTest,
                               public ::testing::WithParamInterface<BlastCase> {};

TEST_P(EnemyKamikazeBlastTest, FullDamageAnywhereInsideTheRadius) {
  EnemyKamikaze* kamikaze = MakeKamikaze({0, 0, 0});
  Enemy* target = MakeTarget("Target", {GetParam().distance, 0, 0});
  // The blast runs inside the kill, so the damage is checked without a step in between.
  kamikaze->KillInstant();
  EXPECT_FALSE(kamikaze->IsAlive());
  EXPECT_FLOAT_EQ(target->HealthPoints() - target->CurrentHealth(), GetParam().expectedDamage);
  EXPECT_EQ(criticalHits, 0);
}

// The distances are measured between centres. At 3.1 m the centre is past the radius of 3 but the
// near side of the body is still within it, so the full 40 applies; at 3.6 m the whole body is out
// of reach. The equal damage at 0.7 and 1.5 shows that there is no falloff.
INSTANTIATE_TEST_SUITE_P(
    Distances, EnemyKamikazeBlastTest,
    ::testing::Values(BlastCase{"Touching", 0.7f, 40}, BlastCase{"Midway", 1.5f, 40},
                      BlastCase{"AtTheEdge", 3.1f, 40}, BlastCase{"Outside", 3.6f, 0}),
    [](const ::testing::TestParamInfo<BlastCase>& info) { return info.param.name; });

TEST_F(EnemyKamikazeTest, RunsAtTheCrowdAndExplodesInTheStepItIsCloseEnough) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 8});
  FollowerPlayer* soldier = Member(crowd, 0);
  EnemyKamikaze* kamikaze = MakeKamikaze({0, 0, 0}, 12);
  int frames = 0;
  float distanceBefore = 0;
  // The limit of 200 frames ends the loop if the runner never blows up, and the ASSERT below then
  // reports it.
  while (kamikaze->IsAlive() && frames < 200) {
    // The distance is taken before the step, so after the loop it holds what the runner saw at the
    // start of the step in which it exploded.
    distanceBefore = Flat(kamikaze->Position(), soldier->Position());
    Step();
    ++frames;
  }
  ASSERT_FALSE(kamikaze->IsAlive());
  EXPECT_LE(distanceBefore, kamikaze->minDistanceToStop) << "it ran up to the soldier first";
  // The lower bound allows one stride: had it run on for another step before exploding, it would
  // be closer than this.
  EXPECT_GT(distanceBefore, kamikaze->minDistanceToStop - kamikaze->speedCoefficient - 1e-3f);
  EXPECT_FLOAT_EQ(soldier->HealthPoints() - soldier->CurrentHealth(), 40)
      << "the blast went off in the step it died";
}

TEST_F(EnemyKamikazeTest, TwoRunnersInEachOthersBlastExplodeOnceEach) {
  // Each blast would kill the other one.
  EnemyKamikaze* first = MakeKamikaze({0, 0, 0}, 0, 30);
  // The two stand 1 m apart, well within the radius, and 30 health is less than the 40 of one
  // blast.
  EnemyKamikaze* second = MakeKamikaze({1, 0, 0}, 0, 30);
  // The target is about 1.1 m from both runners, so each blast reaches it.
  Enemy* target = MakeTarget("Target", {0.5f, 0, 1});
  target->healthSettings.healthPoints = 1000;
  // The target has already had its first frame, so Initialize is called again to take the new
  // health, which is enough to survive both blasts.
  target->Initialize();
  // Only the first runner is killed by hand. Its blast kills the second, whose own blast reaches
  // back to the first; being dead already, the first must not explode again. The target therefore
  // loses 2 x 40 = 80.
  first->KillInstant();
  EXPECT_FALSE(first->IsAlive());
  EXPECT_FALSE(second->IsAlive());
  EXPECT_FLOAT_EQ(target->HealthPoints() - target->CurrentHealth(), 80) << "two blasts, not more";
}

}  // namespace
}  // namespace roadsquad::testing
