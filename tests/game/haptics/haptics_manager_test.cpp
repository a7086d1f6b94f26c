// The haptics manager as the one gate to vibrations: one vibration per gap, none while the
// player has switched vibration off, loops by id, and the settings switch on its two pictures.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/common/common_components.h"
#include "game/common/haptics/haptic_settings_button.h"
#include "game/common/haptics/haptics_manager.h"
#include "game/persistence/custom_preferences.h"
#include "game/ui/buttons/button_components.h"
#include "game/ui/buttons/change_image_button_component.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

// The manager is reached through its static functions, and what got through is read from the
// engine's own counters, so a dropped call shows up as a count that did not move.
class HapticsManagerTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    rs::Haptics::SetDeviceSearch(false);
    rs::Haptics::SetEnabled(true);
    // The counters are static and outlive a test; the exact counts below hold only from zero.
    rs::Haptics::ResetCounters();
    RegisterCommonComponents();
    RegisterButtonComponents();
    // The designer's default gap of 0.1 s.
    manager = rs::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
    // A frame of zero length adds nothing to the gap clock.
    rs::Engine::Tick(0.0f);
  }
  void TearDown() override {
    TestWorld::TearDown();
    // The settings switch also turns the engine's static flag off, so it is put back for whatever
    // test runs next.
    rs::Haptics::SetEnabled(true);
    saves.reset();
  }
  static int Vibrations() { return rs::Haptics::counters().requests; }

  std::unique_ptr<test::SaveFolder> saves;
  HapticsManager* manager = nullptr;
};

TEST_F(HapticsManagerTest, LetsOneVibrationThroughPerGap) {
  // Awake set the clock to the gap, so the first one passes at once.
  HapticsManager::Haptic(rs::HapticKind::Selection);
  // Another kind on purpose: the gap is shared by the kinds, not kept for each.
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  EXPECT_EQ(Vibrations(), 1) << "the second, inside the gap, is dropped";
  StepFrames(4, 0.02f);  // 0.08 s
  HapticsManager::Haptic(rs::HapticKind::Selection);
  EXPECT_EQ(Vibrations(), 1) << "still inside the gap";
  StepFrames(2, 0.02f);  // 0.12 s since the first
  // This also shows that the call dropped at 0.08 s did not restart the gap: had it done so, only
  // 0.04 s would have passed and this one would be dropped too.
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  EXPECT_EQ(Vibrations(), 2);
  EXPECT_EQ(rs::Haptics::counters().selection, 1);
  EXPECT_EQ(rs::Haptics::counters().lightImpact, 1);
}

TEST_F(HapticsManagerTest, NothingVibratesWhileSwitchedOffAndTheThrottleIsNotReset) {
  HapticsManager::SetIsHapticEnable(false);
  // The fallback passed is true, so false can only come from a stored value.
  EXPECT_FALSE(CustomPreferences::GetBool(HapticsManager::IS_HAPTIC_ENABLED, true));
  // 20 frames of 0.02 s make 0.4 s, which shows below that the clock keeps running while vibration
  // is off.
  StepFrames(20, 0.02f);
  HapticsManager::Haptic(rs::HapticKind::Selection);
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_GT(HapticsManager::CurrentDelay(), 0.35f) << "a refused call does not restart the gap";

  HapticsManager::SetIsHapticEnable(true);
  HapticsManager::Haptic(rs::HapticKind::Selection);
  EXPECT_EQ(Vibrations(), 1) << "on again, the first call passes at once";
}

TEST_F(HapticsManagerTest, ALoopVibratesEveryDelayUntilStopped) {
  // Only the address matters: it is the id that stops the loop again.
  int owner = 0;
  HapticsManager::HapticLoop(rs::HapticKind::Selection, 0.5f, &owner);
  StepFrames(76, 0.02f);  // 1.52 s: at 0.5, 1.0 and 1.5
  EXPECT_EQ(Vibrations(), 3);
  HapticsManager::StopHapticLoop(&owner);
  // 2 s more, room for four vibrations if the loop were still running.
  StepFrames(100, 0.02f);
  EXPECT_EQ(Vibrations(), 3);
}

TEST_F(HapticsManagerTest, TheSwitchShowsItsPictureAndStoresTheSetting) {
  auto* button = rs::RectTransform::Create("Switch")->gameObject();
  auto* on = rs::RectTransform::Create("On", button->transform())->gameObject();
  auto* off = rs::RectTransform::Create("Off", button->transform())->gameObject();
  button->AddComponent<rs::Button>();
  auto* pictures = button->AddComponent<ChangeImageButtonComponent>();
  pictures->firstImage = on;
  pictures->secondImage = off;
  // Added last, once the button and both pictures are in place: the pictures are checked right
  // after this, with no frame in between.
  auto* toggle = button->AddComponent<HapticSettingsButton>();
  EXPECT_TRUE(on->activeSelf()) << "a fresh install has vibration on";
  EXPECT_FALSE(off->activeSelf());

  toggle->button->onClick();
  EXPECT_FALSE(HapticsManager::IsHapticEnable());
  EXPECT_FALSE(rs::Haptics::IsEnabled());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf()) << "off shows the second picture";

  toggle->button->onClick();
  EXPECT_TRUE(HapticsManager::IsHapticEnable());
  EXPECT_TRUE(on->activeSelf());
}

TEST_F(HapticsManagerTest, AHapticButtonVibratesThroughTheGate) {
  auto* holder = rs::RectTransform::Create("Button")->gameObject();
  auto* button = holder->AddComponent<rs::Button>();
  // The kind is set after the component was added, so it has to be read at the click.
  holder->AddComponent<HapticButton>()->hapticType = rs::HapticKind::LightImpact;
  button->onClick();
  // No frame passes between the clicks, so the second falls inside the gap.
  button->onClick();
  EXPECT_EQ(rs::Haptics::counters().lightImpact, 1);
}

}  // namespace
}  // namespace roadsquad
