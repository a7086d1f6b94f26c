/*
 * Ties a button's click to the consent withdrawal in QuilloController, from Awake until OnDestroy.
 */
#include "game/ui/buttons/gdpr_settings_button.h"

#include "game/ads/quillo_controller.h"

namespace roadsquad {

void GDPRSettingsButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("button", button);
}

void GDPRSettingsButton::Awake() {
  if (!button) button = GetComponent<rs::Button>();
  if (rs::Button* clickable = button.Get()) {
    // The handler is static, so it is added and removed without an object pointer, and a click
    // reads nothing from this component.
    clickable->onClick.Add(&GDPRSettingsButton::Button_OnClick);
    listenedButton = clickable;
  }
}

void GDPRSettingsButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(&GDPRSettingsButton::Button_OnClick);
  listenedButton.Reset();
}

void GDPRSettingsButton::Button_OnClick() {
  QuilloController::RevokeGdprConsent();
}

}  // namespace roadsquad
