// The game screen: currency counters counting up, sliding away at 0 and coming back, the boss
// bar taking their place in a boss fight, gate zones showing empty currencies, and the settings
// button with the vibration switch.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/enemies/boss_unit.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/persistence/custom_preferences.h"
#include "game/common/haptics/haptic_settings_button.h"
#include "game/common/haptics/haptics_manager.h"
#include "game/ui/buttons/audio_settings_button.h"
#include "game/ui/buttons/change_image_button_component.h"
#include "game/ui/buttons/gdpr_settings_button.h"
#include "game/ui/buttons/social_network_button.h"
#include "tests/game/hud/hud_test_support.h"

namespace roadsquad::testing {
namespace {

// A boss whose health the test sets.
class TestBoss : public BossUnit {
  RS_COMPONENT(TestBoss)

 public:
  // The percent is a fraction of full health and is not clamped, so 1.5 or -0.2 really puts health
  // above the maximum or below zero. The out-of-range bar cases depend on that.
  void SetHealthPercent(float percent) { currentHealth = percent * healthSettings.healthPoints; }
};

// Adds only a suite name. HudWorld gives each test its own world and save folder, so stored
// currencies do not carry over between tests.
class GameWindowTest : public HudWorld {};

// One gain and the texts it must produce. The length of the shown list also sets how many frames
// the test steps, so a case that expects a single jump repeats its text to check that the next
// frame changes nothing.
struct CountCase {
  const char* name;
  int start;  // 0: no counter before the gain
  int gain;
  float timeScale;
  std::vector<std::string> shown;  // at once, then after each further 0.1 s
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.name;
}

class CurrencyCountTest : public HudWorld, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CurrencyCountTest, ShowsTheStepsOfAGain) {
  const CountCase& c = GetParam();
  // Stored before the window exists, so the counter starts at this amount and only the later gain
  // is counted up.
  Currencies().SetCurrency(ResourceType::Money, c.start);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Money) != nullptr, c.start > 0);
  // Set after the window's first frame, so the case's time scale applies to the count alone.
  rs::Time::SetTimeScale(c.timeScale);

  Currencies().AddCurrency(ResourceType::Money, c.gain);
  // Read before any frame runs: the first step has to happen inside AddCurrency itself. For 10
  // plus 25 that is 12.5, shown as 12.
  std::vector<std::string> seen{Shown(*window, ResourceType::Money)};
  while (seen.size() < c.shown.size()) {
    StepFrame(0.1f);
    seen.push_back(Shown(*window, ResourceType::Money));
  }
  EXPECT_EQ(seen, c.shown);
  // Another 20 frames of 0.05 s: a step too many would show up as a number beyond the total.
  StepRealSeconds(1.0);
  EXPECT_EQ(Shown(*window, ResourceType::Money), c.shown.back()) << "nothing after the last step";
}

