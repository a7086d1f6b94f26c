// The boss base on its own: its saved death, its attack timer (first delay, then the kind's
// interval, only while the fight is on), its death and its health; the rocket bomber's aim.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/enemies/boss_rocket_bomber.h"
#include "game/enemies/boss_unit.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {
namespace {

constexpr float STEP = 0.02f;

// A boss whose attacks write down the physics step they came on and, like the boss kinds,
// schedule the next one.
class ProbeBoss : public BossUnit {
  RS_COMPONENT(ProbeBoss)

 public:
  int step = 0;
  std::vector<int> attackSteps;
  void FixedUpdate() override {
    ++step;
    BossUnit::FixedUpdate();
  }
  void StartAttack() override {
    attackSteps.push_back(step);
    timerService.StartTimer(atacksDelay, [this] { StartAttack(); });
  }
};

class BossUnitTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    listener = BossUnit::OnBossActivated.AddListener(
        [this](BossUnit* boss, bool isOn) { activations.emplace_back(boss, isOn); });
  }
  void TearDown() override {
    BossUnit::OnBossActivated.RemoveListener(listener);
    TestWorld::TearDown();
  }
  template <class T = ProbeBoss>
  T* MakeBoss(int index = 0, bool alive = true) {
    T* boss = rs::GameObject::Create("Boss")->AddComponent<T>();
    boss->OnKilled.AddListener([this](int killed) { kills.push_back(killed); });
    boss->Initialize(index, alive);
    return boss;
  }
  void Steps(int count) { StepFrames(count, STEP); }

  std::vector<std::pair<BossUnit*, bool>> activations;
  std::vector<int> kills;
  rs::ListenerId listener = 0;
};

TEST_F(BossUnitTest, ABossSavedAsDefeatedIsHiddenAndReportsItsDeathOnceAtInitialisation) {
  ProbeBoss* boss = MakeBoss(3, false);
  EXPECT_EQ(kills, std::vector<int>{3});
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  EXPECT_FALSE(boss->CanShoot());
  EXPECT_EQ(boss->Index(), 3);

  // Nothing brings it back into a fight or reports it again.
  boss->Activate();
  boss->Kill();
  boss->Hit(50, false);
  Steps(10);
  EXPECT_EQ(kills, std::vector<int>{3});
  EXPECT_FALSE(boss->IsActive());
  for (const auto& [who, isOn] : activations) EXPECT_FALSE(isOn);
}

struct TimerCase {
  const char* name;
  float firstAtackDelay;
  float atacksDelay;
  std::vector<int> attackSteps;  // within the first 30 steps after activation
};

class BossAttackTimerTest : public BossUnitTest, public ::testing::WithParamInterface<TimerCase> {};

// The timer counts whole steps and calls back on the first step that reached the target.
TEST_P(BossAttackTimerTest, TheFirstAttackWaitsTheFirstDelayThenTheIntervalRepeats) {
  const TimerCase c = GetParam();
  ProbeBoss* boss = MakeBoss();
  boss->firstAtackDelay = c.firstAtackDelay;
  boss->atacksDelay = c.atacksDelay;
  Steps(5);  // out of the fight: no attack however long it waits
  EXPECT_TRUE(boss->attackSteps.empty());
  const int activatedAt = boss->step;
  boss->Activate();
  Steps(30);
  std::vector<int> relative;
  for (int s : boss->attackSteps) relative.push_back(s - activatedAt);
  EXPECT_EQ(relative, c.attackSteps);
}

