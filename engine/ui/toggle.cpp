/*
 * Keeps an on/off state in step with its graphic and its group. Clicks and both setters go through
 * Set, which stores the value, lets an active group correct it, then fades the graphic and raises
 * the event. Group membership follows enabling: OnEnable registers, OnDisable and OnDestroy take
 * the toggle out again.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace rs {

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ is already stored, so AnyTogglesOn counts this toggle's new value. Switching off the
    // group's last one without allowSwitchOff finds none on and turns it back on; listeners then
    // get true.
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic(toggleTransition_ == ToggleTransition::None);
  if (notify) onValueChanged(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
  Graphic* g = graphic_.Get();
  if (!g) return;
  g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(this);
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("isOn", isOn_);
  v.Field("toggleTransition", toggleTransition_);
  v.Field("graphic", graphic_);
  v.Field("group", group_);
  if (v.Assigns()) ShowGraphic(true);
}

}  // namespace rs