// A gain of 25 is split into ten steps: from 10 the value goes 12.5, 15, 17.5, 20, 22.5 and so on
// to 35, and the halves read 12, 18, 22, 28 and 32. The last two cases jump to the total: a gain
// of 9, and a gain of 40 that has no counter to count up from.
INSTANTIATE_TEST_SUITE_P(
    Gains, CurrencyCountTest,
    ::testing::Values(
        // Steps of 2.5, halves rounded to the even number.
        CountCase{"TenPlusTwentyFive",
                  10,
                  25,
                  1.0f,
                  {"12", "15", "18", "20", "22", "25", "28", "30", "32", "35"}},
        // The count runs on real time: a paused game still counts.
        CountCase{"CountsWhilePaused",
                  10,
                  25,
                  0.0f,
                  {"12", "15", "18", "20", "22", "25", "28", "30", "32", "35"}},
        CountCase{"SmallGainAtOnce", 10, 9, 1.0f, {"19", "19"}},
        CountCase{"FirstGainMakesTheCounterWithTheTotal", 0, 40, 1.0f, {"40", "40"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, ANewChangeDuringACountDropsTheOldStepsAndCountsFromTheScreen) {
  Currencies().SetCurrency(ResourceType::Money, 10);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  Currencies().AddCurrency(ResourceType::Money, 25);  // 12 at once
  StepFrame(0.1f);                                    // 15
  StepFrame(0.1f);                                    // 17.5 -> 18
  ASSERT_EQ(Shown(*window, ResourceType::Money), "18");
  GameWindowCurrencyItem* item = window->GetCurrencyItem(ResourceType::Money);
  // The item keeps the unrounded value. The text could not prove it: counting from the shown 18
  // would give steps of 4.2, and the first one, 22.2, would read 22 as well.
  ASSERT_NEAR(item->currentValue, 17.5f, 1e-4f);

  Currencies().AddCurrency(ResourceType::Money, 25);  // target 60: steps of 4.25 from 17.5
  // 17.5 + 4.25 = 21.75, shown as 22 without waiting for a frame.
  EXPECT_EQ(Shown(*window, ResourceType::Money), "22");
  // Two seconds, about twice what the remaining nine steps need. The limit is checked after each
  // frame because an overshoot on the way could be hidden by a correct final number.
  for (int i = 0; i < 20; ++i) {
    StepFrame(0.1f);
    // The old count would still add 2.5s on top of the new steps.
    EXPECT_LE(item->currentValue, 60.0f + 1e-3f);
  }
  EXPECT_EQ(Shown(*window, ResourceType::Money), "60");
}

TEST_F(GameWindowTest, SpendingToZeroShowsZeroSlidesOutAndAGainBringsANewCounter) {
  Currencies().SetCurrency(ResourceType::Oil, 7);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  // A Ref tests false once its object is destroyed, which is how the test can ask about the
  // counter after it has gone. A raw pointer would only dangle.
  rs::Ref<GameWindowCurrencyItem> oil(window->GetCurrencyItem(ResourceType::Oil));
  ASSERT_TRUE(oil);
  StepRealSeconds(1.0);  // slid in

  Currencies().SetCurrency(ResourceType::Oil, 0);
  // Checked before any frame: a loss is not counted down in steps as a gain is.
  EXPECT_EQ(Shown(*window, ResourceType::Oil), "0") << "a loss shows at once";
  StepRealSeconds(1.0);
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  EXPECT_FALSE(oil) << "the counter that slid out is gone";

  Currencies().SetCurrency(ResourceType::Oil, 3);
  ASSERT_NE(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  EXPECT_NE(window->GetCurrencyItem(ResourceType::Oil), oil.Get());
  EXPECT_EQ(Shown(*window, ResourceType::Oil), "3");
}

TEST_F(GameWindowTest, AGainWhileSlidingOutBringsTheCounterBack) {
  Currencies().SetCurrency(ResourceType::Steel, 4);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  // Kept to compare identity later: a gain that replaced the counter with a new one would show the
  // right number and still fail.
  GameWindowCurrencyItem* steel = window->GetCurrencyItem(ResourceType::Steel);
  StepRealSeconds(1.0);
  Currencies().SetCurrency(ResourceType::Steel, 0);
  // A single short frame leaves the slide unfinished. The gain that follows has to cancel the
  // removal due at its end, or the counter would vanish within the next second although 2 Steel
  // are held.
  StepFrame(0.05f);  // mid-slide
  Currencies().SetCurrency(ResourceType::Steel, 2);
  StepRealSeconds(1.0);
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Steel), steel) << "the same counter stays";
  EXPECT_TRUE(steel->moveAnimation->IsShow());
  EXPECT_EQ(Shown(*window, ResourceType::Steel), "2");
}

TEST_F(GameWindowTest, OnlyCurrenciesAboveZeroGetACounterAtStart) {
  Currencies().SetCurrency(ResourceType::Money, 5);
  Currencies().SetCurrency(ResourceType::Oil, 0);
  Currencies().SetCurrency(ResourceType::Steel, 12);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(*window, ResourceType::Money), "5");
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  EXPECT_EQ(Shown(*window, ResourceType::Steel), "12");
  // Not a currency: announced by the manager, never a counter.
  Currencies().SetCurrency(ResourceType::None, 50);
  // The two are Money and Steel. Oil at 0 and None at 50 add nothing.
  EXPECT_EQ(window->CurrencyItems().size(), 2u);
}

TEST_F(GameWindowTest, ABossFightSwapsTheCountersForTheBossBarAndBack) {
  Currencies().SetCurrency(ResourceType::Money, 20);
  Currencies().SetCurrency(ResourceType::Steel, 3);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  BossProgressBar* bar = window->progressBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(window->progressBarAnimation->IsShow()) << "no bar outside a fight";
  auto* boss = rs::GameObject::Create("Boss")->AddComponent<TestBoss>();

  // The test raises the static event by hand, so no real fight is needed. The checks up to the
  // next step run without a frame, which means the bar must react inside the call.
  BossUnit::OnBossActivated(boss, true);
  EXPECT_TRUE(bar->IsActive());
  EXPECT_EQ(bar->Boss(), boss);
  EXPECT_TRUE(window->progressBarAnimation->IsShow());
  StepRealSeconds(1.0);
  EXPECT_TRUE(window->CurrencyItems().empty()) << "the counters slid out and were dropped";

  boss->SetHealthPercent(0.4f);
  // The bar picks up health in its frame update, so the new value shows only after a step.
  StepFrame();
  EXPECT_NEAR(bar->progressImage->fillAmount(), 0.4f, 1e-5f);

  BossUnit::OnBossActivated(boss, false);
  EXPECT_FALSE(bar->IsActive());
  EXPECT_FALSE(window->progressBarAnimation->IsShow());
  // The old counters were dropped, so these are new ones filled from the stored amounts. Oil is
  // still at 0 and gets none.
  EXPECT_EQ(Shown(*window, ResourceType::Money), "20");
  EXPECT_EQ(Shown(*window, ResourceType::Steel), "3");
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  // Health changes once more after the fight. A bar that still followed the boss would fall to 0.1
  // here.
  boss->SetHealthPercent(0.1f);
  StepFrame();
  EXPECT_NEAR(bar->progressImage->fillAmount(), 0.4f, 1e-5f) << "the bar keeps its last look";
}

// Health is a fraction of the maximum and may lie outside 0 to 1. Fill is what the bar must make
// of it, and the marker is hidden only when the bar is full.
struct BarCase {
  float health;
  float fill;
  bool markerShown;
};

class BossBarTest : public HudWorld, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BossBarTest, FillAndMarkerFollowTheBossHealth) {
  const BarCase c = GetParam();
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  BossProgressBar* bar = window->progressBar.Get();
  auto* boss = rs::GameObject::Create("Boss")->AddComponent<TestBoss>();
  // Guards the marker check at the end: with a width of 0 the expected position would be 0 for any
  // fill, and a marker that never moved would pass.
  ASSERT_GT(bar->ProgressWidth(), 100.0f) << "read from the fill's rectangle";
  BossUnit::OnBossActivated(boss, true);
  boss->SetHealthPercent(c.health);
  StepFrame();
  EXPECT_NEAR(bar->progressImage->fillAmount(), c.fill, 1e-5f);
  EXPECT_NEAR(bar->fillAmount, c.fill, 1e-5f);
  EXPECT_EQ(bar->slider->gameObject()->activeSelf(), c.markerShown);
  // The marker sits at the end of the fill: at half health its x is half the bar's width.
  EXPECT_NEAR(bar->slider->localPosition().x, c.fill * bar->ProgressWidth(), 1e-3f);
}

