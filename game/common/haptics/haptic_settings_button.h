#pragma once
// HapticSettingsButton: the vibration switch in the game screen's settings panel. A click flips
// the player's setting (HapticsManager::IsHapticEnable); the two-picture toggle on the same
// object shows its first picture while vibration is on and its second while it is off, and
// flips itself on the same click, so picture and setting stay in step.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/common/haptics/haptics_manager.h"

namespace roadsquad {

class ChangeImageButtonComponent;

class HapticSettingsButton : public rs::Component {
  RS_COMPONENT(HapticSettingsButton)

 public:
  rs::Ref<ChangeImageButtonComponent> changeImageButtonComponent;  // taken from this object
  rs::Ref<rs::Button> button;                                      // taken from this object

  void Button_OnClick();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  rs::Ref<rs::Button> listenedButton;
};

// HapticButton: a button that vibrates when clicked (through the haptics manager's gate).
class HapticButton : public rs::Component {
  RS_COMPONENT(HapticButton)

 public:
  rs::HapticKind hapticType = rs::HapticKind::Selection;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick();
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
