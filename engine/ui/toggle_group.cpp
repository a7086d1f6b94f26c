/*
 * Holds references to the registered toggles and switches the others off when one comes on. It
 * changes them through Toggle's own setters, and Toggle::Set asks back through AnyTogglesOn and
 * allowSwitchOff whether a toggle may go off. The toggle passed to NotifyToggleOn must therefore
 * already be on, or the last of the others would refuse.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace rs {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (const auto& t : toggles_)
    if (t.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Listeners of onValueChanged may register or unregister toggles meanwhile, which would
  // invalidate a loop over toggles_ itself.
  std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& ref : toggles) {
    Toggle* other = ref.Get();
    if (!other || other == toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) out.push_back(toggle);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool oldAllow = allowSwitchOff_;
  // With this false, the last toggle to go off would find no other on and switch itself back on.
  allowSwitchOff_ = true;
  std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& ref : toggles) {
    if (Toggle* t = ref.Get()) {
      if (notify)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff_ = oldAllow;
}

void ToggleGroup::Start() {
  // Several toggles on at the start: keep the first.
  std::vector<Toggle*> on = ActiveToggles();
  // on[0] is still on, so the group lets the rest go off.
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
  if (!allowSwitchOff_ && on.empty() && !toggles_.empty())
    if (Toggle* first = toggles_.front().Get()) first->SetIsOnWithoutNotify(true);
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("allowSwitchOff", allowSwitchOff_);
}

}  // namespace rs
