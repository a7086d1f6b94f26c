/*
 * Runs a timed offer that ends one way only, in a restart or a revive. Show fills in the progress
 * and starts the countdown, whose tween redraws the rings and the number and calls Restart on
 * completion; the restart button and RewardClosed are the other ways to end it. Both outcomes
 * check isEnded and go through End before raising their event, so whichever comes first shuts out
 * the other. The countdown has its own tween id, apart from the window's, so it can be stopped
 * alone.
 */
#include "game/ui/windows/base_revive_window.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/windows/revive_window_info.h"
#include "game/ui/windows/window_text.h"

namespace roadsquad {

void BaseReviveWindow::Start() {
  if (rs::Button* restart = restartButton.Get())
    restart->onClick.Add(this, &BaseReviveWindow::Restart);
  if (rs::Button* next = continueButton.Get()) next->onClick.Add(this, &BaseReviveWindow::Continue);
  if (rs::Button* circle = continueCircleButton.Get())
    circle->onClick.Add(this, &BaseReviveWindow::Continue);
  subscribed = true;
}

void BaseReviveWindow::OnEnable() {
  rs::Button* restart = restartButton.Get();
  if (!restart) return;
  // Not clickable for the first 1.6 s; the label's fade then takes 0.8 s, so it finishes about 2.4
  // s after enabling.
  restart->SetInteractable(false);
  rs::Ref<BaseReviveWindow> self(this);
  // On the countdown's clock: with the game paused the button still comes.
  rs::Tweens::CreateSequence()
      .SetId(this)
      .SetIgnoreTimeScale(true)
      .AppendInterval(RESTART_SHOW_DELAY)
      .AppendCallback([self] {
        BaseReviveWindow* window = self.Get();
        if (!window) return;
        if (rs::Button* button = window->restartButton.Get()) {
          button->SetInteractable(true);
          button->gameObject()->SetActive(true);
        }
        if (rs::Text* label = window->restartText.Get())
          rs::UiTweens::Fade(label, window->restartTextAlfa, RESTART_FADE_DURATION)
              .SetId(window)
              .SetIgnoreTimeScale(true);
      });
}

void BaseReviveWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // The id is the address of a member, so the tween must go before the window does.
  rs::Tweens::Kill(&countdownId);
  if (!subscribed) return;
  if (rs::Button* restart = restartButton.Get())
    restart->onClick.Remove(this, &BaseReviveWindow::Restart);
  if (rs::Button* next = continueButton.Get())
    next->onClick.Remove(this, &BaseReviveWindow::Continue);
  if (rs::Button* circle = continueCircleButton.Get())
    circle->onClick.Remove(this, &BaseReviveWindow::Continue);
  subscribed = false;
}

void BaseReviveWindow::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(std::move(screenInfo));
  if (auto* info = dynamic_cast<ReviveWindowInfo*>(CurrentWindowInfo().get()))
    if (rs::Text* label = percentText.Get()) {
      // Rounded down, so 0.999 shows 99 and the label does not reach 100 early.
      const int whole = static_cast<int>(std::floor(info->percent * 100.0f));
      label->SetText(FormatWithValue(label->text(), std::to_string(whole)));
    }
  StartTimer();
}

// The delayed restart button's sequence uses the window as its id, so it does not count here.
bool BaseReviveWindow::IsCountingDown() const {
  return rs::Tweens::IsTweening(&countdownId);
}

// value is the share of time left: with a timerTime of 5 and a value of 0.5, the rings are half
// full and the number is 2 (2.5 rounded down).
void BaseReviveWindow::ShowCountdown(float value) {
  if (rs::UiImage* ring = timerImage.Get()) ring->SetFillAmount(value);
  if (rs::UiImage* shadow = timerShadowImage.Get()) shadow->SetFillAmount(value);
  if (rs::Text* label = timerText.Get())
    label->SetText(std::to_string(static_cast<int>(std::floor(timerTime * value))));
}

void BaseReviveWindow::StartTimer() {
  if (isEnded) return;
  // A repeated call starts over from the full time instead of running two countdowns.
  rs::Tweens::Kill(&countdownId);
  rs::Ref<BaseReviveWindow> self(this);
  rs::Tweens::Value<float>(1.0f, 0.0f, timerTime,
                           [self](float value) {
                             if (BaseReviveWindow* window = self.Get())
                               window->ShowCountdown(value);
                           })
      .SetEase(rs::Ease::Linear)
      .SetIgnoreTimeScale(true)
      .SetId(&countdownId)
      .SetTarget(this)
      .OnComplete([self] {
        if (BaseReviveWindow* window = self.Get()) window->Restart();
      });
}

void BaseReviveWindow::Restart() {
  if (isEnded) return;
  // Ended before the event, so a listener that calls back in finds isEnded set.
  End();
  OnRestart();
}

void BaseReviveWindow::RewardClosed(bool isSuccess) {
  // An ad closed without success changes nothing: the window stays and the countdown keeps
  // running.
  if (!isSuccess || isEnded) return;
  End();
  OnReborn();
  if (rs::Button* next = continueButton.Get()) next->SetInteractable(false);
  if (rs::Button* circle = continueCircleButton.Get()) circle->SetInteractable(false);
}

void BaseReviveWindow::End() {
  isEnded = true;
  rs::Tweens::Kill(&countdownId);
  Hide(nullptr, true);
}

void BaseReviveWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("restartButton", restartButton);
  v.Field("restartText", restartText);
  v.Field("restartTextAlfa", restartTextAlfa);
  v.Field("continueButton", continueButton);
  v.Field("continueCircleButton", continueCircleButton);
  v.Field("percentText", percentText);
  v.Field("timerText", timerText);
  v.Field("timerImage", timerImage);
  v.Field("timerShadowImage", timerShadowImage);
  v.Field("timerTime", timerTime);
}

}  // namespace roadsquad
