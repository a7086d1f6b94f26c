#pragma once
// BaseMenuWindow: the menu screen; its settings button has no action yet.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class BaseMenuWindow : public BaseWindow {
  RS_COMPONENT(BaseMenuWindow)

 public:
  rs::Ref<rs::Button> settingsButton;
  rs::Ref<rs::Button> tapticButton;
  bool isSettingsButtonPressed = false;

  void SettingsButton_OnClick() {}

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool subscribed = false;
};

}  // namespace roadsquad
