// The bandit ambush in the real game scene on its fixture road (tests/game/ambush/fixtures):
// the crowd walking in is stopped, the ambush camera takes over, three bandits walk out and the
// window asks 20 Money; paying and fighting each finish the ambush for good, across a restart;
// a short balance locks the pay button; the remote switch removes ambushes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/enemies/enemy_bandit.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/persistence/currency_manager.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/bandit_ambush_window.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

// Runs the fixture road as the first level, with LEVEL_B after it. Each test launches with a
// chosen balance, walks the crowd in and then answers through the window or leaves it unanswered.
class BanditAmbushTest : public FlowTestWorld {
 protected:
  static constexpr const char* ROAD = "Levels/Fixtures/AmbushRoad";
  static rs::Vector3 BeforeAmbush() { return {0, 0, 25}; }
  static rs::Vector3 InAmbush() { return {0, 0, 30}; }

  // The road has to be in the content folder and in the remote level list before Launch, which is
  // why both happen here and not in the tests.
  void SetUp() override {
    FlowTestWorld::SetUp();
    std::filesystem::copy_file(
        std::filesystem::path(__FILE__).parent_path() / "fixtures" / "AmbushRoad.json",
        contentDir / "resources" / "Levels" / "Fixtures" / "AmbushRoad.json",
        std::filesystem::copy_options::overwrite_existing);
    SetRemoteLevels({ROAD, LEVEL_B});
  }

  // The balance is stored before the launch, so the game starts with it as a saved one.
  void LaunchWithMoney(int money) {
    rs::PreferenceStore::Instance().SetInt("Money", money);
    Launch();
    WaitForLanding();
  }
  // Looked up anew on each call, because a restart builds the level again and an ambush pointer
  // kept from before would be stale.
  BanditAmbush* Ambush() const { return CurrentLevel()->banditAmbushes[0].Get(); }
  // Null when no ambush window is active, which the tests use to check that it has closed.
  static BanditAmbushWindow* Window() {
    return dynamic_cast<BanditAmbushWindow*>(
        WindowManager::Instance()->GetActiveWindow(WindowType::BanditAmbushWindow));
  }
  // Searches the scene instead of the ambush's own list, so an empty result means the bandits
  // themselves are gone.
  std::vector<EnemyBandit*> Bandits() const {
    std::vector<EnemyBandit*> found;
    for (EnemyBandit* bandit : rs::FindObjectsOfType<EnemyBandit>()) found.push_back(bandit);
    return found;
  }
  static int Money() { return CurrencyManager::Instance()->Money(); }
  void WalkIn() {
    DriveLeaderTo(BeforeAmbush());
    DriveLeaderTo(InAmbush());
  }
  std::vector<nlohmann::json> AmbushEvents() const {
    std::vector<nlohmann::json> found;
    for (auto& line : EventsNamed("custom"))
      if (line.value("name", "") == "bandit_ambush_0_ambush_road") found.push_back(line);
    return found;
  }
};

TEST_F(BanditAmbushTest, WalkingInStopsTheCrowdAndTheBanditsWalkOutWithTheirDemand) {
  LaunchWithMoney(50);
  std::vector<bool> popups;
  // The event is static and the listener writes to a local, so it is removed again at the end of
  // the test.
  const rs::ListenerId listener =
      BanditAmbush::OnStoryPopupActivate.AddListener([&](bool isOn) { popups.push_back(isOn); });
  WalkIn();
  BanditAmbush* ambush = Ambush();
  EXPECT_TRUE(ambush->IsStarted());
  EXPECT_FALSE(Leader()->CanMove());
  EXPECT_EQ(ambush->camera->priority, BanditAmbush::CAMERA_ON_PRIORITY);
  ASSERT_NE(Window(), nullptr);
  EXPECT_FALSE(Window()->IsPayLocked());
  EXPECT_EQ(popups, std::vector<bool>{true});

  ASSERT_EQ(ambush->Enemies().size(), 3u);
  // Only the first one talks.
  for (size_t i = 0; i < ambush->Enemies().size(); ++i) {
    EnemyBandit* bandit = ambush->Enemies()[i].Get();
    ASSERT_NE(bandit, nullptr);
    EXPECT_EQ(bandit->dialogueBarAnimation->gameObject()->activeSelf(), i == 0) << "bandit " << i;
    EXPECT_FALSE(bandit->IsFightActive());
  }
  // Time enough for both the walk to their places and the typing of the demand.
  StepSeconds(6);
  // They reached their places in the road and hold their fire.
  for (const auto& bandit : ambush->Enemies()) {
    EXPECT_FALSE(bandit->CanMove());
    EXPECT_FALSE(bandit->CanShoot());
  }
  EXPECT_TRUE(Window()->IsTypingDone());
  BanditAmbush::OnStoryPopupActivate.RemoveListener(listener);
}

