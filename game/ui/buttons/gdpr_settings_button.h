#pragma once
// GDPRSettingsButton: the privacy button of the settings panel; a click withdraws the player's
// consent to data processing through the SDK.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace roadsquad {

class GDPRSettingsButton : public rs::Component {
  RS_COMPONENT(GDPRSettingsButton)

 public:
  rs::Ref<rs::Button> button;  // the button on this object when not set

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Button_OnClick();
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
