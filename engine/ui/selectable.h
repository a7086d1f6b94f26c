#pragma once
// Selectable: the base of the controls (Button, Toggle, Dropdown, InputField). It tracks the
// pointer (inside, pressed), knows whether it is interactable (its own flag and every
// transparency group above it), and shows its state by tinting its target graphic with the
// colours of its ColorBlock: normal, highlighted (pointer over), pressed, selected, disabled,
// faded over fadeDuration seconds of unscaled time (a paused game still animates its menus).

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace rs {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  void VisitFields(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
  }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  static constexpr const char* kTypeName = "Selectable";
  const char* GetTypeName() const override { return kTypeName; }

  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Its own flag, and no transparency group above it says otherwise.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // Pressing it makes it the selected object (text fields, drop-downs); off for buttons.
  bool selectOnPress() const { return selectOnPress_; }
  void SetSelectOnPress(bool value) { selectOnPress_ = value; }

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Re-applies the state's tint (after interactable changes); `instant` skips the fade.
  void RefreshState(bool instant = false);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool selectOnPress_ = false;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace rs

RS_ENUM_NAMES(rs::Selectable::Transition, "None", "ColorTint")