TEST_F(BanditAmbushTest, PayingTakesTheTollTheBanditsLeaveAndARestartNeverStopsTheCrowdAgain) {
  LaunchWithMoney(50);
  WalkIn();
  StepSeconds(2);
  Window()->payButton->Press();
  // The toll is 20, so 50 leaves 30, in the manager and in the store alike.
  EXPECT_EQ(Money(), 30);
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt("Money", -1), 30);
  // The ambush is recorded as done at the press itself, before the bandits have left, so quitting
  // during their walk would not bring it back.
  EXPECT_EQ(StoredRecord().banditAmbushes, (OrderedDictionary<int, bool>{{0, true}}));
  ASSERT_EQ(AmbushEvents().size(), 1u);
  EXPECT_EQ(AmbushEvents()[0]["str1"], "money");
  EXPECT_EQ(Ambush()->camera->priority, 0);
  StepSeconds(0.3);  // the window's hide
  EXPECT_EQ(Window(), nullptr);
  // The crowd waits out the pause, then moves on; the bandits walk off and are gone.
  EXPECT_FALSE(Leader()->CanMove());
  // This makes 1.6 seconds since the press. The fight test checks the same pause from both sides:
  // not over after 1.0 second, over after 1.6.
  StepSeconds(1.3);
  EXPECT_TRUE(Leader()->CanMove());
  // The frame limit makes a bandit that never leaves fail the check below instead of hanging the
  // run.
  for (int i = 0; i < 600 && !Bandits().empty(); ++i) StepFrame();
  EXPECT_TRUE(Bandits().empty());

  Restart();
  WaitForLanding();
  // The ambush still exists in the reloaded level but is not armed, so walking through it starts
  // nothing and charges nothing.
  EXPECT_FALSE(Ambush()->IsArmed());
  WalkIn();
  EXPECT_FALSE(Ambush()->IsStarted());
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(Money(), 30);
}

TEST_F(BanditAmbushTest, FightingTurnsTheBanditsOnAfterThePauseAndARestartNeverStopsTheCrowdAgain) {
  LaunchWithMoney(50);
  WalkIn();
  StepSeconds(2);
  Window()->fightButton->Press();
  // Fighting is free, yet it is recorded as done just like paying.
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(StoredRecord().banditAmbushes, (OrderedDictionary<int, bool>{{0, true}}));
  ASSERT_EQ(AmbushEvents().size(), 1u);
  EXPECT_EQ(AmbushEvents()[0]["str1"], "fight");
  StepSeconds(1.0);
  // Still inside the pause: the answer is given, but no bandit may fight before the crowd is free
  // to move.
  for (const auto& bandit : Ambush()->Enemies()) EXPECT_FALSE(bandit->IsFightActive());
  StepSeconds(0.6);
  EXPECT_TRUE(Leader()->CanMove());
  for (const auto& bandit : Ambush()->Enemies()) {
    EXPECT_TRUE(bandit->IsFightActive());
    EXPECT_TRUE(bandit->CanShoot());
  }

  Restart();
  WaitForLanding();
  WalkIn();
  EXPECT_FALSE(Ambush()->IsStarted());
  EXPECT_TRUE(Bandits().empty());
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(BanditAmbushTest, AShortBalanceLocksTheTollButTheFightStaysOpen) {
  // One below the toll of 20, the highest balance that must still be refused.
  LaunchWithMoney(19);
  WalkIn();
  StepSeconds(2);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->IsPayLocked());
  // A press that gets through is refused all the same.
  Window()->PayButton_OnClick();
  // Calling the handlers directly goes around the locked button. Neither may take money, mark the
  // ambush as answered or send an event, and the window has to stay so that the fight can still be
  // chosen.
  Ambush()->PayButton_OnClick();
  EXPECT_EQ(Money(), 19);
  EXPECT_FALSE(Ambush()->IsAnswered());
  EXPECT_TRUE(AmbushEvents().empty());
  EXPECT_NE(Window(), nullptr);

  Window()->fightButton->Press();
  EXPECT_TRUE(Ambush()->IsAnswered());
  EXPECT_EQ(AmbushEvents().size(), 1u);
}

TEST_F(BanditAmbushTest, WithStoriesSwitchedOffRemotelyNoAmbushStopsTheCrowd) {
  // One key is changed in the existing file, so the level list from SetUp stays in place. It must
  // be written before the launch.
  nlohmann::json config = nlohmann::json::parse(ReadFile(userDir / "remote_config.json"));
  config["is_stories_available"] = 0;
  WriteFile(userDir / "remote_config.json", config.dump());
  LaunchWithMoney(50);
  EXPECT_FALSE(Ambush()->IsArmed());
  WalkIn();
  EXPECT_FALSE(Ambush()->IsStarted());
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_TRUE(Bandits().empty());
}

}  // namespace
}  // namespace roadsquad::test
