#pragma once
// ReviveWindow: offered when the whole crowd has died during a boss fight. A countdown of
// timerTime seconds (5, 4, 3, 2, 1 on the label, the ring emptying) runs from every Show; the
// player may watch a rewarded ad to revive the crowd where it fell and fight on, or close the
// window (or let the countdown run out) to respawn at the checkpoint with the boss healed.
//
// While the ad runs the touch blocker covers the window, so neither button can be pressed
// again. An ad that fails or is skipped starts the countdown again from its full time; the
// window stays. Whichever way the window ends, the level manager hears exactly one answer.
//
// Shown by the level manager (WindowType::ReviveScreen) without an info.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/base_window.h"

namespace rs {
class GameObject;
}

namespace roadsquad {

class ReviveWindow : public BaseWindow {
  RS_COMPONENT(ReviveWindow)

 public:
  rs::Ref<rs::UiImage> timerImage;  // filled image: the ring of the countdown
  rs::Ref<rs::Text> timerText;      // the seconds left
  int timerTime = 5;
  rs::Ref<rs::Button> reviveButton;
  rs::Ref<rs::Button> closeButton;
  // Covers the window and swallows touches while active (during the ad, after an answer).
  rs::Ref<rs::GameObject> touchBlocker;

  // Whether the countdown is running.
  bool IsCountingDown() const;
  // Whether an answer went to the level manager (the window is on its way out).
  bool IsAnswered() const { return isAnswered; }

  void Show(WindowInfoPtr screenInfo) override;
  // Starts the countdown from its full time.
  void StartTimer();
  void ReviveButton_OnClick();
  void CloseButton_OnClick();

  void Start() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  // The countdown's tween id: the window's own id also carries its show and hide sequences,
  // which a stopped countdown must not cancel.
  struct CountdownKey {};

  void SetTouchBlocked(bool isBlocked);
  void ShowCountdown(float value);
  void StopCountdown();
  void Answer(bool shouldContinueBossFight);

  CountdownKey countdownId;
  bool isAnswered = false;
  bool isWaitingForAd = false;
  bool subscribed = false;
};

}  // namespace roadsquad
