// The windows that interrupt play, in the real game scene: the revive offer's countdown and
// ad, rate-us shown once for good, the level-complete window's two ways out, and the base
// end-of-level and percentage revive windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/ui.h"
#include "game/persistence/progress_manager.h"
#include "game/ui/windows/base_bonus_base_end_window.h"
#include "game/ui/windows/base_lose_window.h"
#include "game/ui/windows/base_revive_window.h"
#include "game/ui/windows/base_win_window.h"
#include "game/ui/windows/claim_button.h"
#include "game/ui/windows/end_level_info.h"
#include "game/ui/windows/level_complete_window.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/ui/windows/revive_window_info.h"
#include "game/units/floating_joystick.h"
#include "tests/game/bosses/boss_fight_world.h"

namespace roadsquad::test {
namespace {

// Puts the end windows into the boss fight's game scene, where a fallen crowd brings up the revive
// offer.
class EndWindowsTest : public BossFightWorld {
 protected:
  void TearDown() override {
    // StoreOpener is static and may hold a lambda that refers to a local of the finished test.
    RateUsWindow::StoreOpener = nullptr;
    BossFightWorld::TearDown();
  }
  // The crowd falls in the boss fight with the boss wounded; the revive window is up.
  void FallInTheFight() {
    LaunchArena();
    WaitForLanding();
    DriveLeaderTo(InArena());
    // The wound makes a decline visible: the boss stays below full health while the offer is open
    // and is back at full health once it is turned down.
    Boss()->Hit(300, false);
    DieInTheFight();
  }
  static std::string Seconds(ReviveWindow* window) { return window->timerText->text(); }
  static rs::Button* MakeButton(const char* name, rs::Transform* parent) {
    return rs::RectTransform::Create(name, parent)->gameObject()->AddComponent<rs::Button>();
  }
};

// The label is the time left rounded up, so it never shows 0: at 1.2 s, 3.8 s are left and it
// reads "4"; at 4.95 s, 0.05 s are left and it still reads "1". The image empties evenly as 1 - t
// / 5, which is 0.76 at 1.2 s.
TEST_F(EndWindowsTest, TheReviveCountdownCountsFiveToOneAndRunningOutDeclines) {
  FallInTheFight();
  ReviveWindow* window = Revive();
  EXPECT_EQ(Seconds(window), "5");
  EXPECT_FALSE(window->touchBlocker->activeSelf());
  struct Mark {
    double at;  // seconds since the window showed
    const char* label;
  };
  double now = 0;
  for (Mark mark : {Mark{0.5, "5"}, Mark{1.2, "4"}, Mark{2.2, "3"}, Mark{3.2, "2"}, Mark{4.2, "1"},
                    Mark{4.95, "1"}}) {
    // The marks count from the window's opening, so only the difference to the last one is
    // stepped: 0.5 s, then 0.7 s, then 1.0 s.
    StepSeconds(mark.at - now);
    now = mark.at;
    SCOPED_TRACE(mark.at);
    ASSERT_NE(Revive(), nullptr);
    EXPECT_EQ(Seconds(window), mark.label);
    // The tolerance of 0.02 of a five-second countdown allows 0.1 s of drift from whole frames.
    EXPECT_NEAR(window->timerImage->fillAmount(), 1.0f - mark.at / 5.0, 0.02);
  }
  // At 4.95 s nothing has been decided yet; the next 0.15 s carry the countdown to 5.1 s, past its
  // end.
  EXPECT_LT(Boss()->HealthPercent(), 1.0f);
  StepSeconds(0.15);
  // Time is up: the same answer as the close button.
  EXPECT_TRUE(window->IsAnswered());
  EXPECT_TRUE(window->touchBlocker->activeSelf());
  EXPECT_FLOAT_EQ(Boss()->HealthPercent(), 1.0f);
  // The answer takes effect at once, but the window still needs a moment to close, and the crowd's
  // return to the checkpoint comes later again.
  StepSeconds(0.3);
  EXPECT_EQ(Revive(), nullptr);
  StepSeconds(2.8);
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(0)->StartPosition()), 1e-3f);
}