// Health of 1.5 is limited to a fill of 1 and hides the marker, as full health does. Health of
// -0.2 is limited to 0 and keeps the marker at x = 0.
INSTANTIATE_TEST_SUITE_P(Health, BossBarTest,
                         ::testing::Values(BarCase{1.0f, 1.0f, false}, BarCase{0.5f, 0.5f, true},
                                           BarCase{0.0f, 0.0f, true}, BarCase{1.5f, 1.0f, false},
                                           BarCase{-0.2f, 0.0f, true}));

TEST_F(GameWindowTest, AGateZoneShowsEveryCurrencyItAsksForUntilTheCrowdLeaves) {
  Currencies().SetCurrency(ResourceType::Money, 30);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  std::vector<ResourceToTransfer> price(2);
  price[0].resourceType = ResourceType::Money;
  // More than the 30 held, so the later check for 30 shows that the counter displays the stock and
  // not the price.
  price[0].resourceAmount = 50;
  price[1].resourceType = ResourceType::Oil;
  price[1].resourceAmount = 20;

  Gate::OnGateZoneEntered(price, true);
  EXPECT_EQ(Shown(*window, ResourceType::Oil), "0") << "an empty currency the gate needs";
  EXPECT_EQ(Shown(*window, ResourceType::Money), "30");
  // Longer than a counter needs to slide out. One at 0 would normally be gone by now, so the gate
  // has to hold it.
  StepRealSeconds(1.0);
  EXPECT_NE(window->GetCurrencyItem(ResourceType::Oil), nullptr) << "stays while at the gate";

  // The same list is passed on leaving. Oil goes because its stock is 0, while Money stays because
  // there is some left.
  Gate::OnGateZoneEntered(price, false);
  StepRealSeconds(1.0);
  EXPECT_EQ(window->GetCurrencyItem(ResourceType::Oil), nullptr);
  EXPECT_EQ(Shown(*window, ResourceType::Money), "30");
}

