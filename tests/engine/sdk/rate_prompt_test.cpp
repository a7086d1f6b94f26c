// The stand-in's rate popup follows rules a player would accept: never in the first session,
// only after a few completed levels, at most once in so many days, never over a window or an
// ad (a request waits for the screen to clear, a while). Thresholds come from ads.json; the
// counts survive restarts in sdk_state.json.
#include <gtest/gtest.h>

#include "engine/sdk/sdk.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

// Drives PublisherSdk through simulated runs of the game and counts the popups it writes as
// rate_popup lines to the analytics file. Tests that need settings write them before NextSession,
// which restarts the SDK over the same user folder, so counts saved by one run reach the next. The
// clock and the covered flag are fixture fields read through callbacks, so a test can change them
// between any two calls.
constexpr int64_t DAY = 86400;

class RatePromptTest : public testing::SdkTestWorld {
 protected:
  // The next run of the game with the same user folder.
  void NextSession() {
    PublisherSdk::Reset();
    // StartSdk rewrites only sdk_settings.json in the content folder; ads.json and sdk_state.json
    // in the user folder stay, which makes this a later run and not a fresh install.
    StartSdk();
    PublisherSdk::SetWallClock([this] { return now; });
    PublisherSdk::SetScreenCoveredQuery([this] { return covered; });
  }
  void CompleteLevels(int count) {
    // Level numbers start at 1 on each call, so calling this twice with 1 reports level 1 twice;
    // the tests rely on both counting.
    for (int i = 0; i < count; ++i) PublisherSdk::TrackLevelCompleted(i + 1, "level", 10);
  }
  // Counts over all runs of the test, so an unchanged number after a request means that request
  // showed nothing.
  size_t Popups() const { return EventsNamed("rate_popup").size(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
  }

  int64_t now = 1'800'000'000;
  bool covered = false;
};

TEST_F(RatePromptTest, NeverInTheFirstSessionNorBeforeEnoughLevels) {
  NextSession();
  CompleteLevels(5);
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 0u) << "first session";

  NextSession();
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 1u) << "second session, five levels done";
  EXPECT_EQ(PublisherSdk::Usage().sessions, 2);
  EXPECT_EQ(PublisherSdk::Usage().completedLevels, 5);
}

TEST_F(RatePromptTest, WaitsForLevelsAndForDaysBetweenPopups) {
  WriteUserFile("ads.json",
                R"({"ratePromptMinSessions": 1, "ratePromptMinCompletedLevels": 2,
                    "ratePromptMinDaysBetween": 3})");
  NextSession();
  CompleteLevels(1);
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 0u) << "one level of two";
  CompleteLevels(1);
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 1u);
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 1u) << "once per run";

  // Day 2 falls short of the 3 days set above; the second step reaches day 4.
  now += 2 * DAY;
  NextSession();
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 1u) << "two days later";
  now += 2 * DAY;
  NextSession();
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 2u) << "four days after the first";
}

TEST_F(RatePromptTest, ACoveredScreenDelaysThePopupAndALongCoverDropsIt) {
  WriteUserFile("ads.json",
                R"({"ratePromptMinSessions": 1, "ratePromptMinCompletedLevels": 0,
                    "ratePromptWaitSeconds": 1})");
  NextSession();
  covered = true;
  PublisherSdk::RequestRatePopup();
  EXPECT_TRUE(PublisherSdk::IsRatePopupPending());
  // These 30 frames must fit inside the one-second wait and the 90 below must outlast it, so both
  // depend on the test world's frame step.
  Frames(30);
  EXPECT_EQ(Popups(), 0u) << "not over a window";
  covered = false;
  Frames(2);
  EXPECT_EQ(Popups(), 1u) << "as soon as the screen is clear";

  now += 10 * DAY;
  NextSession();
  covered = true;
  PublisherSdk::RequestRatePopup();
  Frames(90);
  EXPECT_FALSE(PublisherSdk::IsRatePopupPending()) << "dropped after its wait";
  // Clearing the screen must not revive a dropped request.
  covered = false;
  Frames(2);
  EXPECT_EQ(Popups(), 1u);
}

TEST_F(RatePromptTest, NotOverAnAd) {
  WriteUserFile("ads.json", R"({"ratePromptMinSessions": 1, "ratePromptMinCompletedLevels": 0})");
  NextSession();
  // Without an ad showing, the zero below would prove nothing.
  ASSERT_TRUE(PublisherSdk::ShowInterstitial("place"));
  PublisherSdk::RequestRatePopup();
  EXPECT_EQ(Popups(), 0u);
  PublisherSdk::CloseAd();
  Frames(2);
  EXPECT_EQ(Popups(), 1u);
}

TEST_F(RatePromptTest, ADamagedStateFileCountsAsAFreshInstallAndBadSettingsKeepDefaults) {
  // Neither a string nor a negative number is accepted as a count: both start from zero, and this
  // run makes sessions 1.
  WriteUserFile("sdk_state.json", R"({"sessions": "lots", "completedLevels": -4})");
  // The string leaves the default of 2, while the number out of range is cut to 3650 days.
  WriteUserFile("ads.json", R"({"ratePromptMinSessions": "two", "ratePromptMinDaysBetween": 1e9})");
  NextSession();
  EXPECT_EQ(PublisherSdk::Usage().sessions, 1);
  EXPECT_EQ(PublisherSdk::Usage().completedLevels, 0);
  EXPECT_EQ(PublisherSdk::Ads().ratePrompt.minSessions, 2);
  EXPECT_FLOAT_EQ(PublisherSdk::Ads().ratePrompt.minDaysBetween, 3650.0f);
  const auto stored = nlohmann::json::parse(ReadFile(userDir / "sdk_state.json"));
  EXPECT_EQ(stored["sessions"], 1);
}

}  // namespace
}  // namespace rs
