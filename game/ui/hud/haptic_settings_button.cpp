/*
 * Treats the stored preference as the one source for the switch: a tap reads it, writes the
 * opposite and redraws from what was stored. No copy of the setting is kept in the object, so the
 * static calls work without a switch on screen.
 */
#include "game/ui/hud/haptic_settings_button.h"

#include "engine/platform/haptics.h"
#include "game/persistence/custom_preferences.h"

namespace roadsquad {

bool HapticSettingsButton::IsHapticEnable() {
  return CustomPreferences::GetBool(IS_HAPTIC_ENABLED, true);
}

void HapticSettingsButton::SetHapticEnable(bool value) {
  rs::Haptics::StopAll();
  rs::Haptics::SetEnabled(value);
  CustomPreferences::SetBool(IS_HAPTIC_ENABLED, value);
}

void HapticSettingsButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("button", button);
  v.Field("enabledPicture", enabledPicture);
  v.Field("disabledPicture", disabledPicture);
}

void HapticSettingsButton::Awake() {
  // The button actually used is remembered, so OnDestroy unsubscribes from that one even if the
  // field has changed since.
  rs::Button* clickable = button.Get() ? button.Get() : GetComponent<rs::Button>();
  if (clickable) {
    clickable->onClick.Add(this, &HapticSettingsButton::Button_OnClick);
    listenedButton = clickable;
  }
  // Runs even when no button was found, so device and pictures still follow the setting.
  rs::Haptics::SetEnabled(IsHapticEnable());
  Refresh();
}

void HapticSettingsButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &HapticSettingsButton::Button_OnClick);
  listenedButton.Reset();
}

void HapticSettingsButton::Button_OnClick() {
  SetHapticEnable(!IsHapticEnable());
  Refresh();
}

void HapticSettingsButton::Refresh() {
  const bool on = IsHapticEnable();
  if (rs::GameObject* picture = enabledPicture.Get()) picture->SetActive(on);
  if (rs::GameObject* picture = disabledPicture.Get()) picture->SetActive(!on);
}

}  // namespace roadsquad