INSTANTIATE_TEST_SUITE_P(Delays, BossAttackTimerTest,
                         ::testing::Values(TimerCase{"AtOnce", 0.0f, 0.1f, {1, 7, 13, 19, 25}},
                                           TimerCase{"FirstLater", 0.2f, 0.3f, {11, 27}},
                                           TimerCase{"OneSecond", 0.5f, 1.0f, {26}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossUnitTest, LeavingTheFightCancelsThePendingAttackAndAReturnStartsTheFirstDelayAgain) {
  ProbeBoss* boss = MakeBoss();
  boss->firstAtackDelay = 0.2f;
  boss->atacksDelay = 0.2f;
  boss->Activate();
  Steps(8);
  boss->Deactivate();
  EXPECT_FALSE(boss->IsInFight());
  Steps(40);
  EXPECT_TRUE(boss->attackSteps.empty());

  const int back = boss->step;
  boss->Activate();
  Steps(11);
  ASSERT_EQ(boss->attackSteps.size(), 1u);
  EXPECT_EQ(boss->attackSteps[0] - back, 11);
  ASSERT_EQ(activations.size(), 3u);
  EXPECT_EQ(activations[0], std::make_pair(static_cast<BossUnit*>(boss), true));
  EXPECT_EQ(activations[1], std::make_pair(static_cast<BossUnit*>(boss), false));
  EXPECT_EQ(activations[2], std::make_pair(static_cast<BossUnit*>(boss), true));
}

// Shot from outside its zone: it loses health, does not attack, and heals after healDelay.
TEST_F(BossUnitTest, ABossHitOutsideItsFightHealsBackWithoutAttacking) {
  ProbeBoss* boss = MakeBoss();
  boss->healthSettings.healthPoints = 200;
  boss->healthSettings.healDelay = 1.0f;
  boss->healthSettings.healingTime = 2.0f;
  boss->Initialize(0, true);
  boss->Hit(50, false);
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 0.75f);
  Steps(50);  // 1 s: still waiting out the heal delay
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 0.75f);
  Steps(10);  // healing at 100 per second
  EXPECT_GT(boss->HealthPercent(), 0.75f);
  EXPECT_LT(boss->HealthPercent(), 1.0f);
  Steps(30);
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 1.0f);
  EXPECT_TRUE(boss->attackSteps.empty());

  // In the fight it does not heal.
  boss->Activate();
  boss->Hit(100, false);
  Steps(150);
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 0.5f);
}

TEST_F(BossUnitTest, DeathEndsTheFightAndIsReportedOnce) {
  ProbeBoss* boss = MakeBoss(1);
  boss->healthSettings.healthPoints = 100;
  boss->Initialize(1, true);
  boss->Activate();
  boss->Hit(100, false);  // exactly 0: still alive
  EXPECT_TRUE(boss->IsAlive());
  boss->Hit(1, false);
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_FALSE(boss->IsActive());
  EXPECT_FALSE(boss->CanShoot());
  EXPECT_EQ(kills, std::vector<int>{1});
  ASSERT_FALSE(activations.empty());
  EXPECT_FALSE(activations.back().second);
  boss->Kill();
  boss->Hit(5, false);
  EXPECT_EQ(kills, std::vector<int>{1});
  // A boss does not come back by default: the saved state says it is dead.
  Steps(500);
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_TRUE(boss->attackSteps.empty());
}

TEST_F(BossUnitTest, ResetHealthRestoresFullHealth) {
  ProbeBoss* boss = MakeBoss();
  boss->Hit(60, false);
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 0.4f);
  boss->ResetHealth();
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 1.0f);
}

// The horizontal parts are not normalised before the vertical part joins: a far target is
// aimed flatter than a near one.
TEST(BossRocketBomberAimTest, FarTargetsAreAimedFlatter) {
  const rs::Vector3 near = BossRocketBomber::AimDirection({0, 3, 0}, {3, 0, 4}, -2.5f);
  const rs::Vector3 far = BossRocketBomber::AimDirection({0, 3, 0}, {6, 0, 8}, -2.5f);
  EXPECT_NEAR(rs::math::Magnitude(near), 1.0f, 1e-5f);
  EXPECT_NEAR(near.y, -2.5f / std::sqrt(25.0f + 6.25f), 1e-5f);
  EXPECT_NEAR(far.y, -2.5f / std::sqrt(100.0f + 6.25f), 1e-5f);
  EXPECT_NEAR(near.x / near.z, 0.75f, 1e-5f);
  // The boss's own height does not enter the aim.
  EXPECT_EQ(BossRocketBomber::AimDirection({0, 0, 0}, {3, 5, 4}, -2.5f), near);
}

}  // namespace
}  // namespace roadsquad::test
