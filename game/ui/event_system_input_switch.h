#pragma once
// EventSystemInputSwitch: lets the input blocker (TouchManager) switch the scene's UI event
// system off and on. The window manager fits one to the touch manager when it has no dispatcher
// yet, so windows and coin flights really block touches in the game.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "game/common/input_switch.h"

namespace roadsquad {

class EventSystemInputSwitch : public rs::Component, public InputSwitch {
  RS_COMPONENT(EventSystemInputSwitch)

 public:
  // The event system switched; the scene's first one when unset.
  rs::Ref<rs::EventSystem> eventSystem;

  // InputSwitch: the event system's on/off (this component's own switch is Component's).
  void SetEnabled(bool enabled) override;
  using rs::Component::enabled;

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
