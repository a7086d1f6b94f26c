#pragma once
// HapticSettingsButton: the vibration switch in the game screen's settings panel. A tap flips
// the player's setting, which is kept in the preference store ("is_haptic_enabled", on for a
// fresh install) and applied to the device at once; the button shows one picture while
// vibration is on and the other while it is off. The stored setting is applied to the device
// as soon as the switch exists, so a player's "off" holds from the first screen of a run.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace roadsquad {

class HapticSettingsButton : public rs::Component {
  RS_COMPONENT(HapticSettingsButton)

 public:
  static constexpr const char* IS_HAPTIC_ENABLED = "is_haptic_enabled";

  rs::Ref<rs::Button> button;  // the button on this object when not set
  rs::Ref<rs::GameObject> enabledPicture;
  rs::Ref<rs::GameObject> disabledPicture;

  // The player's setting.
  static bool IsHapticEnable();
  // Stops any vibration, switches the device on or off and stores the setting.
  static void SetHapticEnable(bool value);

  void Button_OnClick();
  // Shows the picture of the current setting.
  void Refresh();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
