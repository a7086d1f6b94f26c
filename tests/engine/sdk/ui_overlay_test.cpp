// The SDK's windowed presenters: the ad overlay (countdown, close button, touch blocker) and
// the rate popup, pressed through the input module's injected fingers exactly as a player
// would, and the URL opener that only lets web addresses through.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/sdk/sdl_url_opener.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "engine/sdk/ui_rate_popup_presenter.h"
#include "engine/sdk/windowed_sdk_presenters.h"
#include "engine/ui/ui.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

// The texts that the assertions compare against. The {0} in the countdown is replaced by the
// seconds left.
constexpr const char* kTexts = R"({
  "sdk_ad_title": "Ad",
  "sdk_ad_rewarded_title": "Rewarded ad",
  "sdk_ad_countdown": "Ends in {0}",
  "sdk_ad_reward_lost": "Close now and the reward is lost",
  "sdk_rate_title": "Enjoying it?",
  "sdk_rate_text": "Rate us",
  "sdk_rate_button": "Rate",
  "sdk_later_button": "Later"
})";

// Adds a small portrait screen, texts, settings and ad durations to the SDK world, with helpers
// that turn a UI object into a screen position and tap there. A test that needs other files
// overwrites them before it calls StartWithPresenters.
class UiOverlayTest : public testing::SdkTestWorld {
 protected:
  void SetUp() override {
    SdkTestWorld::SetUp();
    // The window's default portrait size: the overlay is laid out for 1080 x 1920 and scaled.
    Screen::SetSize(540, 960);
    // Kept equal to the Screen size above. At 540 x 960 the scale against the reference layout is
    // 0.5, so 120 reference units cover 60 pixels.
    Engine::RequireSystem<RenderSystem>().SetHeadlessScreenSize({540, 960});
    EventSystem::SetPointerSource(nullptr);  // the input module's fingers
    WriteContentFile("localization/en.json", kTexts);
    WriteUserFile("sdk_settings.json",
                  R"({"language": "en", "storeUrl": "https://store.example/roadsquad"})");
    // The durations differ by kind, 2 s and 3 s, and the time steps in the tests below are chosen
    // around them.
    WriteUserFile("ads.json",
                  R"({"interstitialDurationSeconds": 2, "rewardedDurationSeconds": 3})");
  }

  // Installs the windowed presenters (kept here to look at) and starts the SDK.
  void StartWithPresenters() {
    // The raw pointer is read before the move hands ownership to the SDK. The same goes for the
    // rate presenter, and both pointers are good only while the SDK holds these objects.
    auto ad = std::make_unique<UiAdPresenter>();
    adPresenter = ad.get();
    PublisherSdk::SetAdPresenter(std::move(ad));
    auto rate = std::make_unique<UiRatePopupPresenter>();
    ratePresenter = rate.get();
    PublisherSdk::SetRatePopupPresenter(std::move(rate));
    // Records the address where a real opener would launch a browser, so a test can check what
    // would have been opened.
    PublisherSdk::SetUrlOpener([this](const std::string& url) { openedUrls.push_back(url); });
    StartSdk();
  }

  // Where a UI object's centre is on screen (overlay canvases: world units are pixels).
  static Vector2 ScreenCentre(const Component* part) {
    // Corners 0 and 2 are diagonal, so their average is the centre: (0, 0) and (540, 960) give
    // (270, 480). The cast result is used unchecked, so the part must sit on an object with a
    // RectTransform.
    auto* rect = dynamic_cast<RectTransform*>(part->gameObject()->transform());
    const auto corners = rect->GetWorldCorners();
    return RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
  }
  // Spans the rectangle between the lower left and upper right corners, which describes the part
  // exactly as long as it is not rotated.
  static Rect ScreenRect(const Component* part) {
    auto* rect = dynamic_cast<RectTransform*>(part->gameObject()->transform());
    const auto corners = rect->GetWorldCorners();
    return Rect::MinMax(RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]),
                        RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]));
  }

  // A finger goes down in one frame and up in the next.
  void Tap(Vector2 position) {
    // The press gets a frame of its own so that the UI sees it before the release. A tap therefore
    // also moves time on by two frames, which count towards the duration of a running ad.
    Input::InjectPointerDown(1, position);
    StepFrame();
    Input::InjectPointerUp(1, position);
    StepFrame();
  }

  // Returns a marker holding the path when the overlay, the object or its Text is absent. A failed
  // comparison then names what was not found, and a test can assert absence by expecting the
  // marker.
  static std::string TextAt(GameObject* overlay, const char* path) {
    Transform* found = overlay ? overlay->transform()->Find(path) : nullptr;
    Text* text = found ? found->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<missing " + std::string(path) + ">";
  }

  // A game screen under the overlay: a full-screen button on a canvas of its own.
  Button* GameButtonUnderneath(int sortingOrder) {
    RectTransform* root = RectTransform::Create("GameCanvas");
    auto* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // The canvas needs a raycaster for touches to find the button at all.
    root->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* rect = RectTransform::Create("PlayButton", root);
    rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->gameObject()->AddComponent<UiImage>();
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++gameClicks; });
    // Gives the game scene its event system, so the button can be clicked before any overlay
    // exists.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return button;
  }

  UiAdPresenter* adPresenter = nullptr;
  UiRatePopupPresenter* ratePresenter = nullptr;
  std::vector<std::string> openedUrls;
  // Counts the clicks that got through to the game's button. A touch stopped by an overlay leaves
  // it unchanged.
  int gameClicks = 0;
};

