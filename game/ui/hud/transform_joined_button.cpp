/*
 * Ties a one-shot tap to a followed world object. Initialize stores the target and the callback
 * and switches the button on; a tap switches it off and runs the callback. SetIsActive moves the
 * base flag, which lets LateUpdate follow the target, together with the root's visibility.
 */
#include "game/ui/hud/transform_joined_button.h"

#include <utility>

namespace roadsquad {

void TransformJoinedButton::VisitFields(rs::FieldVisitor& v) {
  TransformJoinedUiItem::VisitFields(v);
  v.Field("button", button);
  v.Field("root", root);
}

void TransformJoinedButton::Awake() {
  if (rs::Button* clickable = button.Get()) {
    clickable->onClick.Add(this, &TransformJoinedButton::Button_OnClick);
    listening = true;
  }
}

void TransformJoinedButton::OnDestroy() {
  if (!listening) return;
  listening = false;
  if (rs::Button* clickable = button.Get())
    clickable->onClick.Remove(this, &TransformJoinedButton::Button_OnClick);
}

void TransformJoinedButton::SetIsActive(bool value) {
  TransformJoinedUiItem::SetIsActive(value);
  if (rs::GameObject* shown = root.Get()) shown->SetActive(value);
}

void TransformJoinedButton::Initialize(rs::Camera* camera, rs::Transform* followed,
                                       rs::Vector3 screenOffset, std::function<void()> onClick) {
  Setup(camera, followed, screenOffset);
  onButtonClick = std::move(onClick);
  SetIsActive(true);
}

void TransformJoinedButton::Button_OnClick() {
  // Off comes before the callback, so a callback that switches the button on again has the last
  // word. An empty callback just closes the button.
  SetIsActive(false);
  if (onButtonClick) onButtonClick();
}

}  // namespace roadsquad
