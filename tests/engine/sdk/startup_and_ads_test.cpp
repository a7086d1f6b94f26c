/*
 * Drives PublisherSdk's static calls through start-up, interstitial and rewarded ads, the banner,
 * the rate popup and consent. A typical test writes JSON settings, starts the SDK, steps simulated
 * time and then compares callback results, state queries and logged events. Settings files are
 * written before the call that is to use them, and presenters are installed before the ad or popup
 * they are to show. Both suite names are aliases of one fixture, so they share its set-up and
 * helpers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

using SdkStartupTest = testing::SdkTestWorld;
using SdkAdsTest = testing::SdkTestWorld;

TEST_F(SdkStartupTest, CompletesAfterTheDelayInUnscaledTimeAndReportsInOrder) {
  WriteContentFile("sdk_settings.json", R"({"startupDelaySeconds": 0.5})");
  std::vector<std::string> order;
  PublisherSdk::OnInitialized.AddListener([&] { order.push_back("initialized"); });
  PublisherSdk::OnAnalyticsReady.AddListener([&] { order.push_back("analytics"); });
  SdkConfig config;
  // This callback travels in the config instead of being added as a listener, and it is expected
  // last, after both listeners.
  config.remoteConfigUpdated = [&] { order.push_back("remote"); };
  Time::SetTimeScale(0);  // a paused game does not hold the SDK back

  PublisherSdk::Start(config);
  // Stops 0.1 s short of the 0.5 s delay, so nothing may have been reported yet.
  StepSeconds(0.4);
  EXPECT_FALSE(PublisherSdk::IsInitialized());
  EXPECT_FALSE(PublisherSdk::IsAnalyticsReady());
  EXPECT_TRUE(order.empty());

  // The total is now 0.6 s, past the delay. Comparing the whole vector checks the order and also
  // that each callback ran exactly once.
  StepSeconds(0.2);
  EXPECT_TRUE(PublisherSdk::IsInitialized());
  EXPECT_TRUE(PublisherSdk::IsAnalyticsReady());
  EXPECT_EQ(order, (std::vector<std::string>{"initialized", "analytics", "remote"}));
}

TEST_F(SdkStartupTest, AnEngineResetForgetsTheSdk) {
  StartSdk();
  // The SDK is reached through static calls, so its state would otherwise outlive the run that
  // started it. The reset has to clear the started flag and the version as well as the initialized
  // flag.
  Engine::Reset();
  EXPECT_FALSE(PublisherSdk::IsStarted());
  EXPECT_FALSE(PublisherSdk::IsInitialized());
  EXPECT_EQ(PublisherSdk::RemoteConfigVersion(), 0u);
}

TEST_F(SdkStartupTest, StartingTwiceIsIgnored) {
  StartSdk();
  const uint64_t version = PublisherSdk::RemoteConfigVersion();
  PublisherSdk::Start({});
  EXPECT_TRUE(PublisherSdk::IsInitialized());
  // An unchanged version shows that the second Start did not go through the remote config step
  // again.
  EXPECT_EQ(PublisherSdk::RemoteConfigVersion(), version);
  EXPECT_GE(CountLog(LogLevel::Warning), 1);
}

// Records what the presenter was shown.
struct RecordingPresenter : AdPresenter {
  // Not owned. The SDK takes ownership of the presenter, while the vector stays a local of the
  // test and must outlive the calls made here.
  std::vector<std::string>* calls;
  explicit RecordingPresenter(std::vector<std::string>* c) : calls(c) {}
  void Open(const AdView& ad) override { calls->push_back("open " + ad.place); }
  void Update(const AdView& ad) override { lastRemaining = ad.remainingSeconds; }
  void Close(const AdView& ad) override { calls->push_back("close " + ad.place); }
  // Starts at a value outside any countdown, so a presenter that was never updated cannot pass the
  // check on the time left.
  float lastRemaining = -1;
};

TEST_F(SdkAdsTest, NoAdsBeforeStartUpCompletes) {
  WriteContentFile("sdk_settings.json", R"({"startupDelaySeconds": 1})");
  // With a delay of 1 s and no frames stepped, the SDK is started but not yet initialized, which
  // is the state under test.
  PublisherSdk::Start({});
  EXPECT_FALSE(PublisherSdk::IsInterstitialAvailable("p"));
  EXPECT_FALSE(PublisherSdk::IsRewardedAvailable("p"));
  // An empty optional means the callback has not run. Comparing it with false fails while it is
  // empty, so the check below proves that a refused ad still answers, and does so before any frame
  // is stepped.
  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("p", [&](bool success) { outcome = success; });
  EXPECT_EQ(outcome, false);
}

TEST_F(SdkAdsTest, WithoutAdsJsonEveryAdIsAvailableAndRewardedPays) {
  StartSdk();
  EXPECT_TRUE(PublisherSdk::IsInterstitialAvailable("ad_interstitial_lose"));
  EXPECT_TRUE(PublisherSdk::IsRewardedAvailable("ad_rewarded_revive_player"));
  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [&](bool success) { outcome = success; });
  StepSeconds(3.1);
  EXPECT_EQ(outcome, true);
  const auto rewarded = EventsNamed("rewarded");
  ASSERT_EQ(rewarded.size(), 1u);
  EXPECT_EQ(rewarded[0]["place"], "ad_rewarded_revive_player");
  EXPECT_EQ(rewarded[0]["success"], true);
}

// The rush-mode offer sets the time scale to 0 and then asks for an ad: the ad must still end.
TEST_F(SdkAdsTest, AnAdEndsAfterItsDurationWhileTheTimeScaleIsZero) {
  WriteUserFile("ads.json", R"({"durationSeconds": 1.0})");
  StartSdk();
  Time::SetTimeScale(0);
  std::vector<std::string> calls;
  auto presenter = std::make_unique<RecordingPresenter>(&calls);
  // Taken before the move, because the unique_ptr is empty afterwards. It is usable only while the
  // SDK keeps this presenter.
  RecordingPresenter* view = presenter.get();
  PublisherSdk::SetAdPresenter(std::move(presenter));

  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("ad_rewarded_resources", [&](bool success) { outcome = success; });
  ASSERT_TRUE(PublisherSdk::IsAdShowing());
  // Of the 1.0 s duration, 0.9 s has passed, so the last update should have shown about 0.1 s
  // left.
  StepSeconds(0.9);
  EXPECT_FALSE(outcome.has_value());
  EXPECT_NEAR(view->lastRemaining, 0.1f, 0.02f);
  StepSeconds(0.1);
  // One frame beyond 0.9 + 0.1 s, so the end does not hinge on the frame times adding up to
  // exactly 1.0.
  StepFrame();
  EXPECT_EQ(outcome, true);
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(calls, (std::vector<std::string>{"open ad_rewarded_resources",
                                             "close ad_rewarded_resources"}));

  bool interstitialClosed = false;
  EXPECT_TRUE(PublisherSdk::ShowInterstitial("ad_interstitial_teleport",
                                             [&] { interstitialClosed = true; }));
  // durationSeconds covers interstitials too: 1.1 s outlasts the same 1.0 s.
  StepSeconds(1.1);
  EXPECT_TRUE(interstitialClosed);
  EXPECT_EQ(EventsNamed("interstitial").size(), 1u);
}

TEST_F(SdkAdsTest, AdsJsonDecidesAvailabilityAndOutcome) {
  struct Case {
    const char* adsJson;
    bool interstitial;
    bool rewarded;
    bool rewardPays;  // outcome of a rewarded ad watched to its end (or refused)
  };
  // The rows show how the keys combine. "available" sets both kinds, but a key for one kind wins
  // over it: with "available" false and "rewardedAvailable" true, only the interstitial is
  // refused. "rewardedSucceeds" leaves the ad available and changes just its outcome.
  const Case cases[] = {
      {R"({})", true, true, true},
      {R"({"available": false})", false, false, false},
      {R"({"rewardedAvailable": false})", true, false, false},
      {R"({"interstitialAvailable": false})", false, true, true},
      {R"({"available": false, "rewardedAvailable": true})", false, true, true},
      {R"({"rewardedSucceeds": false})", true, true, false},
      {R"({"unavailablePlaces": ["place"]})", false, false, false},
      {R"({"available": "yes"})", true, true, true},  // wrong type: default kept
      {R"({"available": false,)", true, true, true},  // broken file: ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adsJson);
    // A start on a running SDK is ignored, so each row needs a reset first to get a start of its
    // own.
    Engine::Reset();
    WriteUserFile("ads.json", c.adsJson);
    StartSdk();
    EXPECT_EQ(PublisherSdk::IsInterstitialAvailable("place"), c.interstitial);
    EXPECT_EQ(PublisherSdk::IsRewardedAvailable("place"), c.rewarded);
    EXPECT_EQ(PublisherSdk::ShowInterstitial("place"), c.interstitial);
    // Lets the interstitial run out. While it is showing, the rewarded ad below would be refused
    // and every row with an interstitial would report false.
    StepSeconds(2.1);
    std::optional<bool> outcome;
    PublisherSdk::ShowRewarded("place", [&](bool success) { outcome = success; });
    StepSeconds(3.1);
    // A false here has two sources: the ad was refused, as with "available" false, or it ran to
    // its end and the settings denied the reward.
    EXPECT_EQ(outcome, c.rewardPays);
  }
}

TEST_F(SdkAdsTest, ClosingARewardedAdEarlyPaysNothing) {
  StartSdk();
  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [&](bool success) { outcome = success; });
  StepSeconds(1);
  PublisherSdk::CloseAd();
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(EventsNamed("rewarded").at(0)["success"], false);
  // Must leave the event count at one, so a repeated close cannot report the same ad twice.
  PublisherSdk::CloseAd();  // nothing left to close
  EXPECT_EQ(EventsNamed("rewarded").size(), 1u);
}

TEST_F(SdkAdsTest, OneAdAtATime) {
  StartSdk();
  EXPECT_TRUE(PublisherSdk::ShowInterstitial("first"));
  EXPECT_FALSE(PublisherSdk::ShowInterstitial("second"));
  std::optional<bool> outcome;
  // A refusal reaches the caller as a return value for interstitials and as a false outcome for
  // rewarded ads. Neither refusal disturbs the first ad, which still runs to its end below.
  PublisherSdk::ShowRewarded("third", [&](bool success) { outcome = success; });
  EXPECT_EQ(outcome, false);
  StepSeconds(2.1);
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
}

// A rewarded callback that asks for the next ad gets it: the finished ad is gone by then.
TEST_F(SdkAdsTest, ACallbackMayAskForTheNextAd) {
  WriteUserFile("ads.json", R"({"durationSeconds": 0.5})");
  StartSdk();
  std::vector<bool> outcomes;
  PublisherSdk::ShowRewarded("a", [&](bool first) {
    outcomes.push_back(first);
    PublisherSdk::ShowRewarded("b", [&](bool second) { outcomes.push_back(second); });
  });
  // Two ads of 0.5 s back to back need 1.0 s, so 1.2 s covers both. Had the second been refused,
  // the result would be true, false.
  StepSeconds(1.2);
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
}

TEST_F(SdkAdsTest, BannerFollowsShowAndHide) {
  StartSdk();
  EXPECT_FALSE(PublisherSdk::IsBannerVisible());
  PublisherSdk::ShowBanner();
  EXPECT_TRUE(PublisherSdk::IsBannerVisible());
  PublisherSdk::HideBanner();
  EXPECT_FALSE(PublisherSdk::IsBannerVisible());
}

// Answers from inside Open, so the popup is already settled when ShowRatePopup returns and the
// test has no need to step frames.
struct AnsweringRatePresenter : RatePopupPresenter {
  RatePopupAnswer answer;
  bool closed = false;
  explicit AnsweringRatePresenter(RatePopupAnswer a) : answer(a) {}
  void Open() override { PublisherSdk::AnswerRatePopup(answer); }
  void Close() override { closed = true; }
};

TEST_F(SdkAdsTest, RatePopupOpensTheStorePageOnlyWhenRated) {
  WriteUserFile("sdk_settings.json", R"({"storeUrl": "https://store.example/apps/roadsquad"})");
  std::vector<std::string> opened;
  // Called once per run, since the opener and presenter are set again after the reset. A null
  // presenter is not installed, which gives the headless case.
  auto install = [&](std::unique_ptr<RatePopupPresenter> presenter) {
    PublisherSdk::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    if (presenter) PublisherSdk::SetRatePopupPresenter(std::move(presenter));
  };

  install(nullptr);
  PublisherSdk::ShowRatePopup();  // headless: "later"
  EXPECT_FALSE(PublisherSdk::IsRatePopupOpen());
  EXPECT_TRUE(opened.empty());

  // The popup shows once per run, so without this reset the second request would be ignored. The
  // logged events are kept, which is why two are expected at the end.
  PublisherSdk::Reset();  // the next run
  install(std::make_unique<AnsweringRatePresenter>(RatePopupAnswer::Rate));
  PublisherSdk::ShowRatePopup();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/apps/roadsquad"}));
  EXPECT_EQ(EventsNamed("rate_popup").size(), 2u);
}

// The game asks whenever its scene starts; the player sees the popup once per run.
TEST_F(SdkAdsTest, RatePopupShowsOncePerRun) {
  int opens = 0;
  // Does not answer by itself, so the popup stays open until the test answers it.
  struct CountingPresenter : RatePopupPresenter {
    int* opens;
    explicit CountingPresenter(int* o) : opens(o) {}
    void Open() override { ++*opens; }
    void Close() override {}
  };
  PublisherSdk::SetRatePopupPresenter(std::make_unique<CountingPresenter>(&opens));
  PublisherSdk::ShowRatePopup();
  EXPECT_TRUE(PublisherSdk::IsRatePopupOpen());
  PublisherSdk::AnswerRatePopup(RatePopupAnswer::Later);
  EXPECT_FALSE(PublisherSdk::IsRatePopupOpen());
  PublisherSdk::ShowRatePopup();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(EventsNamed("rate_popup").size(), 1u);
}

TEST_F(SdkAdsTest, ConsentRevocationIsRecorded) {
  EXPECT_FALSE(PublisherSdk::IsConsentRevoked());
  // Nothing here starts the SDK first: revoking consent works, and is logged, without a start.
  PublisherSdk::RevokeConsent();
  EXPECT_TRUE(PublisherSdk::IsConsentRevoked());
  EXPECT_EQ(EventsNamed("consent_revoked").size(), 1u);
}

}  // namespace
}  // namespace rs
