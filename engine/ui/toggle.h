#pragma once
// Toggle: an on/off control. A click flips isOn (unless it belongs to a group that keeps one
// toggle on), shows or hides its `graphic` (the check mark; faded when toggleTransition is
// Fade) and raises onValueChanged with the new value.
//
//   toggle->onValueChanged.AddListener([](bool on) { Haptics::SetEnabled(on); });
//   toggle->SetIsOnWithoutNotify(Haptics::IsEnabled());

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace rs {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  RS_COMPONENT(Toggle)

 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic(bool instant);

  bool isOn_ = true;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace rs

RS_ENUM_NAMES(rs::Toggle::ToggleTransition, "None", "Fade")
