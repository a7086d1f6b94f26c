#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/scripted_action.h"

namespace rs {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A press from code (the autopilot, a tool) has no input event for a replay to repeat.
  ScriptedActions::Report(
      {ScriptedAction::Kind::PressButton, ScriptedActions::PathOf(gameObject()), 0});
  ScriptedActions::Scope consequences;
  onClick();
}

void Button::OnPointerClick(PointerEventData&) {
  ScriptedActions::Scope fromInput;
  Press();
}

}  // namespace rs
