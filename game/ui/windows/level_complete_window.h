#pragma once
// LevelCompleteWindow: "level complete" with a next-level and a close button. Showing it
// releases the joystick as if the finger had been lifted, so the crowd stops under it. Next
// level asks the level manager for the next level and hides the window; close hides it and
// raises OnLevelPopupClosed.

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class LevelCompleteWindow : public BaseWindow {
  RS_COMPONENT(LevelCompleteWindow)

 public:
  static inline rs::Event<> OnLevelPopupClosed;

  rs::Ref<rs::Button> closeButton;
  rs::Ref<rs::Button> nextLevelButton;

  void Show(WindowInfoPtr screenInfo) override;
  void NextLevelButton_OnClick();
  void CloseButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isClosing = false;
  bool subscribed = false;
};

}  // namespace roadsquad
