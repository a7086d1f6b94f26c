/*
 * Adds ring placement, image visibility and two static events around the base stick, which still
 * computes the input. A press moves the ring and then lets the base measure, physics steps
 * broadcast the direction while the stick is held, and a release restores the ring before
 * reporting the end.
 */
#include "game/units/floating_joystick.h"

namespace roadsquad {

void FloatingJoystick::VisitFields(rs::FieldVisitor& v) {
  Joystick::VisitFields(v);
  v.Field("isCenterStatic", isCenterStatic);
  v.Field("joystickImages", joystickImages);
}

void FloatingJoystick::SetUp() {
  Joystick::SetUp();
  // The rest place has to be read before any press moves the ring.
  if (rs::RectTransform* ring = background.Get())
    initialAnchoredPosition = ring->anchoredPosition();
  ShowImages(false);
}

void FloatingJoystick::ShowImages(bool isShown) {
  for (const rs::Ref<rs::UiImage>& image : joystickImages)
    if (rs::UiImage* shown = image.Get()) shown->SetEnabled(isShown);
}

void FloatingJoystick::OnPointerDown(rs::PointerEventData& eventData) {
  // IsUsable runs a pending SetUp, so the rest place is stored before the ring moves below.
  if (!IsUsable()) return;
  ChooseCamera();
  background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
  ShowImages(true);
  Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::HandleInput(float magnitude, rs::Vector2 normalised, rs::Vector2 radius,
                                   const rs::RenderCamera* camera) {
  Joystick::HandleInput(magnitude, normalised, radius, camera);
  // Beyond the ring the ring follows the finger, so turning back answers at once.
  if (magnitude > 1.0f && !isCenterStatic) {
    // The base has already cut input to unit length. With magnitude 1.5, input (1, 0) and radius
    // 100, the ring moves 50 to the right.
    if (rs::RectTransform* ring = background.Get())
      ring->SetAnchoredPosition(ring->anchoredPosition() + (magnitude - 1.0f) * input * radius);
  }
}

void FloatingJoystick::OnPointerUp(rs::PointerEventData& eventData) {
  // Release can arrive before Start; without set-up the ring would go to the default (0, 0)
  // instead of its rest place.
  if (!isSetUp) SetUp();
  if (rs::RectTransform* ring = background.Get())
    ring->SetAnchoredPosition(initialAnchoredPosition);
  ShowImages(false);
  Joystick::OnPointerUp(eventData);
  // Raised after the base cleared input and isInputActive, so listeners find the stick already at
  // rest.
  OnJoystickFinish();
}

void FloatingJoystick::FixedUpdate() {
  if (isInputActive && !OnJoystick.Empty()) OnJoystick(Direction());
}

}  // namespace roadsquad
