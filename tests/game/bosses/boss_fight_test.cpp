// The boss fight in the real game scene: the zone starts and ends it (camera, level manager,
// attacks), a dead boss's zone starts nothing, the rocket bomber's attack rhythm, and the
// revive offer when the crowd falls in the fight, accepted and declined.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/enemies/boss_tank.h"
#include "engine/render/renderer.h"
#include "game/flow/in_game_flag.h"
#include "game/units/follower_player.h"
#include "game/units/weapons/bullet.h"
#include "tests/game/bosses/boss_fight_world.h"

namespace roadsquad::test {
namespace {

using BossFightTest = BossFightWorld;

TEST_F(BossFightTest, EnteringTheZoneStartsTheFightAndLeavingItEndsIt) {
  LaunchArena();
  WaitForLanding();
  BossRocketBomber* boss = Boss();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(Zone()->boss.Get(), boss);
  EXPECT_TRUE(boss->IsAlive());
  EXPECT_FALSE(boss->IsActive());
  EXPECT_FALSE(BossCameraOn());
  activations.clear();

  DriveLeaderTo(InArena());
  EXPECT_TRUE(boss->IsActive());
  EXPECT_TRUE(boss->IsInFight());
  EXPECT_TRUE(Manager()->IsBossFightActive());
  EXPECT_TRUE(BossCameraOn());
  EXPECT_EQ(activations, (std::vector<std::pair<BossUnit*, bool>>{{boss, true}}));

  DriveLeaderTo(BeforeArena());
  EXPECT_FALSE(boss->IsActive());
  EXPECT_FALSE(boss->AttackTimer().IsTimerActive());
  EXPECT_FALSE(Manager()->IsBossFightActive());
  EXPECT_FALSE(BossCameraOn());
  EXPECT_EQ(activations, (std::vector<std::pair<BossUnit*, bool>>{{boss, true}, {boss, false}}));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(BossFightTest, TheZoneOfABossSavedAsDeadStartsNothingButLeavingStillEndsTheFight) {
  LevelSavedInfo saved("boss_arena");
  saved.bossLives.Set(0, false);
  SaveManager::SetLevelSavedInfo(saved);
  rs::PreferenceStore::Instance().SetInt("is_ads_available", 1);
  LaunchArena();
  WaitForLanding();
  BossRocketBomber* boss = Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->IsAlive());
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  // Its death was reported once, during the level's creation: the way to the finish is open.
  EXPECT_TRUE(CurrentLevel()->killedBossFlag->IsRaised());
  EXPECT_EQ(EventsNamed("interstitial").size(), 1u);
  activations.clear();

  DriveLeaderTo(InArena());
  EXPECT_FALSE(Manager()->IsBossFightActive());
  EXPECT_FALSE(BossCameraOn());
  EXPECT_FALSE(boss->IsActive());
  EXPECT_TRUE(activations.empty());

  DriveLeaderTo(BeforeArena());
  EXPECT_EQ(activations, (std::vector<std::pair<BossUnit*, bool>>{{boss, false}}));
  EXPECT_FALSE(BossCameraOn());
}

// One fixed step per frame: the attack comes firstAtackDelay (1.2 s) after the leader entered,
// then every atacksDelay (2.2 s), each a rocket; nothing while the leader is out of the zone.
TEST_F(BossFightTest, TheRocketBomberFiresOnItsTimerOnlyWhileTheFightIsOn) {
  LaunchArena();
  WaitForLanding();
  Crowd()->SetCanReceiveDamage(false);
  BossRocketBomber* boss = Boss();
  auto rocketsInFlight = [boss] {
    int count = 0;
    for (Bullet* rocket : rs::FindObjectsOfType<Bullet>())
      if (rocket->Shooter() == boss && rocket->canCollide) ++count;
    return count;
  };
  // Attacks seen as the timer restarting with the interval.
  std::vector<double> attacks;
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.02) {
      StepFrame(0.02f);
      const TimerService& timer = boss->AttackTimer();
      if (timer.IsTimerActive() && timer.CurrentTime() == 0.0f &&
          timer.TargetTime() == boss->atacksDelay)
        attacks.push_back(rs::Time::time());
    }
  };
  Leader()->PlaceAt(InArena());
  StepFrame(0.02f);
  ASSERT_TRUE(boss->IsActive());
  const double entered = rs::Time::time();
  run(1.1);
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(rocketsInFlight(), 0);
  run(6.0);
  ASSERT_EQ(attacks.size(), 3u);
  EXPECT_NEAR(attacks[0] - entered, 1.2 + 0.02, 0.021);
  EXPECT_NEAR(attacks[1] - attacks[0], 2.2 + 0.02, 0.021);
  EXPECT_NEAR(attacks[2] - attacks[1], 2.2 + 0.02, 0.021);

