/*
 * Runs the revive offer as a small state machine. Show starts the countdown; a revive press stops
 * it and waits for the ad, and a close press or the end of the countdown answers no. A successful
 * ad answers yes, a failed one returns to a full countdown. isWaitingForAd and isAnswered keep
 * these paths apart, and both answers go through Answer.
 */
#include "game/ui/windows/revive_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/ads/quillo_controller.h"
#include "game/flow/level_manager.h"
#include "game/persistence/remote/quillo_app.h"

namespace roadsquad {

void ReviveWindow::Start() {
  if (rs::Button* revive = reviveButton.Get())
    revive->onClick.Add(this, &ReviveWindow::ReviveButton_OnClick);
  if (rs::Button* close = closeButton.Get())
    close->onClick.Add(this, &ReviveWindow::CloseButton_OnClick);
  subscribed = true;
  QuilloController::TrackRewardedOffer(QuilloApp::AD_REWARDED_REVIVE_PLAYER);
}

void ReviveWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  StopCountdown();
  if (!subscribed) return;
  if (rs::Button* revive = reviveButton.Get())
    revive->onClick.Remove(this, &ReviveWindow::ReviveButton_OnClick);
  if (rs::Button* close = closeButton.Get())
    close->onClick.Remove(this, &ReviveWindow::CloseButton_OnClick);
  subscribed = false;
}

void ReviveWindow::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(std::move(screenInfo));
  StartTimer();
}

// The tween is found by the address of countdownId, so each window sees only its own countdown.
bool ReviveWindow::IsCountingDown() const {
  return rs::Tweens::IsTweening(&countdownId);
}

void ReviveWindow::SetTouchBlocked(bool isBlocked) {
  if (rs::GameObject* blocker = touchBlocker.Get()) blocker->SetActive(isBlocked);
}

// With timerTime 5, a value of 0.5 gives 3.5 and the label reads 3, while a value of 0 still reads
// 1. The lower limit of 0 matters only for a negative timerTime.
void ReviveWindow::ShowCountdown(float value) {
  if (rs::UiImage* ring = timerImage.Get()) ring->SetFillAmount(value);
  // The whole part of time x value + 1 counts 5, 4, 3, 2, 1; the very first frame (value 1)
  // would read 6, so the label never shows more than the full time.
  const int seconds =
      std::min(timerTime, static_cast<int>(std::floor(static_cast<float>(timerTime) * value + 1)));
  if (rs::Text* label = timerText.Get()) label->SetText(std::to_string(std::max(seconds, 0)));
}

void ReviveWindow::StopCountdown() {
  rs::Tweens::Kill(&countdownId);
}

void ReviveWindow::StartTimer() {
  if (isAnswered) return;
  // Ends a countdown that is still running, so a second Show can't leave two of them writing to
  // the label.
  StopCountdown();
  SetTouchBlocked(false);
  ShowCountdown(1.0f);
  rs::Ref<ReviveWindow> self(this);
  rs::Tweens::Value<float>(1.0f, 0.0f, static_cast<float>(std::max(timerTime, 0)),
                           [self](float value) {
                             if (ReviveWindow* window = self.Get()) window->ShowCountdown(value);
                           })
      .SetEase(rs::Ease::Linear)
      .SetId(&countdownId)
      .SetTarget(this)
      .OnComplete([self] {
        // Running out takes the same path as a press on close, including its guards.
        if (ReviveWindow* window = self.Get()) window->CloseButton_OnClick();
      });
}

void ReviveWindow::ReviveButton_OnClick() {
  if (isAnswered || isWaitingForAd) return;
  StopCountdown();
  SetTouchBlocked(true);
  // Set before the ad is requested, so a reply arriving within the call itself would still find
  // the flag and clear it.
  isWaitingForAd = true;
  rs::Ref<ReviveWindow> self(this);
  QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_REVIVE_PLAYER, [self](bool isSuccess) {
    ReviveWindow* window = self.Get();
    // The window went with its scene while the ad ran: nobody is waiting for the answer.
    if (!window || window->IsDestroyed()) return;
    // Must be cleared before the countdown restarts: CloseButton_OnClick ignores calls while it is
    // set, so the new countdown would run out without an answer.
    window->isWaitingForAd = false;
    if (isSuccess)
      window->Answer(true);
    else
      window->StartTimer();
  });
}

void ReviveWindow::CloseButton_OnClick() {
  if (isAnswered || isWaitingForAd) return;
  Answer(false);
}

void ReviveWindow::Answer(bool shouldContinueBossFight) {
  // Set first, so that from here on both buttons and StartTimer do nothing, even if the level
  // manager's work leads back to this window.
  isAnswered = true;
  StopCountdown();
  SetTouchBlocked(true);
  if (LevelManager* levels = LevelManager::Current())
    levels->ResetBossFight(shouldContinueBossFight);
  Hide(nullptr, true);
}

void ReviveWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("timerImage", timerImage);
  v.Field("timerText", timerText);
  v.Field("timerTime", timerTime);
  v.Field("reviveButton", reviveButton);
  v.Field("closeButton", closeButton);
  v.Field("touchBlocker", touchBlocker);
}

}  // namespace roadsquad
