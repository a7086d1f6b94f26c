/*
 * Connects the settings button when the window wakes and disconnects it on destruction, with
 * subscribed recording that the connection was made.
 */
#include "game/ui/windows/base_menu_window.h"

namespace roadsquad {

void BaseMenuWindow::Awake() {
  BaseWindow::Awake();
  if (rs::Button* settings = settingsButton.Get()) {
    settings->onClick.Add(this, &BaseMenuWindow::SettingsButton_OnClick);
    subscribed = true;
  }
}

void BaseMenuWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // With no button linked at Awake nothing was added, so there is nothing to remove.
  if (!subscribed) return;
  if (rs::Button* settings = settingsButton.Get())
    settings->onClick.Remove(this, &BaseMenuWindow::SettingsButton_OnClick);
  subscribed = false;
}

void BaseMenuWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("settingsButton", settingsButton);
  v.Field("tapticButton", tapticButton);
  v.Field("isSettingsButtonPressed", isSettingsButtonPressed);
}

}  // namespace roadsquad
