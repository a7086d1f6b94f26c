/*
 * Tracks pointer, selection and interactable flags and turns them into one visual state that tints
 * the target graphic. Event handlers and setters change a flag, then call RefreshState, which
 * works the state out afresh and starts a colour fade. Setup changes and enabling apply the tint
 * at once, while interaction fades it.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace rs {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Without a game object there are no groups to ask, so its own flag decides.
  return !gameObject() || CanvasGroup::Combined(gameObject()->transform()).interactable;
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) {
    // Drops a press in progress, so enabling the control again before the pointer is released does
    // not show it pressed.
    pointerDown_ = false;
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  RefreshState();
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  RefreshState(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a selected control under the pointer shows Selected, and a press
  // hides both until release.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  Graphic* graphic = targetGraphic_.Get();
  if (!graphic || transition_ != Transition::ColorTint) return;
  Color target = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      target = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      target = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      target = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      target = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      target = colors_.disabledColor;
      break;
  }
  graphic->CrossFadeColor(target * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration,
                          true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Set before selecting, so a refresh during the selection already sees the press.
  pointerDown_ = true;
  if (selectOnPress_) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  }
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not guarded by IsInteractable, so a press that began while the control was interactable still
  // ends if it has since been disabled.
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Recorded even when not interactable, so the highlight is right once the control becomes usable
  // again.
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState();
}

void Selectable::OnSelect() {
  selected_ = true;
  RefreshState();
}

void Selectable::OnDeselect() {
  selected_ = false;
  RefreshState();
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept; otherwise one on the same object is used.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  RefreshState(true);
}

void Selectable::OnDisable() {
  // All three flags are cleared, so the control does not come back pressed, highlighted or
  // selected when enabled again.
  pointerDown_ = false;
  pointerInside_ = false;
  selected_ = false;
  // Sets the normal colour directly, because RefreshState would choose the disabled one for a
  // non-interactable control.
  if (Graphic* graphic = targetGraphic_.Get(); graphic && transition_ == Transition::ColorTint)
    graphic->CrossFadeColor(colors_.normalColor * colors_.colorMultiplier, 0.0f, true, true);
}

void Selectable::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("interactable", interactable_);
  v.Field("transition", transition_);
  v.Field("colors", colors_);
  v.Field("targetGraphic", targetGraphic_);
  // Refreshes only when the visitor writes values, and only on an active control; others get their
  // tint in OnEnable.
  if (v.Assigns() && isActiveAndEnabled()) RefreshState(true);
}

}  // namespace rs