TEST_F(UiOverlayTest, AnInterstitialCoversTheScreenCountsDownAndGoesWhenItEnds) {
  StartWithPresenters();
  Time::SetTimeScale(0);  // the game pauses under an ad; the countdown does not
  // A counter and not a flag, so that a callback run twice for one ad would be noticed.
  int closed = 0;
  ASSERT_TRUE(PublisherSdk::ShowInterstitial("ad_interstitial_lose", [&] { ++closed; }));
  StepFrame();

  GameObject* overlay = adPresenter->overlay();
  ASSERT_NE(overlay, nullptr);
  auto* canvas = overlay->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Reads as null once the canvas is destroyed, so it can be checked after the ad ends, when the
  // raw pointer may no longer be used.
  const Ref<Canvas> canvasRef(canvas);
  EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
  // Strictly above each other root canvas, since an equal order would not settle which one is on
  // top. Nested canvases are left out.
  for (const Canvas* other : Canvas::ActiveCanvases()) {
    if (other != canvas && other->isRootCanvas()) {
      EXPECT_LT(other->sortingOrder(), canvas->sortingOrder());
    }
  }
  // The backdrop covers the whole screen.
  const Rect backdrop = ScreenRect(overlay->transform()->Find("Backdrop"));
  EXPECT_NEAR(backdrop.width, 540, 0.5f);
  EXPECT_NEAR(backdrop.height, 960, 0.5f);
  EXPECT_EQ(TextAt(overlay, "SafeArea/Panel/Title"), "Ad");
  // One frame has passed, so slightly less than 2 s remain and the text still says 2: part seconds
  // are rounded up. Further down, more than 1 s has gone, and the remainder of under 1 s reads as
  // 1.
  EXPECT_EQ(adPresenter->countdownText()->text(), "Ends in 2");
  // The warning belongs to rewarded ads, so for an interstitial the object must not exist.
  EXPECT_EQ(TextAt(overlay, "SafeArea/RewardWarning"), "<missing SafeArea/RewardWarning>");

  // The countdown moves every frame: the bar grows, the seconds drop when a whole one passes.
  auto* bar =
      dynamic_cast<RectTransform*>(overlay->transform()->Find("SafeArea/Panel/Progress/Fill"));
  ASSERT_NE(bar, nullptr);
  float lastWidth = bar->rect().width;
  for (int i = 0; i < 5; ++i) {
    StepFrame();
    EXPECT_GT(bar->rect().width, lastWidth);
    lastWidth = bar->rect().width;
  }
  // The frames stepped before this already used a little time, so two steps of 1.0 s are sure to
  // pass the 2 s duration.
  StepSeconds(1.0);
  EXPECT_EQ(adPresenter->countdownText()->text(), "Ends in 1");
  EXPECT_TRUE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(closed, 0);

  StepSeconds(1.0);
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(adPresenter->overlay(), nullptr);
  EXPECT_EQ(canvasRef.Get(), nullptr);  // freed, not just hidden
  // Looks for any canvas left behind at the overlay's sorting order, which could go on blocking
  // touches.
  for (const Canvas* other : Canvas::ActiveCanvases())
    EXPECT_NE(other->sortingOrder(), UiAdPresenter::SORTING_ORDER);
}

