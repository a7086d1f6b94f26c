#pragma once
// BaseReviveWindow: a revive offer of the percentage kind: how far the level got ("45%"), a
// restart button that fades in after 1.6 s, two continue buttons and a countdown in real time
// (it runs while the game's time scale is 0). Restart, or the countdown running out, raises
// OnRestart and hides the window; a watched ad (RewardClosed(true)) raises OnReborn instead.
// Either ends the window once.

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class BaseReviveWindow : public BaseWindow {
  RS_COMPONENT(BaseReviveWindow)

 public:
  static constexpr float RESTART_SHOW_DELAY = 1.6f;
  static constexpr float RESTART_FADE_DURATION = 0.8f;

  static inline rs::Event<> OnRestart;
  static inline rs::Event<> OnReborn;

  rs::Ref<rs::Button> restartButton;
  rs::Ref<rs::Text> restartText;
  float restartTextAlfa = 1.0f;  // alpha the restart label fades to
  rs::Ref<rs::Button> continueButton;
  rs::Ref<rs::Button> continueCircleButton;
  rs::Ref<rs::Text> percentText;  // its text is the format: "{0}%"
  rs::Ref<rs::Text> timerText;
  rs::Ref<rs::UiImage> timerImage;
  rs::Ref<rs::UiImage> timerShadowImage;
  float timerTime = 5.0f;

  bool IsCountingDown() const;

  void Show(WindowInfoPtr screenInfo) override;
  void StartTimer();
  // The rewarded ad closed: a watched one revives (OnReborn) and ends the window.
  void RewardClosed(bool isSuccess);
  void Restart();
  // The continue buttons' answer belongs to the caller; nothing here.
  void Continue() {}

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  struct CountdownKey {};

  void ShowCountdown(float value);
  void End();

  CountdownKey countdownId;
  bool isEnded = false;
  bool subscribed = false;
};

}  // namespace roadsquad