  DriveLeaderTo(BeforeArena());
  attacks.clear();
  run(5.0);
  EXPECT_TRUE(attacks.empty());
  EXPECT_FALSE(boss->AttackTimer().IsTimerActive());
}

TEST_F(BossFightTest, AFireFromTheBossLeavesAsARocketTowardTheCrowd) {
  LaunchArena();
  WaitForLanding();
  Crowd()->SetCanReceiveDamage(false);
  BossRocketBomber* boss = Boss();
  DriveLeaderTo(InArena());
  boss->StartAttack();
  Bullet* rocket = nullptr;
  for (Bullet* candidate : rs::FindObjectsOfType<Bullet>())
    if (candidate->Shooter() == boss && candidate->canCollide) rocket = candidate;
  ASSERT_NE(rocket, nullptr);
  EXPECT_FLOAT_EQ(rocket->hitDamage, boss->bulletDamage);
  // It faces the crowd, and the rocket flies down toward it.
  const rs::Vector3 toCrowd = Crowd()->Position() - boss->Position();
  EXPECT_GT(glm::dot(boss->transform()->forward(), rs::math::Normalized(toCrowd)), 0.9f);
  const rs::Vector3 start = rocket->transform()->position();
  StepFrames(10, 0.02f);
  const rs::Vector3 moved = rocket->transform()->position() - start;
  EXPECT_LT(moved.y, 0.0f);
  EXPECT_LT(moved.z, 0.0f);
}

TEST_F(BossFightTest, AWatchedReviveBringsTheCrowdBackWhereItFellAndTheFightGoesOn) {
  rs::PreferenceStore::Instance().SetInt("is_ads_available", 1);
  LaunchArena();
  WaitForLanding();
  BossRocketBomber* boss = Boss();
  DriveLeaderTo(InArena());
  boss->Hit(200, false);
  const rs::Vector3 fell = Leader()->Position();
  DieInTheFight();
  ReviveWindow* window = Revive();
  EXPECT_TRUE(window->IsCountingDown());
  activations.clear();

  window->reviveButton->Press();
  EXPECT_TRUE(window->touchBlocker->activeSelf());
  EXPECT_FALSE(window->IsCountingDown());
  StepSeconds(3.5);  // the rewarded ad plays to its end
  EXPECT_EQ(Revive(), nullptr);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_LT(rs::math::Distance(Leader()->Position(), fell), 1e-3f);
  EXPECT_TRUE(boss->IsActive());
  EXPECT_TRUE(Manager()->IsBossFightActive());
  EXPECT_TRUE(BossCameraOn());
  EXPECT_FLOAT_EQ(boss->CurrentHealth(), 400.0f) << "the boss keeps its wounds";
  EXPECT_EQ(activations, (std::vector<std::pair<BossUnit*, bool>>{{boss, true}}));
  StepSeconds(2.0);
  EXPECT_TRUE(EventsNamed("interstitial").empty()) << "no lose interstitial after a revive";
}

TEST_F(BossFightTest, ADeclinedReviveHealsTheBossAndRespawnsTheCrowdAtTheCheckpoint) {
  rs::PreferenceStore::Instance().SetInt("is_ads_available", 1);
  LaunchArena();
  WaitForLanding();
  BossRocketBomber* boss = Boss();
  DriveLeaderTo(InArena());
  boss->Hit(250, false);
  DieInTheFight();

  Revive()->closeButton->Press();
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 1.0f);
  StepSeconds(0.3);  // the window's hide animation
  EXPECT_EQ(Revive(), nullptr);
  StepSeconds(1.3);
  const auto interstitials = EventsNamed("interstitial");
  ASSERT_EQ(interstitials.size(), 1u);
  EXPECT_EQ(interstitials[0]["place"], "ad_interstitial_lose");
  StepSeconds(1.6);  // the respawn delay (3 s) is over
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(0)->StartPosition()), 1e-3f);
  // The leader left the zone with the respawn: the fight is over until it comes back.
  EXPECT_FALSE(boss->IsActive());
  EXPECT_FALSE(Manager()->IsBossFightActive());
  EXPECT_FALSE(BossCameraOn());
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 1.0f);
}

// A scene whose window manager has no revive window cannot ask: the offer counts as declined
// rather than leaving the crowd down for good.
TEST_F(BossFightTest, WithoutAReviveWindowACrowdFallenInTheFightRespawnsAtTheCheckpoint) {
  Launch();
  RemoveEndWindows();  // a scene without end windows
  WaitForLanding();
  BossRocketBomber* boss = Boss();
  DriveLeaderTo(InArena());
  boss->Hit(250, false);
  KillWholeCrowd();
  EXPECT_EQ(Revive(), nullptr);
  EXPECT_FLOAT_EQ(boss->HealthPercent(), 1.0f);
  StepSeconds(3.2);
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(0)->StartPosition()), 1e-3f);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_FALSE(Manager()->IsBossFightActive());
}

