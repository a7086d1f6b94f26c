// The small buttons of the interface: the ad badge's wait-and-count until an ad is ready, the
// social button that pays its coins once (also across a restart), the privacy button, and the
// two-picture toggle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/ads/quillo_controller.h"
#include "game/persistence/progress_manager.h"
#include "game/common/audio/audio_player.h"
#include "game/ui/buttons/ads_image.h"
#include "game/ui/buttons/audio_settings_button.h"
#include "game/ui/buttons/button_components.h"
#include "game/ui/buttons/change_image_button_component.h"
#include "game/ui/buttons/gdpr_settings_button.h"
#include "game/ui/buttons/social_network_button.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace roadsquad {
namespace {

// These tests build each small button by hand from the components it needs, click it or let
// simulated time pass, and then read back texts, active objects, preferences and coin counts.
// SetUp registers the UI and button components and installs a URL opener that appends to `opened`,
// so a test can see which pages a click asked for. The Make helpers, and the tests that wire their
// own objects, mostly build under an inactive root, fill in the public fields and only then
// activate it, so the components come alive with their references in place.
class ButtonsTest : public rs::testing::SdkTestWorld {
 protected:
  void SetUp() override {
    SdkTestWorld::SetUp();
    rs::RegisterUiComponents();
    RegisterButtonComponents();
    rs::PublisherSdk::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }

  // The loader and the timer text are children of the waiting group, so switching that one group
  // hides or shows both. The ready picture is its sibling, which lets the badge show either side.
  AdsImage* MakeBadge(const std::string& place) {
    auto* root = rs::RectTransform::Create("Badge")->gameObject();
    root->SetActive(false);
    auto* ready = rs::RectTransform::Create("Ready", root->transform())->gameObject();
    auto* waiting = rs::RectTransform::Create("Waiting", root->transform())->gameObject();
    auto* loader = rs::RectTransform::Create("Loader", waiting->transform());
    auto* timer = rs::RectTransform::Create("Timer", waiting->transform())->gameObject()->AddComponent<rs::Text>();
    auto* badge = root->AddComponent<AdsImage>();
    badge->adsImage = ready;
    badge->noAdsGroup = waiting;
    badge->loadImageRectTransform = loader;
    badge->timerText = timer;
    badge->adsPlaceName = place;
    root->SetActive(true);
    return badge;
  }
  SocialNetworkButton* MakeSocial() {
    auto* holder = rs::RectTransform::Create("Follow")->gameObject();
    holder->SetActive(false);
    holder->AddComponent<rs::Button>();
    auto* social = holder->AddComponent<SocialNetworkButton>();
    // The name becomes the end of the preference key that remembers the visit: "community" gives
    // is_followed_in_community, which the restart test reads.
    social->socialNetworkName = "community";
    social->url = "https://roadsquad.example/community";
    social->reward = 50;
    holder->SetActive(true);
    return social;
  }

  std::vector<std::string> opened;
};

TEST_F(ButtonsTest, TheAdBadgeSpinsAndCountsDownUntilAnAdIsReady) {
  // Before the SDK has started no rewarded ad is available.
  AdsImage* badge = MakeBadge("ad_rewarded_revive_player");
  EXPECT_FALSE(badge->isAdsAvailable);
  EXPECT_FALSE(badge->adsImage->activeSelf());
  EXPECT_TRUE(badge->noAdsGroup->activeSelf());
  std::vector<std::string> shown;
  // Sampling starts at 0.9 s to stay clear of the half seconds where the rounded text changes. The
  // count runs from 9, so 9 - 0.9 = 8.1 shows "8", and the sample at 8.9 s shows "0". At 9.9 s and
  // 10.9 s the count is below zero and the text is empty.
  StepSeconds(0.9, 0.05f);
  for (int second = 0; second <= 10; ++second) {  // at 0.9 s, 1.9 s ...
    shown.push_back(badge->timerText->text());
    StepSeconds(1.0, 0.05f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1", "0", "", ""}));
  EXPECT_TRUE(badge->IsSpinning());
  EXPECT_NE(badge->loadImageRectTransform->localEulerAngles().z, 0.0f) << "the loader turns";

  StartSdk();
  StepSeconds(1.1, 0.05f);  // the next check finds the ad
  EXPECT_TRUE(badge->isAdsAvailable);
  EXPECT_TRUE(badge->adsImage->activeSelf());
  EXPECT_FALSE(badge->noAdsGroup->activeSelf());
  EXPECT_FALSE(badge->IsSpinning());
}

TEST_F(ButtonsTest, AfterARewardedAdTheBadgeCountsFromNineAgain) {
  // With its place listed as unavailable, the badge stays in the waiting state although the SDK
  // has started, so the countdown can still be read.
  WriteUserFile("ads.json", R"({"unavailablePlaces": ["ad_rewarded_resources"]})");
  StartSdk();
  AdsImage* badge = MakeBadge("ad_rewarded_resources");
  StepSeconds(5.0, 0.05f);
  EXPECT_EQ(badge->timerText->text(), "4");
  // The close callback is static and gets no badge, yet it must restart this badge's count.
  // Without the restart the count would stand at 9 - 5.5 = 3.5 and show "4" half a second later.
  QuilloController::OnRewardClose(true);
  StepSeconds(0.5, 0.05f);
  EXPECT_EQ(badge->timerText->text(), "8") << "9 - 0.5, ties to the even number";
}

TEST_F(ButtonsTest, TheSocialButtonPaysItsCoinsOnceAcrossARestart) {
  StartSdk();
  SocialNetworkButton* social = MakeSocial();
  social->button->onClick();
  EXPECT_EQ(opened, std::vector<std::string>{"https://roadsquad.example/community"});
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 0) << "paid when the player comes back";
  // Leaving for the opened page and coming back is played as a pause followed by a resume. The
  // click alone pays nothing.
  rs::Engine::SetApplicationPaused(true);
  rs::Engine::SetApplicationPaused(false);
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 50);
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt("is_followed_in_community", 0), 1);
  social->button->onClick();
  rs::Engine::SetApplicationPaused(true);
  rs::Engine::SetApplicationPaused(false);
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 50) << "a second visit pays nothing";

  // The next run.
  rs::Engine::Reset();
  // Dropping the preference instance as well as the engine state means the next run has to find
  // the coins and the followed mark in what was stored, not in memory.
  rs::PreferenceStore::ResetInstanceForTests();
  rs::SceneManager::CreateScene("Next run");
  // The reset engine needs the same preparation as in SetUp. `opened` belongs to the fixture and
  // keeps its two entries from the first run, so one more click makes three.
  rs::PublisherSdk::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  rs::RegisterUiComponents();
  RegisterButtonComponents();
  social = MakeSocial();
  social->button->onClick();
  rs::Engine::SetApplicationPaused(true);
  rs::Engine::SetApplicationPaused(false);
  EXPECT_EQ(opened.size(), 3u) << "the page still opens";
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 50);
}