TEST_F(UiOverlayTest, AnInterstitialMayBeClosedEarlyWithItsButton) {
  StartWithPresenters();
  int closed = 0;
  PublisherSdk::ShowInterstitial("ad_interstitial_lose", [&] { ++closed; });
  // A quarter of the 2 s duration, so the ad can only have ended through the button.
  StepSeconds(0.5);
  Tap(ScreenCentre(adPresenter->closeButton()));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(adPresenter->overlay(), nullptr);
}

// One row of the parameterised test. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct RewardedCase {
  const char* name;
  bool settingsPay;         // ads.json "rewardedSucceeds"
  float tapCloseAtSeconds;  // < 0: watched to the end
  bool expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in its messages. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const RewardedCase& c, std::ostream* out) {
  *out << c.name;
}

class UiRewardedOverlayTest : public UiOverlayTest,
                              public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(UiRewardedOverlayTest, TheOutcomeFollowsTheCloseButtonAndTheSettings) {
  const RewardedCase& c = GetParam();
  // Replaces the fixture's ads.json, so it has to come before the start. The interstitial duration
  // is dropped with the old file and is not needed here.
  WriteUserFile(
      "ads.json",
      nlohmann::json{{"rewardedDurationSeconds", 3}, {"rewardedSucceeds", c.settingsPay}}.dump());
  StartWithPresenters();
  // Collects every outcome, so the comparison below demands exactly one callback as well as the
  // right value.
  std::vector<bool> outcomes;
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [&](bool ok) { outcomes.push_back(ok); });
  StepFrame();
  ASSERT_NE(adPresenter->overlay(), nullptr);
  EXPECT_EQ(TextAt(adPresenter->overlay(), "SafeArea/Panel/Title"), "Rewarded ad");
  EXPECT_EQ(TextAt(adPresenter->overlay(), "SafeArea/RewardWarning"),
            "Close now and the reward is lost");

  // Zero is a valid time and means a tap right after the first frame, hence the test for >= 0.
  // With 2.9 s, the frame already stepped and the two of the tap still fit before the 3 s end.
  if (c.tapCloseAtSeconds >= 0) {
    StepSeconds(c.tapCloseAtSeconds);
    ASSERT_TRUE(PublisherSdk::IsAdShowing());
    Tap(ScreenCentre(adPresenter->closeButton()));
  } else {
    StepSeconds(3.1);
  }
  EXPECT_EQ(outcomes, std::vector<bool>{c.expected});
  EXPECT_FALSE(PublisherSdk::IsAdShowing());
  EXPECT_EQ(adPresenter->overlay(), nullptr);
  const auto logged = EventsNamed("rewarded");
  ASSERT_EQ(logged.size(), 1u);
  // The logged event must agree with what the callback was told.
  EXPECT_EQ(logged[0]["success"], c.expected);
}