// Leaving the zone ends the fight and cancels the boss's pending shots; it must not cut the
// death short, or the body stays on the road for good.
TEST_F(BossFightTest, ABossKilledRightBeforeTheCrowdLeavesItsZoneStillSinksAwayAndGoes) {
  LaunchArena();
  WaitForLanding();
  Crowd()->SetCanReceiveDamage(false);
  rs::Ref<BossRocketBomber> boss(Boss());
  DriveLeaderTo(InArena());
  ASSERT_TRUE(boss->IsActive());
  boss->KillInstant();
  DriveLeaderTo(BeforeArena());
  ASSERT_NE(boss.Get(), nullptr);
  const float sinkStart = boss->deadBodyHideTime;
  StepSeconds(sinkStart + 0.3);
  ASSERT_NE(boss.Get(), nullptr);
  EXPECT_LT(boss->transform()->position().y, -0.01f);  // on its way down
  StepSeconds(boss->deadBodyFallTime + 0.5);
  EXPECT_EQ(boss.Get(), nullptr);
}

// The real boss tank in the arena: a crowd standing right in front of it is pounded by the
// shells falling around the tank, and its wreck takes the burnt look and stays.
class BossTankArenaTest : public BossFightWorld {
 protected:
  static constexpr const char* TANK_ARENA = "Levels/Fixtures/BossTankArena";
  void SetUp() override {
    BossFightWorld::SetUp();
    const auto fixtures = contentDir / "resources" / "Levels" / "Fixtures";
    std::string text = ReadFile(fixtures / "BossArena.json");
    const std::string from = "Enemies/Bosses/BossRocketBomber";
    text.replace(text.find(from), from.size(), "Enemies/Bosses/BossTank");
    // The shells burst on the ground, so this arena has one.
    nlohmann::json arena = nlohmann::json::parse(text);
    arena["root"]["children"].push_back(
        {{"name", "Ground"},
         {"layer", "Ground"},
         {"components",
          {{{"type", "Transform"}, {"localPosition", {0, -0.05, 40}}, {"localScale", {80, 0.1, 160}}},
           {{"type", "BoxCollider"}}}}});
    WriteFile(fixtures / "BossTankArena.json", arena.dump());
    SetRemoteLevels({TANK_ARENA, LEVEL_B});
  }
  BossTank* Tank() const { return dynamic_cast<BossTank*>(CurrentLevel()->mainBossForWin.Get()); }
  float CrowdHealth() const {
    float health = 0;
    for (FollowerPlayer* unit : Crowd()->AllCharacters()) health += unit->CurrentHealth();
    return health;
  }
};

TEST_F(BossTankArenaTest, ACrowdStandingInsideTheCloseRangeIsPounded) {
  LaunchArena();
  WaitForLanding();
  BossTank* tank = Tank();
  ASSERT_NE(tank, nullptr);
  int marks = 0;
  tank->OnTargetMarked.AddListener([&](rs::Vector3) { ++marks; });
  const rs::Vector3 close = tank->Position() + rs::Vector3{0, 0, -5};
  DriveLeaderTo(close);
  ASSERT_TRUE(tank->IsActive());
  ASSERT_LT(rs::math::Distance(Crowd()->Position(), tank->Position()), tank->meleeAtackRange);
  const float before = CrowdHealth();
  for (int i = 0; i < 300; ++i) {
    Leader()->PlaceAt(close);
    StepFrame(0.02f);
  }
  EXPECT_GE(marks, static_cast<int>(tank->meleeAtackPoints.size()));
  EXPECT_LT(CrowdHealth(), before);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(BossTankArenaTest, TheDeadTankTakesItsWreckLookEvenWhenTheCrowdLeavesAtOnce) {
  LaunchArena();
  WaitForLanding();
  Crowd()->SetCanReceiveDamage(false);
  BossTank* tank = Tank();
  DriveLeaderTo(InArena());
  tank->KillInstant();
  DriveLeaderTo(BeforeArena());
  StepSeconds(tank->materialSwapDelay + 0.3);
  rs::Renderer* body = tank->meshRenderer.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sharedMaterials[0].Get(), tank->materialsToSwap[0].material.Get());
  EXPECT_TRUE(tank->gameObject()->activeInHierarchy());  // the wreck stays
}

}  // namespace
}  // namespace roadsquad::test