TEST_F(EndWindowsTest, AFailedReviveAdStartsTheCountdownAgainFromItsFullTime) {
  FallInTheFight();
  ReviveWindow* window = Revive();
  // 2.5 s are left, which rounds up to "3". If the countdown went on from here after the ad, it
  // would run out well before the 4.8 s stepped below.
  StepSeconds(2.5);
  EXPECT_EQ(Seconds(window), "3");
  window->reviveButton->Press();
  EXPECT_TRUE(window->touchBlocker->activeSelf());
  ASSERT_TRUE(rs::PublisherSdk::IsAdShowing());
  StepSeconds(1.0);
  rs::PublisherSdk::CloseAd();  // skipped before its end: no reward
  // The same window object stays up, and nothing of a decline has happened: the leader still can't
  // move and the boss is still wounded.
  EXPECT_EQ(Revive(), window);
  EXPECT_TRUE(window->IsCountingDown());
  EXPECT_EQ(Seconds(window), "5");
  EXPECT_FALSE(window->touchBlocker->activeSelf());
  EXPECT_FALSE(Leader()->CanMove());
  EXPECT_LT(Boss()->HealthPercent(), 1.0f);
  // 0.2 s of the new countdown are left, so the label reads "1"; the following 0.3 s bring it to
  // 5.1 s and the offer is declined.
  StepSeconds(4.8);
  ASSERT_EQ(Revive(), window) << "a full five seconds again";
  EXPECT_EQ(Seconds(window), "1");
  StepSeconds(0.3);
  EXPECT_TRUE(window->IsAnswered());
  EXPECT_FLOAT_EQ(Boss()->HealthPercent(), 1.0f);
}

TEST_F(EndWindowsTest, TheReviveWindowReportsItsOfferAndAnswersOnlyOnce) {
  // Set before the crowd falls, because the offer has already been reported by the time the window
  // is up.
  rs::PreferenceStore::Instance().SetInt("is_ads_available", 1);
  FallInTheFight();
  ReviveWindow* window = Revive();
  const auto offers = EventsNamed("rewarded_offer");
  // One showing of the window reports one offer.
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0]["place"], "ad_rewarded_revive_player");
  // Presses after the answer (the blocker is up) change nothing: one respawn, one lose ad.
  window->closeButton->Press();
  window->closeButton->Press();
  window->reviveButton->Press();
  EXPECT_FALSE(rs::PublisherSdk::IsAdShowing());
  StepSeconds(1.6);
  EXPECT_EQ(EventsNamed("interstitial").size(), 1u);
  StepSeconds(1.6);
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(0)->StartPosition()), 1e-3f);
  // More time passes after the respawn so that a late second interstitial, caused by the repeated
  // press, would show up in the count.
  StepSeconds(2.0);
  EXPECT_EQ(EventsNamed("interstitial").size(), 1u);
}

TEST_F(EndWindowsTest, RateUsIsShownOnceForGoodAndTheLevelChangeWaitsForIt) {
  // Starting from index 1 makes flow_level_b the current level, the one whose change brings up the
  // rate-us window here.
  SaveManager::SetSavedLevelIndex(1);
  int shown = 0;
  const rs::ListenerId listener = RateUsWindow::OnRateUsShown.AddListener([&] { ++shown; });
  LaunchArena();
  KeepLevelsInOneScene();
  ASSERT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  // levelsCreated is the measure of progress: it stays at 1 while the window is open, goes to 2
  // once it closes, and to 3 on the next change, which no window holds back.
  ASSERT_EQ(levelsCreated.size(), 1u);

  Manager()->ChangeLevel(false);
  auto* window =
      dynamic_cast<RateUsWindow*>(WindowManager::Instance()->GetActiveWindow(WindowType::RateUs));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(SaveManager::GetWasRateUsShown()) << "marked as soon as it is made";
  EXPECT_EQ(levelsCreated.size(), 1u) << "the next level waits for the window";
  StepFrame();
  window->closeButton->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::RateUs));
  EXPECT_EQ(levelsCreated.size(), 2u);

  Manager()->ChangeLevel(false);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::RateUs));
  EXPECT_EQ(levelsCreated.size(), 2u + 1u);

  // The mark is saved, so it has to hold in a restarted game too and not just for the running one.
  RestartArena();
  KeepLevelsInOneScene();
  Manager()->ChangeLevel(false);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::RateUs));
  EXPECT_EQ(shown, 1);
  // The event is static and the listener counts into a local, so it must be removed before the
  // test ends.
  RateUsWindow::OnRateUsShown.RemoveListener(listener);
}

