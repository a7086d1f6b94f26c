/*
 * Connects two components to the click event of the button on their own object: one flips the
 * stored vibration setting, the other asks HapticsManager for a vibration. Both subscribe in Awake
 * and unsubscribe in OnDestroy through listenedButton.
 */
#include "game/common/haptics/haptic_settings_button.h"

#include "game/common/haptics/haptics_manager.h"
#include "game/ui/buttons/change_image_button_component.h"

namespace roadsquad {

void HapticSettingsButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("changeImageButtonComponent", changeImageButtonComponent);
  v.Field("button", button);
}

void HapticSettingsButton::Awake() {
  // Replaces whatever the scene data held in both fields with the components found on this object.
  button = GetComponent<rs::Button>();
  changeImageButtonComponent = GetComponent<ChangeImageButtonComponent>();
  // The stored "off" holds on the device from the first screen of a run.
  rs::Haptics::SetEnabled(HapticsManager::IsHapticEnable());
  if (ChangeImageButtonComponent* toggle = changeImageButtonComponent.Get())
    toggle->ChangeImage(HapticsManager::IsHapticEnable());
  if (rs::Button* clickable = button.Get()) {
    clickable->onClick.Add(this, &HapticSettingsButton::Button_OnClick);
    // Remembers the button actually subscribed to, because the public field can be reassigned
    // later and OnDestroy must remove the handler from the same one.
    listenedButton = clickable;
  }
}

void HapticSettingsButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &HapticSettingsButton::Button_OnClick);
  listenedButton.Reset();
}

// Leaves the picture alone, since the toggle flips itself on the same click; changing it here too
// would turn it back.
void HapticSettingsButton::Button_OnClick() {
  HapticsManager::SetIsHapticEnable(!HapticsManager::IsHapticEnable());
}

void HapticButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("hapticType", hapticType);
}

void HapticButton::Awake() {
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &HapticButton::Button_OnClick);
    listenedButton = clickable;
  }
}

void HapticButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &HapticButton::Button_OnClick);
  listenedButton.Reset();
}

void HapticButton::Button_OnClick() {
  HapticsManager::Haptic(hapticType);
}

}  // namespace roadsquad