TEST_F(GameWindowTest, TheSettingsButtonOpensAndClosesTheVibrationPanel) {
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  BaseAnimation* panel = window->hapticButtonAnimation.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShow());
  EXPECT_NEAR(panel->transform()->localScale().x, 0.0f, 1e-5f) << "closed at start";

  // The click handler is called directly, without pointer input. The same button opens and closes
  // the panel, so the second call further down must undo this one.
  window->settingsButton->onClick();
  // IsShow tells which way the panel is going, while the scale gets there only when the animation
  // ends. Half a second lets both be checked.
  StepRealSeconds(0.5);
  EXPECT_TRUE(panel->IsShow());
  EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-4f);

  window->settingsButton->onClick();
  StepRealSeconds(0.5);
  EXPECT_FALSE(panel->IsShow());
  EXPECT_NEAR(panel->transform()->localScale().x, 0.0f, 1e-4f);
}

TEST_F(GameWindowTest, TheVibrationSwitchIsStoredAndHoldsInTheNextRun) {
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  auto* toggle = window->GetComponentInChildren<HapticSettingsButton>(true);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(HapticsManager::IsHapticEnable()) << "on for a fresh install";
  EXPECT_TRUE(toggle->changeImageButtonComponent->firstImage->activeSelf());
  EXPECT_FALSE(toggle->changeImageButtonComponent->secondImage->activeSelf());

  toggle->button->onClick();
  EXPECT_FALSE(rs::Haptics::IsEnabled());
  // The fallback is the opposite of the expected value, so a switch that was not stored at all
  // fails here too.
  EXPECT_FALSE(CustomPreferences::GetBool(HapticsManager::IS_HAPTIC_ENABLED, true));
  EXPECT_FALSE(toggle->changeImageButtonComponent->firstImage->activeSelf());
  EXPECT_TRUE(toggle->changeImageButtonComponent->secondImage->activeSelf());

  // The next run: the stored "off" holds as soon as the screen exists.
  Restart();
  // Turned on by hand, so the "off" found below can only come from the stored setting being
  // applied while the window is made.
  rs::Haptics::SetEnabled(true);
  window = MakeWindow();
  ASSERT_NE(window, nullptr);
  // Restart ended the engine that owned the earlier objects, so the window and the switch must
  // both be looked up again.
  toggle = window->GetComponentInChildren<HapticSettingsButton>(true);
  EXPECT_FALSE(rs::Haptics::IsEnabled());
  EXPECT_TRUE(toggle->changeImageButtonComponent->secondImage->activeSelf());
  toggle->button->onClick();
  EXPECT_TRUE(rs::Haptics::IsEnabled());
  // The fallback is false this time, again the opposite of what must have been stored.
  EXPECT_TRUE(CustomPreferences::GetBool(HapticsManager::IS_HAPTIC_ENABLED, false));
}

TEST_F(GameWindowTest, TheSettingsPanelHoldsEverySwitch) {
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  std::vector<AudioSettingsButton*> audio;
  window->gameObject()->GetComponentsInChildren(audio, true);
  ASSERT_EQ(audio.size(), 2u);
  // The order of the search result is part of the check: swapping the two switches in the template
  // fails the test.
  EXPECT_EQ(audio[0]->audioType, InGameAudioType::Background) << "music first";
  EXPECT_EQ(audio[1]->audioType, InGameAudioType::Sound);
  EXPECT_NE(window->GetComponentInChildren<LanguageSettingsButton>(true), nullptr);
  EXPECT_NE(window->GetComponentInChildren<GDPRSettingsButton>(true), nullptr);
  auto* social = window->GetComponentInChildren<SocialNetworkButton>(true);
  ASSERT_NE(social, nullptr);
  EXPECT_EQ(social->key, "is_followed_in_community");
  EXPECT_GT(social->reward, 0);
}