TEST_F(EndWindowsTest, RateOpensTheStorePageOnceAndTheLevelChangeGoesOn) {
  SaveManager::SetSavedLevelIndex(1);
  std::vector<std::string> opened;
  // Replaces the opening of the store page with a list, so the test leaves the process alone and
  // can count the openings.
  RateUsWindow::StoreOpener = [&](const std::string& url) { opened.push_back(url); };
  LaunchArena();
  KeepLevelsInOneScene();
  Manager()->ChangeLevel(false);
  auto* window =
      dynamic_cast<RateUsWindow*>(WindowManager::Instance()->GetActiveWindow(WindowType::RateUs));
  ASSERT_NE(window, nullptr);
  StepFrame();
  // The second press comes before the window has closed and must be ignored: one page opened, and
  // one new level.
  window->rateButton->Press();
  window->rateButton->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/apps/roadsquad"});
  StepSeconds(0.5);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::RateUs));
  EXPECT_EQ(levelsCreated.size(), 2u);
}

TEST_F(EndWindowsTest, LevelCompleteStopsTheCrowdAndLeadsToTheNextLevelOrJustCloses) {
  LaunchArena();
  KeepLevelsInOneScene();
  WaitForLanding();
  // Showing the window must end the joystick's drag, which is what brings the crowd to a halt.
  int fingersLifted = 0;
  const rs::ListenerId lifted =
      FloatingJoystick::OnJoystickFinish.AddListener([&] { ++fingersLifted; });
  int closed = 0;
  const rs::ListenerId closes =
      LevelCompleteWindow::OnLevelPopupClosed.AddListener([&] { ++closed; });
  // Fetches the window anew at each showing, since the one shown before has been closed in
  // between.
  auto show = [] {
    WindowManager::Instance()->ShowWindow(WindowType::LevelCompleteScreen);
    return dynamic_cast<LevelCompleteWindow*>(
        WindowManager::Instance()->GetActiveWindow(WindowType::LevelCompleteScreen));
  };

  LevelCompleteWindow* window = show();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(fingersLifted, 1);
  StepFrame();
  // Closing changes neither the saved level nor the level in play, and two presses raise the
  // closed event just once.
  window->closeButton->Press();
  window->closeButton->Press();
  StepSeconds(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 0);
  EXPECT_EQ(levelsCreated.size(), 1u);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::LevelCompleteScreen));

  window = show();
  ASSERT_NE(window, nullptr);
  StepFrame();
  window->nextLevelButton->Press();
  StepSeconds(0.5);
  // The next-level button saves the new index and changes the level, but does not raise the closed
  // event: the count stays at 1 from the first showing.
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 1);
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(WindowManager::Instance()->IsWindowActive(WindowType::LevelCompleteScreen));
  FloatingJoystick::OnJoystickFinish.RemoveListener(lifted);
  LevelCompleteWindow::OnLevelPopupClosed.RemoveListener(closes);
}

// --- The base windows, built in code on the game scene's window root ---