// The rows separate the two ways to go without a reward. In the second the ad is watched for 3.1 s
// and the settings deny it; in the last two the settings would pay, but the close button is tapped
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRewardedOverlayTest,
    ::testing::Values(RewardedCase{"WatchedToTheEndPays", true, -1, true},
                      RewardedCase{"WatchedButTheSettingsSayNo", false, -1, false},
                      RewardedCase{"ClosedAtOnceFails", true, 0.0f, false},
                      RewardedCase{"ClosedOneFrameBeforeTheEndFails", true, 2.9f, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiOverlayTest, TouchesBelowTheOverlayAreBlockedUntilTheAdEnds) {
  // A window canvas far above the usual HUD still sits below the ad.
  GameButtonUnderneath(1000);
  StartWithPresenters();
  // The middle of the screen. This first tap proves that touches reach the game; without it, an
  // unchanged count later on could simply mean that the taps missed.
  Tap({270, 480});
  ASSERT_EQ(gameClicks, 1);  // the game screen takes touches on its own

  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [&](bool ok) { outcome = ok; });
  StepFrame();
  // The panel, the backdrop around it, the very corners of the screen.
  for (Vector2 point : {Vector2(270, 480), Vector2(1, 1), Vector2(539, 1), Vector2(1, 959),
                        Vector2(270, 20), Vector2(20, 700)}) {
    // Six taps take twelve frames, which together stay well under the ad's 3 s, so it is still
    // showing after the loop.
    Tap(point);
    EXPECT_EQ(gameClicks, 1) << "a tap at " << point.x << "," << point.y << " went through";
  }
  EXPECT_TRUE(PublisherSdk::IsAdShowing());  // and none of them closed the ad

  // A full duration on top of the frames already spent, so the ad ends however long the taps took.
  StepSeconds(3.0);
  ASSERT_EQ(outcome, true);
  Tap({270, 480});
  EXPECT_EQ(gameClicks, 2);
}

TEST_F(UiOverlayTest, TheCloseButtonIsLargeAndInsideTheSafeArea) {
  StartWithPresenters();
  // The safe area runs from y = 30 to y = 930 on the 960 pixel screen, which is where the limit of
  // 930 plus a half pixel of tolerance comes from.
  Screen::SetSafeArea(Rect(0, 30, 540, 900));  // a notch above, a home bar below
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [](bool) {});
  StepFrame();
  Button* close = adPresenter->closeButton();
  ASSERT_NE(close, nullptr);
  auto* rect = dynamic_cast<RectTransform*>(close->gameObject()->transform());
  // Reference units: the 1080 x 1920 screen the art is laid out for.
  EXPECT_GE(rect->rect().width, 120);
  EXPECT_GE(rect->rect().height, 120);
  const Rect onScreen = ScreenRect(close);
  EXPECT_LE(onScreen.yMax(), 930.5f);
  // The button must start right of x = 405 and above y = 768. Screen y grows upwards, so a large
  // yMin means close to the top.
  EXPECT_GT(onScreen.xMin(), 540 * 0.75f);  // top right
  EXPECT_GT(onScreen.yMin(), 960 * 0.8f);

  // The safe area changes while the ad is up (the phone turns): the button follows.
  Screen::SetSafeArea(Rect(0, 0, 540, 860));
  // The top of the safe area has dropped from 930 to 860, and a single frame must be enough for
  // the button to move below it.
  StepFrame();
  EXPECT_LE(ScreenRect(close).yMax(), 860.5f);
}