TEST_F(GameWindowTest, TheStoryWindowMovesTheButtonAndCountersAsideAndClosesThePanel) {
  Currencies().SetCurrency(ResourceType::Money, 8);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  window->settingsButton->onClick();
  // Lets the panel open fully, so the story window has something to close.
  StepRealSeconds(0.5);
  ASSERT_TRUE(window->hapticButtonAnimation->IsShow());

  // Raised by hand like the boss event. No frame runs before the checks, so all three animations
  // must turn round inside the call.
  BanditAmbush::OnStoryPopupActivate(true);
  EXPECT_FALSE(window->settingsButtonAnimation->IsShow());
  EXPECT_FALSE(window->moveCurrencyDownAnimation->IsShow());
  EXPECT_FALSE(window->hapticButtonAnimation->IsShow());

  BanditAmbush::OnStoryPopupActivate(false);
  EXPECT_TRUE(window->settingsButtonAnimation->IsShow());
  EXPECT_TRUE(window->moveCurrencyDownAnimation->IsShow());
  // The end of the story brings back the button and the counters, but the panel stays closed until
  // the player opens it again.
  EXPECT_FALSE(window->hapticButtonAnimation->IsShow());
}

TEST_F(GameWindowTest, TheTopWidgetsStayBelowANotch) {
  // A phone with 110 px of notch at the top of the reference screen.
  rs::Screen::SetSafeArea(rs::Rect(0, 0, 1080, 1810));
  Currencies().SetCurrency(ResourceType::Money, 3);
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  StepRealSeconds(1.0);
  rs::Canvas::ForceUpdateCanvases();
  // Overlay canvas: world units are screen pixels.
  auto topOf = [](rs::Transform* t) {
    // Starts far below any real corner, so the first corner replaces it.
    float top = -1e9f;
    // The cast gives null for a plain Transform, so this helper may only be handed UI widgets.
    for (const rs::Vector3& corner : dynamic_cast<rs::RectTransform*>(t)->GetWorldCorners())
      top = std::max(top, corner.y);
    return top;
  };
  GameWindowCurrencyItem* money = window->GetCurrencyItem(ResourceType::Money);
  ASSERT_NE(money, nullptr);
  auto* boss = rs::GameObject::Create("Boss")->AddComponent<TestBoss>();
  // The order matters: the fight drops the counters, so Money has to be measured first.
  for (bool inFight : {false, true}) {
    if (inFight) {
      BossUnit::OnBossActivated(boss, true);
      StepRealSeconds(1.0);
      rs::Canvas::ForceUpdateCanvases();
    }
    // Only the chosen side is evaluated. By the second pass the Money counter is gone, and its
    // pointer must not be followed.
    rs::Transform* shown = inFight ? window->progressBar->transform() : money->transform();
    for (rs::Transform* widget : {window->settingsButton->transform(), shown}) {
      EXPECT_LE(topOf(widget), 1810.0f) << widget->gameObject()->name();
      // The upper limit alone would accept a widget that had slipped far down the screen, so its
      // top must also lie above 1500.
      EXPECT_GT(topOf(widget), 1500.0f) << widget->gameObject()->name() << " near the top";
    }
  }
}

TEST_F(GameWindowTest, ADestroyedScreenHearsNothingMore) {
  // Taken before the window exists: the test compares with this count and not with 0, so listeners
  // that were there already do not matter.
  const size_t listeners = CurrencyManager::OnCurrencyChanged.Count();
  GameWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_GT(CurrencyManager::OnCurrencyChanged.Count(), listeners);
  rs::Destroy(window->gameObject());
  // Gives the destruction a frame to be carried out before the listeners are counted.
  StepFrame();
  EXPECT_EQ(CurrencyManager::OnCurrencyChanged.Count(), listeners);
  // Would reach freed counters if the screen still listened.
  Currencies().AddCurrency(ResourceType::Money, 30);
  BossUnit::OnBossActivated(nullptr, true);
  BanditAmbush::OnStoryPopupActivate(true);
  // Time for anything the three events might have started to run and fail.
  StepRealSeconds(1.0);
}

}  // namespace
}  // namespace roadsquad::testing