template <class T>
T* MakeWindow(WindowType type, bool withCoinLabel, bool withClaimButton = true) {
  T* window = nullptr;
  {
    // The parts are wired inside the batch so that they are in place when the window's own
    // start-up code runs, as the batch closes. That is why the batch has a scope of its own, which
    // ends before the window is returned.
    rs::CreationBatch batch;
    rs::RectTransform* root = rs::RectTransform::Create("EndWindow");
    window = root->gameObject()->AddComponent<T>();
    window->windowType = type;
    if (withClaimButton) {
      rs::RectTransform* claimRoot = rs::RectTransform::Create("Claim", root);
      auto* claim = claimRoot->gameObject()->AddComponent<ClaimButton>();
      claim->button = claimRoot->gameObject()->AddComponent<rs::Button>();
      rs::RectTransform* labelRoot = rs::RectTransform::Create("Label", claimRoot);
      claim->buttonText = labelRoot->gameObject()->AddComponent<rs::Text>();
      window->claimButton = claim;
    }
    // The coin label decides how a claim goes: with it the coins fly first and the claim follows,
    // without it the claim is raised during the press.
    if (withCoinLabel) {
      window->coinText =
          rs::RectTransform::Create("Coins", root)->gameObject()->AddComponent<rs::Text>();
      window->addedTextInCoins = "+";
    }
  }
  return window;
}

WindowInfoPtr Reward(int coins) {
  auto info = std::make_shared<EndLevelInfo>();
  info->coinsCount = coins;
  return info;
}

TEST_F(EndWindowsTest, ClaimingWithoutACoinLabelRaisesTheClaimAtOnceAndOnlyOnce) {
  LaunchArena();
  std::vector<std::pair<WindowType, int>> claims;
  const rs::ListenerId listener = BaseEndLevelWindow::OnClaimClicked.AddListener(
      [&](WindowType type, int coins) { claims.emplace_back(type, coins); });
  auto* window = MakeWindow<BaseWinWindow>(WindowType::WinScreen, false);
  window->Show(Reward(120));
  EXPECT_EQ(window->ScreenReward(), 120);
  // No time is stepped between the presses and the check, so the claim has to be raised within the
  // first press, and that press has to switch the button off.
  window->claimButton->Button()->Press();
  window->claimButton->Button()->Press();
  EXPECT_EQ(claims, (std::vector<std::pair<WindowType, int>>{{WindowType::WinScreen, 120}}));
  EXPECT_FALSE(window->claimButton->Button()->interactable());
  BaseEndLevelWindow::OnClaimClicked.RemoveListener(listener);
}

// A world-space flight leaves the label as it is; the claim comes when the flight has ended.
TEST_F(EndWindowsTest, ClaimingWithACoinLabelFliesTheCoinsFirst) {
  LaunchArena();
  std::vector<std::pair<WindowType, int>> claims;
  const rs::ListenerId listener = BaseEndLevelWindow::OnClaimClicked.AddListener(
      [&](WindowType type, int coins) { claims.emplace_back(type, coins); });
  auto* window = MakeWindow<BaseLoseWindow>(WindowType::LoseScreen, true);
  // Chooses the world-space flight over the one in the interface.
  window->isUiAnimation = false;
  window->Show(Reward(35));
  EXPECT_EQ(window->coinText->text(), "+35");
  window->claimButton->Button()->Press();
  // Long enough for the flight to end. The claim carries the reward given to Show, 35, and not
  // anything read back from the label.
  StepSeconds(4.0);
  EXPECT_EQ(claims, (std::vector<std::pair<WindowType, int>>{{WindowType::LoseScreen, 35}}));
  EXPECT_EQ(window->coinText->text(), "+35");
  EXPECT_TRUE(window->coinText->enabled());
  BaseEndLevelWindow::OnClaimClicked.RemoveListener(listener);
}

