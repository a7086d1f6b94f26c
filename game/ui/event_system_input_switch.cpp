#include "game/ui/event_system_input_switch.h"

#include "engine/core/scene.h"

namespace roadsquad {

void EventSystemInputSwitch::SetEnabled(bool enabled) {
  // current() only answers while a system is enabled: the switch keeps its own link.
  if (!eventSystem) eventSystem = rs::FindObjectOfType<rs::EventSystem>();
  if (rs::EventSystem* system = eventSystem.Get()) system->SetEnabled(enabled);
}

void EventSystemInputSwitch::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("eventSystem", eventSystem);
}

}  // namespace roadsquad
