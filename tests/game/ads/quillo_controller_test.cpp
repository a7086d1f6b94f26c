/*
 * Drives QuilloController's static calls in the SDK test world and reads the effects back from the
 * SDK's state, the analytics lines and the preference store. Tests that depend on ad settings
 * write ads.json before StartSdk, then open the ads gate through ShowRateUsPopup where an
 * interstitial or banner has to appear. Rewarded ads finish only as stepped time passes, so their
 * tests show an ad, step the world and then look at who was called. Restart reopens the store in
 * the middle of a test, which separates what was saved from what was merely held in memory.
 */
#include "game/ads/quillo_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/analytic_keys.h"
#include "game/ads/player_die_payload.h"
#include "game/persistence/remote/quillo_app.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace roadsquad {
namespace {

class QuilloControllerTest : public rs::testing::SdkTestWorld {
 protected:
  // OnRewardClose is static and shared by the whole process, so each test begins by emptying it
  // and by switching debug ads on, whatever ran before.
  void SetUp() override {
    SdkTestWorld::SetUp();
    QuilloController::OnRewardClose.Clear();
    QuilloController::SetIsAdsEnabledInDebug(true);
  }
  // Listeners hold references to locals of a test body that has already ended by now, so the event
  // is emptied before the base world is torn down.
  void TearDown() override {
    QuilloController::OnRewardClose.Clear();
    SdkTestWorld::TearDown();
  }
  // The next run of the game: the preference store is opened again from the file.
  static void Restart() { rs::PreferenceStore::ResetInstanceForTests(); }
};

// The first launch shows no interstitial until the game scene has asked for the rate-us popup;
// from then on, and after restarts, interstitials are requested.
TEST_F(QuilloControllerTest, InterstitialsWaitForTheFirstRateUsRequest) {
  StartSdk();
  EXPECT_FALSE(QuilloController::IsAdsAvailable());
  EXPECT_FALSE(QuilloController::IsInterstitialAvailable(QuilloApp::AD_INTERSTITIAL_LOSE));
  // Showing is tried although the query said no: the gate has to hold inside ShowInterstitial too,
  // for callers that never ask first.
  QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_LOSE);
  EXPECT_FALSE(rs::PublisherSdk::IsAdShowing());
  QuilloController::ShowBanner();
  EXPECT_FALSE(rs::PublisherSdk::IsBannerVisible());
  EXPECT_TRUE(EventsNamed("interstitial").empty());

  // The call returns true although no rate_popup line is written, so the result does not tell
  // whether a popup appeared. The request alone is what opens the ads gate.
  EXPECT_TRUE(QuilloController::ShowRateUsPopup());
  EXPECT_TRUE(EventsNamed("rate_popup").empty()) << "the SDK's rules keep it off the first session";
  Restart();
  EXPECT_TRUE(QuilloController::IsAdsAvailable());
  // The default of -1 tells a key that was never stored from a stored 0.
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt("is_ads_available", -1), 1);
  EXPECT_TRUE(QuilloController::IsInterstitialAvailable(QuilloApp::AD_INTERSTITIAL_LOSE));
  QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_LOSE);
  const auto shown = EventsNamed("interstitial");
  // This has to stop the test on a wrong count, because the next line indexes the first entry.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["place"], "ad_interstitial_lose");
}

TEST_F(QuilloControllerTest, InterstitialAvailabilityIsTheSdksOnceAdsAreAvailable) {
  WriteUserFile("ads.json", R"({"unavailablePlaces": ["ad_interstitial_gate"]})");
  StartSdk();
  // With the gate open, the only thing left to tell the two places apart is the list in ads.json.
  QuilloController::ShowRateUsPopup();
  EXPECT_FALSE(QuilloController::IsInterstitialAvailable(QuilloApp::AD_INTERSTITIAL_GATE));
  EXPECT_TRUE(QuilloController::IsInterstitialAvailable(QuilloApp::AD_INTERSTITIAL_IN_GAME_PLACE));
}

TEST_F(QuilloControllerTest, RewardedAdsAreNeverGated) {
  StartSdk();
  // The gate must still be closed here, otherwise the rewarded checks below would pass without
  // showing that they ignore it.
  ASSERT_FALSE(QuilloController::IsAdsAvailable());
  EXPECT_TRUE(QuilloController::IsRewardedAvailable(QuilloApp::AD_REWARDED_REVIVE_PLAYER));
  EXPECT_EQ(QuilloController::AvailableStringForRewarded(QuilloApp::AD_REWARDED_REVIVE_PLAYER),
            "available");
  // An empty optional means the callback never ran, which a plain bool could not tell from an
  // outcome of false.
  std::optional<bool> outcome;
  QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_REVIVE_PLAYER,
                                 [&](bool ok) { outcome = ok; });
  StepSeconds(3.1);
  EXPECT_EQ(outcome, true);
}