TEST_F(ButtonsTest, ThePrivacyButtonRevokesConsent) {
  StartSdk();
  auto* holder = rs::RectTransform::Create("Privacy")->gameObject();
  auto* button = holder->AddComponent<rs::Button>();
  // This button has no references to wire, so its holder can stay active while the components are
  // added.
  holder->AddComponent<GDPRSettingsButton>();
  EXPECT_FALSE(rs::PublisherSdk::IsConsentRevoked());
  button->onClick();
  EXPECT_TRUE(rs::PublisherSdk::IsConsentRevoked());
}

TEST_F(ButtonsTest, TheToggleStartsOnItsChosenPictureAndSwapsOnEachClick) {
  auto* holder = rs::RectTransform::Create("Toggle")->gameObject();
  holder->SetActive(false);
  auto* first = rs::RectTransform::Create("First", holder->transform())->gameObject();
  auto* second = rs::RectTransform::Create("Second", holder->transform())->gameObject();
  auto* button = holder->AddComponent<rs::Button>();
  auto* toggle = holder->AddComponent<ChangeImageButtonComponent>();
  toggle->firstImage = first;
  toggle->secondImage = second;
  // Starting on the second picture, set before activation, shows that the field decides the first
  // state. The first click must then bring up the first picture.
  toggle->isFirstImage = false;
  holder->SetActive(true);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  button->onClick();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(ButtonsTest, TheMusicAndSoundSwitchesFlipTheirSettingAndPicture) {
  for (InGameAudioType type : {InGameAudioType::Background, InGameAudioType::Sound}) {
    auto* holder = rs::RectTransform::Create("Switch")->gameObject();
    holder->SetActive(false);
    auto* on = rs::RectTransform::Create("On", holder->transform())->gameObject();
    auto* off = rs::RectTransform::Create("Off", holder->transform())->gameObject();
    auto* button = holder->AddComponent<rs::Button>();
    auto* pictures = holder->AddComponent<ChangeImageButtonComponent>();
    pictures->firstImage = on;
    pictures->secondImage = off;
    // The picture toggle and the audio switch sit on the same holder as one Button, so a single
    // click has to flip both the setting and the picture.
    holder->AddComponent<AudioSettingsButton>()->audioType = type;
    holder->SetActive(true);
    // Picks the getter that matches the type under test, so the same checks serve music and sound.
    auto enabled = [type] {
      return type == InGameAudioType::Background ? AudioPlayer::IsMusicEnabled()
                                                 : AudioPlayer::IsSoundEnabled();
    };
    EXPECT_TRUE(enabled());
    EXPECT_TRUE(on->activeSelf());
    button->onClick();
    EXPECT_FALSE(enabled());
    EXPECT_TRUE(off->activeSelf());
    button->onClick();
    EXPECT_TRUE(enabled());
    EXPECT_TRUE(on->activeSelf());
  }
}

TEST_F(ButtonsTest, TheLanguageButtonStepsThroughTheShippedLanguages) {
  rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  // Fixing the language first makes the order of the following clicks predictable, whatever
  // language would otherwise be chosen.
  QuilloController::SetLanguage("en");
  auto* holder = rs::RectTransform::Create("Language")->gameObject();
  holder->SetActive(false);
  auto* button = holder->AddComponent<rs::Button>();
  auto* name = rs::RectTransform::Create("Name", holder->transform())->gameObject()->AddComponent<rs::Text>();
  holder->AddComponent<LanguageSettingsButton>()->languageText = name;
  holder->SetActive(true);
  EXPECT_EQ(name->text(), "English");
  std::vector<std::string> seen;
  // Three clicks go once round the cycle: the third wraps from the last language back to English,
  // where the test began.
  for (int i = 0; i < 3; ++i) {
    button->onClick();
    seen.push_back(name->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Español", "Deutsch", "English"}));
}

}  // namespace
}  // namespace roadsquad
