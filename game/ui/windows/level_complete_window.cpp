/*
 * Runs the level-complete popup from button wiring to its single answer. Awake adds the click
 * handlers and OnDestroy removes them, with subscribed recording that there is something to
 * remove. The two handlers share isClosing, which is not reset here, so the first press of either
 * button decides and later ones do nothing.
 */
#include "game/ui/windows/level_complete_window.h"

#include "game/flow/level_manager.h"
#include "game/units/joystick.h"

namespace roadsquad {

void LevelCompleteWindow::Awake() {
  BaseWindow::Awake();
  if (rs::Button* close = closeButton.Get())
    close->onClick.Add(this, &LevelCompleteWindow::CloseButton_OnClick);
  if (rs::Button* next = nextLevelButton.Get())
    next->onClick.Add(this, &LevelCompleteWindow::NextLevelButton_OnClick);
  subscribed = true;
}

void LevelCompleteWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  if (!subscribed) return;
  if (rs::Button* close = closeButton.Get())
    close->onClick.Remove(this, &LevelCompleteWindow::CloseButton_OnClick);
  if (rs::Button* next = nextLevelButton.Get())
    next->onClick.Remove(this, &LevelCompleteWindow::NextLevelButton_OnClick);
  subscribed = false;
}

void LevelCompleteWindow::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(std::move(screenInfo));
  // The finger that was steering is under the window now; the crowd stops.
  if (Joystick* stick = Joystick::InstanceIfExists(); stick && !stick->IsDestroyed())
    stick->Release();
}

void LevelCompleteWindow::NextLevelButton_OnClick() {
  if (isClosing) return;
  isClosing = true;
  // The level change is requested before the window hides; this path doesn't raise
  // OnLevelPopupClosed, which belongs to the close button alone.
  if (LevelManager* levels = LevelManager::Current()) levels->ChangeLevel(true);
  Hide(nullptr, true);
}

void LevelCompleteWindow::CloseButton_OnClick() {
  if (isClosing) return;
  isClosing = true;
  Hide(nullptr, true);
  OnLevelPopupClosed();
}

void LevelCompleteWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("closeButton", closeButton);
  v.Field("nextLevelButton", nextLevelButton);
}

}  // namespace roadsquad