// The caller hears first, then every ads image widget, each with the same flag.
TEST_F(QuilloControllerTest, RewardedOutcomeGoesToTheCallerThenToEveryListener) {
  struct Widget {
    std::vector<std::string>* calls;
    std::string name;
    void Quillo_OnRewardClose(bool ok) { calls->push_back(name + (ok ? " true" : " false")); }
  };
  struct Case {
    const char* adsJson;
    bool expected;
  };
  // False is reached in two ways: an ad that does not succeed, and no ad being available at all.
  // In both the caller and the listeners must still get an answer, or a waiting screen would never
  // continue.
  for (const Case c : {Case{R"({})", true}, Case{R"({"rewardedSucceeds": false})", false},
                       Case{R"({"rewardedAvailable": false})", false}}) {
    SCOPED_TRACE(c.adsJson);
    // SetUp runs once for the whole loop, so each round resets the engine itself before StartSdk
    // is called with the new ads.json.
    rs::Engine::Reset();
    WriteUserFile("ads.json", c.adsJson);
    StartSdk();
    std::vector<std::string> calls;
    Widget first{&calls, "first"};
    Widget second{&calls, "second"};
    QuilloController::OnRewardClose.Add(&first, &Widget::Quillo_OnRewardClose);
    QuilloController::OnRewardClose.Add(&second, &Widget::Quillo_OnRewardClose);

    QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_RESOURCES, [&](bool ok) {
      calls.push_back(ok ? "caller true" : "caller false");
    });
    StepSeconds(3.1);
    const std::string flag = c.expected ? " true" : " false";
    // Comparing the whole list checks order, count and flag together. For the empty settings it is
    // "caller true", "first true", "second true".
    EXPECT_EQ(calls, (std::vector<std::string>{"caller" + flag, "first" + flag, "second" + flag}));
    // Both widgets die at the end of this round. Without this the next round's ad would call them
    // through dangling pointers.
    QuilloController::OnRewardClose.Clear();
  }
}

// A widget destroyed while the ad runs has left the event and is not called.
TEST_F(QuilloControllerTest, AListenerThatLeftDuringTheAdIsNotCalled) {
  StartSdk();
  std::vector<std::string> calls;
  const auto stays =
      QuilloController::OnRewardClose.AddListener([&](bool) { calls.push_back("stays"); });
  const auto leaves =
      QuilloController::OnRewardClose.AddListener([&](bool) { calls.push_back("leaves"); });
  // A null callback is accepted: with no caller to tell, the outcome goes to the listeners alone.
  QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_RESOURCES, nullptr);
  // One second in, the ad is still running, so the removal falls between the show and the outcome,
  // which arrives within the remaining 2.1 seconds.
  StepSeconds(1);
  QuilloController::OnRewardClose.RemoveListener(leaves);
  StepSeconds(2.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));
  QuilloController::OnRewardClose.RemoveListener(stays);
}

// Level starts are sent once per level played: not again when the same level is created anew
// (restart, checkpoint resume), again after it was completed or on request.
TEST_F(QuilloControllerTest, TrackLevelStartedSendsEachStartedLevelOnce) {
  struct Step {
    enum { Start, Complete, Restart } what;
    int level;
    bool canResend;
    bool sent;  // whether this step adds a level_started line
  };
  // Only the last started level is remembered, so starting 4, 5 and 4 again sends three lines. The
  // start after Restart sends nothing, because that level was read back from the store. The table
  // adds five level_started lines in all.
  const Step steps[] = {
      {Step::Start, 4, false, true},    {Step::Start, 4, false, false},
      {Step::Restart, 0, false, false}, {Step::Start, 4, false, false},
      {Step::Start, 4, true, true},     {Step::Complete, 4, false, false},
      {Step::Start, 4, false, true},    {Step::Start, 5, false, true},
      {Step::Start, 4, false, true},
  };
  size_t expectedLines = 0;
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    switch (step.what) {
      case Step::Start:
        QuilloController::TrackLevelStarted(step.level, step.canResend, "tag");
        break;
      case Step::Complete:
        QuilloController::TrackLevelCompleted(step.level, "level_4", 42);
        break;
      case Step::Restart:
        Restart();
        break;
    }
    expectedLines += step.sent ? 1 : 0;
    const auto started = EventsNamed("level_started");
    ASSERT_EQ(started.size(), expectedLines);
    if (step.sent) {
      EXPECT_EQ(started.back()["level"], step.level);
      EXPECT_EQ(started.back()["tag"], "tag");
    }
    if (step.what == Step::Start) {
      // This holds for starts that send nothing as well: the remembered level does not depend on a
      // line being written.
      EXPECT_EQ(QuilloController::LastStartedLevel(), std::to_string(step.level));
    }
    if (step.what == Step::Complete) {
      // Completing a level forgets it, which is why the next start of level 4 in the table is sent
      // without canResend.
      EXPECT_EQ(QuilloController::LastStartedLevel(), "");
    }
  }
  EXPECT_EQ(rs::PreferenceStore::Instance().GetString("last_started_level"), "4");
  const auto completed = EventsNamed("level_completed");
  ASSERT_EQ(completed.size(), 1u);
  // The sequence number is 3 because two level_started lines came before it: the first start and
  // the one forced by canResend. The restart between those two did not set the numbering back.
  EXPECT_EQ(completed[0], (nlohmann::json{{"seq", 3},
                                          {"event", "level_completed"},
                                          {"level", 4},
                                          {"tag", "level_4"},
                                          {"score", 42}}));
}