TEST_F(UiOverlayTest, TheOverlaySurvivesASceneLoadWhileTheAdRuns) {
  // The scene is built empty, so anything found in it after the load was either carried over or
  // made by the SDK.
  SceneManager::RegisterScene("NextLevel", [](Scene&) {});
  StartWithPresenters();
  std::optional<bool> outcome;
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [&](bool ok) { outcome = ok; });
  StepFrame();
  SceneManager::LoadScene("NextLevel");
  StepFrames(2);  // loaded at the end of the first frame
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "NextLevel");
  ASSERT_NE(adPresenter->overlay(), nullptr);
  // The new scene has no event system of its own: the overlay's button still works.
  Tap(ScreenCentre(adPresenter->closeButton()));
  // Closing with the button ends a rewarded ad unpaid, which also shows that the callback survived
  // the scene load.
  EXPECT_EQ(outcome, false);
  EXPECT_EQ(adPresenter->overlay(), nullptr);
}

TEST_F(UiOverlayTest, WithoutTheRewardedTitleTheOverlayStillSaysAd) {
  // Leaves out sdk_ad_rewarded_title, so a rewarded ad has to fall back to the plain ad title.
  // Must be written before the start, like the other files.
  WriteContentFile("localization/en.json", R"({"sdk_ad_title": "Ad"})");
  StartWithPresenters();
  PublisherSdk::ShowRewarded("ad_rewarded_revive_player", [](bool) {});
  StepFrame();
  EXPECT_EQ(TextAt(adPresenter->overlay(), "SafeArea/Panel/Title"), "Ad");
}

// One row per button: which one to press and the addresses the opener should have received by
// then.
struct RateCase {
  const char* name;
  bool pressRate;
  std::vector<std::string> opened;
};

void PrintTo(const RateCase& c, std::ostream* out) {
  *out << c.name;
}

class UiRatePopupTest : public UiOverlayTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(UiRatePopupTest, EachButtonAnswersAndTakesThePopupDown) {
  const RateCase& c = GetParam();
  GameButtonUnderneath(0);
  StartWithPresenters();
  PublisherSdk::ShowRatePopup();
  StepFrame();
  ASSERT_TRUE(PublisherSdk::IsRatePopupOpen());
  GameObject* overlay = ratePresenter->overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(TextAt(overlay, "SafeArea/Panel/Title"), "Enjoying it?");
  EXPECT_EQ(TextAt(overlay, "SafeArea/Panel/RateButton/Label"), "Rate");
  EXPECT_EQ(TextAt(overlay, "SafeArea/Panel/LaterButton/Label"), "Later");
  for (Button* button : {ratePresenter->rateButton(), ratePresenter->laterButton()}) {
    auto* rect = dynamic_cast<RectTransform*>(button->gameObject()->transform());
    // In reference units, so at least 60 x 60 pixels on this half-size screen.
    EXPECT_GE(rect->rect().height, 120);
    EXPECT_GE(rect->rect().width, 120);
  }
  Tap({20, 20});  // the backdrop: nothing below reacts, the popup stays
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(PublisherSdk::IsRatePopupOpen());

