#pragma once
// ToggleGroup: toggles of which at most one is on (radio buttons); with allowSwitchOff false
// exactly one stays on once any is.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class Toggle;

class ToggleGroup : public Component {
  RS_COMPONENT(ToggleGroup)

 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the other toggles off after `toggle` came on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Allowed only with allowSwitchOff (otherwise one stays on).
  void SetAllTogglesOff(bool notify = true);

  void VisitFields(FieldVisitor& visitor) override;
  void Start() override;

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rs
