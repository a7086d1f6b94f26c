/*
 * Connects the OK button and the timer bar to the callbacks in the window info. A press goes out
 * through onOkButtonClicked; the answer comes back through onRushModeStarted, which Show has
 * extended so that it also swaps the offer for the timer. From then on Update asks the info for
 * the progress each frame, so the window keeps no clock itself.
 */
#include "game/rush_mode/rush_mode_window.h"

#include <memory>
#include <utility>

#include "engine/ui/button.h"
#include "game/common/animation/base_animation.h"
#include "game/rush_mode/rush_mode_window_info.h"
#include "game/ui/upgrades/custom_button.h"

namespace roadsquad {

void RushModeWindow::Awake() {
  if (CustomButton* ok = okButton.Get())
    if (rs::Button* button = ok->Button()) button->onClick.Add(this, &RushModeWindow::OkButton_OnClick);
}

void RushModeWindow::OnDestroy() {
  if (CustomButton* ok = okButton.Get())
    if (rs::Button* button = ok->Button()) button->onClick.RemoveAll(this);
  BaseWindow::OnDestroy();
}

void RushModeWindow::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(screenInfo);
  // The info is read back from the base, which keeps its earlier one when the window was hidden
  // without being destroyed.
  rushModeWindowInfo = std::dynamic_pointer_cast<RushModeWindowInfo>(CurrentWindowInfo());
  BaseAnimationExtensions::Show(showHideStartRushModeAnimations, false, nullptr);
  // An earlier press may have left the button locked.
  if (CustomButton* ok = okButton.Get()) ok->Unlock();
  if (!rushModeWindowInfo) return;
  rs::Ref<RushModeWindow> self(this);
  // The existing callback is wrapped, not replaced, so it still runs, and runs first.
  std::function<void()> previous = std::move(rushModeWindowInfo->onRushModeStarted);
  rushModeWindowInfo->onRushModeStarted = [self, previous] {
    if (previous) previous();
    if (RushModeWindow* window = self.Get()) window->Info_OnRushModeStarted();
  };
}

void RushModeWindow::OkButton_OnClick() {
  CustomButton* ok = okButton.Get();
  if (ok && ok->IsLocked()) return;
  // Locked before the callback, so a press arriving while it runs is already refused.
  if (ok) ok->Lock();
  if (rushModeWindowInfo && rushModeWindowInfo->onOkButtonClicked)
    rushModeWindowInfo->onOkButtonClicked();
}

void RushModeWindow::Info_OnRushModeStarted() {
  BaseAnimationExtensions::Hide(showHideStartRushModeAnimations, false, nullptr);
  if (BaseAnimation* timer = showHideRushModeTimerAnimation.Get()) timer->Show(false, nullptr);
  isRushModeActive = true;
}

void RushModeWindow::Update() {
  if (!isRushModeActive || !rushModeWindowInfo || !rushModeWindowInfo->getCurrentTimeFactor) return;
  // The factor rises while the bar falls: 0.25 of the rush gone leaves a fill of 0.75.
  if (rs::UiImage* bar = rushModeTimerImage.Get())
    bar->SetFillAmount(1.0f - rushModeWindowInfo->getCurrentTimeFactor());
}

void RushModeWindow::Hide(std::function<void()> onComplete, bool isNeedDestroy) {
  BaseWindow::Hide(std::move(onComplete), isNeedDestroy);
  // Still valid after the base call, even when that finishes at once and destroys the window,
  // because the object is only marked until the end of the frame.
  if (BaseAnimation* timer = showHideRushModeTimerAnimation.Get()) timer->Hide(false, nullptr);
}

void RushModeWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("showHideStartRushModeAnimations", showHideStartRushModeAnimations);
  v.Field("showHideRushModeTimerAnimation", showHideRushModeTimerAnimation);
  v.Field("okButton", okButton);
  v.Field("rushModeTimerImage", rushModeTimerImage);
}

}  // namespace roadsquad