TEST_F(EndWindowsTest, TheEndWindowsWriteTheirTitlesWhenMade) {
  LaunchArena();
  // Stored before the window is made, because the title is written on creation and is not given a
  // later chance in this test.
  rs::PreferenceStore::Instance().SetInt(ProgressManager::LAST_COMPLETED_LEVEL_KEY, 7);
  BaseWinWindow* win = nullptr;
  {
    // The texts are assigned after AddComponent, yet the titles come out right: the window writes
    // them only when the batch closes.
    rs::CreationBatch batch;
    win = rs::RectTransform::Create("Win")->gameObject()->AddComponent<BaseWinWindow>();
    win->winText = rs::RectTransform::Create("Title")->gameObject()->AddComponent<rs::Text>();
    win->shadowWinText =
        rs::RectTransform::Create("Shadow")->gameObject()->AddComponent<rs::Text>();
  }
  EXPECT_EQ(win->winText->text(), "LEVEL 7");
  EXPECT_EQ(win->shadowWinText->text(), "LEVEL 7");

  BaseLoseWindow* lose = nullptr;
  {
    rs::CreationBatch batch;
    lose = rs::RectTransform::Create("Lose")->gameObject()->AddComponent<BaseLoseWindow>();
    lose->loseText = rs::RectTransform::Create("Title")->gameObject()->AddComponent<rs::Text>();
  }
  EXPECT_EQ(lose->loseText->text(), "LEVEL FAILED");

  auto* bonus = MakeWindow<BaseBonusBaseEndWindow>(WindowType::BonusScreen, false);
  EXPECT_EQ(bonus->claimButton->buttonText->text(), "CLAIM");
}

BaseReviveWindow* MakePercentRevive(const char* percentFormat) {
  BaseReviveWindow* window = nullptr;
  // The batch lasts until the function returns, so the caller gets a window that has started with
  // its texts and button in place.
  rs::CreationBatch batch;
  rs::RectTransform* root = rs::RectTransform::Create("PercentRevive");
  window = root->gameObject()->AddComponent<BaseReviveWindow>();
  window->percentText =
      rs::RectTransform::Create("Percent", root)->gameObject()->AddComponent<rs::Text>();
  // The label's own text serves as the format, so it must be set before the window starts; {0}
  // marks where the percent goes.
  window->percentText->SetText(percentFormat);
  window->timerText =
      rs::RectTransform::Create("Timer", root)->gameObject()->AddComponent<rs::Text>();
  window->restartButton =
      rs::RectTransform::Create("Restart", root)->gameObject()->AddComponent<rs::Button>();
  return window;
}

TEST_F(EndWindowsTest, ThePercentReviveShowsTheWholePercentAndCountsDownInRealTime) {
  LaunchArena();
  int restarts = 0;
  int reborn = 0;
  const rs::ListenerId r1 = BaseReviveWindow::OnRestart.AddListener([&] { ++restarts; });
  const rs::ListenerId r2 = BaseReviveWindow::OnReborn.AddListener([&] { ++reborn; });
  BaseReviveWindow* window = MakePercentRevive("{0}%");
  EXPECT_FALSE(window->restartButton->interactable()) << "the restart button waits 1.6 s";
  auto info = std::make_shared<ReviveWindowInfo>();
  // 0.456 is 45.6 percent, and the fraction is cut, not rounded: the label reads 45%, not 46%.
  info->percent = 0.456f;
  window->Show(info);
  EXPECT_EQ(window->percentText->text(), "45%");
  // With game time stopped, the button's delay and the countdown can only move on in real time.
  // After 1.7 s the 1.6 s delay is over, and after 5.2 s in all the countdown has run out and
  // raised the restart by itself.
  rs::Time::SetTimeScale(0.0f);
  StepSeconds(1.7);
  EXPECT_TRUE(window->restartButton->interactable());
  StepSeconds(3.5);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(reborn, 0);

  BaseReviveWindow* second = MakePercentRevive("{0}%");
  second->Show(std::make_shared<BaseWindowInfo>());
  EXPECT_EQ(second->percentText->text(), "{0}%") << "no percent without a revive info";
  // An ad closed without a reward leaves the offer open and counting. A reward reported twice
  // revives once, and it also ends the countdown: the 6 s that follow bring no further restart.
  second->RewardClosed(false);
  EXPECT_TRUE(second->IsCountingDown());
  second->RewardClosed(true);
  second->RewardClosed(true);
  StepSeconds(6.0);
  EXPECT_EQ(reborn, 1);
  EXPECT_EQ(restarts, 1);
  // The time scale is global, so it is put back for the tests that follow.
  rs::Time::SetTimeScale(1.0f);
  BaseReviveWindow::OnRestart.RemoveListener(r1);
  BaseReviveWindow::OnReborn.RemoveListener(r2);
}

}  // namespace
}  // namespace roadsquad::test