TEST_F(QuilloControllerTest, PlayerDiePayloadIsTheRecordText) {
  struct Case {
    rs::Vector2 position;
    const char* levelKey;
    const char* text;
  };
  const Case cases[] = {
      {{12.5f, -3.25f}, "level_3", R"({"position":{"x":12.5,"y":-3.25},"levelKey":"level_3"})"},
      {{0.0f, 150.0f}, "level_10", R"({"position":{"x":0,"y":150},"levelKey":"level_10"})"},
      {{1e-05f, 0.1f}, "level_1", R"({"position":{"x":1E-05,"y":0.1},"levelKey":"level_1"})"},
      {{-0.0001f, 1e10f},
       "a\"b\\c",
       R"({"position":{"x":-0.0001,"y":1E+10},"levelKey":"a\"b\\c"})"},
      {{1, 2}, "caf\xc3\xa9\n\x01", R"({"position":{"x":1,"y":2},"levelKey":"caf\u00e9\n\u0001"})"},
      {{1, 2}, "\xf0\x9f\x98\x80", R"({"position":{"x":1,"y":2},"levelKey":"\ud83d\ude00"})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlayerDiePayload(c.position, c.levelKey), c.text) << c.levelKey;
}

TEST_F(QuilloControllerTest, PlayerDieIsACustomEventCarryingThePayload) {
  QuilloController::TrackEvent(AnalyticKeys::PLAYER_DIE, 0, 0,
                               PlayerDiePayload({12.5f, -3.25f}, "level_3"), "");
  const auto custom = EventsNamed("custom");
  ASSERT_EQ(custom.size(), 1u);
  // The payload travels in str1 as a string holding JSON, not as a nested object. The whole line
  // is compared, so an added or missing field fails too.
  EXPECT_EQ(custom[0],
            (nlohmann::json{{"seq", 1},
                            {"event", "custom"},
                            {"name", "player_die"},
                            {"int1", 0},
                            {"int2", 0},
                            {"str1", R"({"position":{"x":12.5,"y":-3.25},"levelKey":"level_3"})"},
                            {"str2", ""}}));
}

TEST_F(QuilloControllerTest, LocalizedStringsTurnBackslashNIntoLineBreaks) {
  // JSON decoding comes first and turns each doubled backslash into one, so the controller sees a
  // backslash followed by n. The "path" text decodes to two backslashes and an n: the first
  // backslash stays and the second forms the line break.
  WriteContentFile(
      "localization/en.json",
      R"({"rate_text": "Like it?\\nRate us!", "greeting": "Hi {0}\\n{1}", "path": "a\\\\nb"})");
  EXPECT_EQ(QuilloController::GetLocalizedString("rate_text"), "Like it?\nRate us!");
  // A placeholder without an argument stays in the text as it is.
  EXPECT_EQ(QuilloController::GetLocalizedString("greeting", "Ann"), "Hi Ann\n{1}");
  EXPECT_EQ(QuilloController::GetLocalizedString("greeting", "Ann", "Bo"), "Hi Ann\nBo");
  EXPECT_EQ(QuilloController::GetLocalizedString("path"), "a\\\nb");  // pairs read left to right
  // An unknown key comes back as its own text, and the line break conversion is applied to that as
  // well.
  EXPECT_EQ(QuilloController::GetLocalizedString("missing\\nkey"), "missing\nkey");
}

TEST_F(QuilloControllerTest, TurningAdsOffInDebugHidesTheBanner) {
  StartSdk();
  // The banner is behind the same gate as interstitials, so without this request there would be
  // nothing to hide.
  QuilloController::ShowRateUsPopup();
  QuilloController::ShowBanner();
  ASSERT_TRUE(rs::PublisherSdk::IsBannerVisible());
  QuilloController::SetIsAdsEnabledInDebug(false);
  EXPECT_FALSE(QuilloController::IsAdsEnabledInDebug());
  EXPECT_FALSE(rs::PublisherSdk::IsBannerVisible());
}

TEST_F(QuilloControllerTest, ChunkAndOfferEventsAreForwarded) {
  QuilloController::TrackChunkStarted("check_point_0", 1);
  QuilloController::TrackChunkCompleted();
  QuilloController::TrackChunkFailed();
  QuilloController::TrackRewardedOffer("ad_rewarded_upgrade_rocket_bomber");
  QuilloController::TrackTutorialStep("tutorial_name", "start_loading");
  QuilloController::RevokeGdprConsent();
  std::vector<std::string> events;
  for (const auto& line : AnalyticsLines()) events.push_back(line["event"]);
  EXPECT_EQ(events,
            (std::vector<std::string>{"chunk_started", "chunk_completed", "chunk_failed",
                                      "rewarded_offer", "tutorial_step", "consent_revoked"}));
  // Index 1 is the chunk_completed line, which was tracked without any data.
  EXPECT_TRUE(AnalyticsLines()[1]["data"].is_null());
  EXPECT_TRUE(rs::PublisherSdk::IsConsentRevoked());
}

}  // namespace
}  // namespace roadsquad