  // The buttons belong to the overlay, which is gone once the tap is answered, so their position
  // is worked out first.
  Tap(ScreenCentre(c.pressRate ? ratePresenter->rateButton() : ratePresenter->laterButton()));
  EXPECT_FALSE(PublisherSdk::IsRatePopupOpen());
  EXPECT_EQ(openedUrls, c.opened);
  EXPECT_EQ(ratePresenter->overlay(), nullptr);
  EXPECT_EQ(EventsNamed("rate_popup").size(), 1u);
  // The same point as the blocked tap above. That it now reaches the game shows the earlier tap
  // was stopped by the popup and did not just miss the button.
  Tap({20, 20});
  EXPECT_EQ(gameClicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UiRatePopupTest,
    ::testing::Values(RateCase{"RateOpensTheStorePage", true, {"https://store.example/roadsquad"}},
                      RateCase{"LaterOpensNothing", false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SdlUrlOpener, OnlyWebAddressesAreWebUrls) {
  struct Case {
    // A std::string, because one row holds a NUL byte that a plain C string would end at. That row
    // passes its length, 24: 22 characters up to the slash, the NUL and the x.
    std::string url;
    bool web;
  };
  const std::vector<Case> cases = {
      {"https://store.example/app?id=1", true},
      {"http://store.example", true},
      {"HTTPS://Store.Example/x", true},
      {"https://user@store.example/", true},
      {"https://store.example:8443/", true},
      {"", false},
      {"store.example/app", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://store.example/", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://store.example/a b", false},
      {"https://store.example/\nhttps://evil.example", false},
      {std::string("https://store.example/\0x", 24), false},
      {"https://store.example/" + std::string(MAX_WEB_URL_LENGTH, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.web) << "\"" << c.url << "\"";
}

TEST(SdlUrlOpener, RefusedAddressesNeverReachTheSystemAndAreLogged) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  // The previous sink is kept to be put back, since the new one writes to a local vector that dies
  // with this test.
  LogSink previous =
      Log::SetSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  std::vector<std::string> handed;
  // Stands in for the system's launcher: it notes the address it was handed and reports success.
  auto system = [&](const std::string& url) {
    handed.push_back(url);
    return true;
  };
  EXPECT_FALSE(OpenWebUrl("file:///etc/passwd", system));
  EXPECT_FALSE(OpenWebUrl("https://store.example/\nfake log line", system));
  EXPECT_TRUE(OpenWebUrl("https://store.example/app", system));
  // The system failing is reported, not hidden.
  EXPECT_FALSE(OpenWebUrl("https://store.example/app", [](const std::string&) { return false; }));
  // Done before the checks, because a failing ASSERT returns early and would leave the log writing
  // to a dead vector.
  Log::SetSink(std::move(previous));

  EXPECT_EQ(handed, std::vector<std::string>{"https://store.example/app"});
  int warnings = 0;
  for (const auto& [level, text] : lines) {
    warnings += level == LogLevel::Warning;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "a refused address broke the log line";
  }
  // One for the file address, one for the address with a line break and one for the launcher that
  // failed. The successful open adds none.
  EXPECT_EQ(warnings, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].second.find("file:///etc/passwd"), std::string::npos);
}

TEST_F(UiOverlayTest, TheWindowedInstallShowsTheOverlaysAndRefusesAFileStorePage) {
  WriteUserFile("sdk_settings.json", R"({"language": "en", "storeUrl": "file:///etc/passwd"})");
  // Used in place of StartWithPresenters, so the fixture's presenter pointers stay null and the
  // overlays must be found by name.
  InstallWindowedSdkPresenters();
  StartSdk();
  PublisherSdk::ShowInterstitial("ad_interstitial_lose");
  StepFrame();
  Transform* overlay = nullptr;
  // The overlays live in the scene that outlasts scene loads, not in the active one.
  for (GameObject* root : SceneManager::GetSceneByName("DontDestroyOnLoad")->rootObjects())
    if (root->name() == "SdkAdOverlay") overlay = root->transform();
  ASSERT_NE(overlay, nullptr);
  Tap(ScreenCentre(overlay->Find("SafeArea/CloseButton")));
  EXPECT_FALSE(PublisherSdk::IsAdShowing());

  PublisherSdk::ShowRatePopup();
  StepFrame();
  Transform* popup = nullptr;
  // A destroyed object may still be listed among the roots, so those are skipped.
  for (GameObject* root : SceneManager::GetSceneByName("DontDestroyOnLoad")->rootObjects())
    if (root->name() == "SdkRatePopup" && !root->IsDestroyed()) popup = root->transform();
  ASSERT_NE(popup, nullptr);
  // Pressing Rate closes the popup even though the store address is refused. The refusal shows up
  // in the log and not in the popup's state.
  Tap(ScreenCentre(popup->Find("SafeArea/Panel/RateButton")));
  EXPECT_FALSE(PublisherSdk::IsRatePopupOpen());
  EXPECT_TRUE(LogMentions("refused \"file:///etc/passwd\""));
}

}  // namespace
}  // namespace rs
