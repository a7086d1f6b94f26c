/*
 * Converts a pointer position into a deflection measured in ring radii and places the knob to
 * match. OnDrag does the work: it measures from the ring's centre, drops a disabled axis, lets the
 * virtual HandleInput apply the dead zone and the length limit, then moves the knob. Snapping
 * happens only when Horizontal or Vertical is read, so the knob shows the unsnapped input. Events
 * may arrive before Start, so IsUsable runs set-up on demand.
 */
#include "game/units/joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform_utility.h"

namespace roadsquad {

void Joystick::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("axisOptions", axisOptions);
  v.Field("snapX", snapX);
  v.Field("snapY", snapY);
  v.Field("background", background);
  v.Field("handle", handle);
}

void Joystick::SetHandleRange(float value) {
  handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
  deadZone = std::abs(value);
}

// --- Set-up ---

void Joystick::Start() {
  if (!isSetUp) SetUp();
}

void Joystick::SetUp() {
  // Set even if no canvas is found below, so the error is logged once and not at every event.
  isSetUp = true;
  // Values loaded through VisitFields bypass the setters, so their sign is dropped here as well.
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  // Null when the transform is not a RectTransform; IsUsable then reports false.
  baseRect = dynamic_cast<rs::RectTransform*>(transform());
  canvas = GetComponentInParent<rs::Canvas>();
  if (!canvas) rs::Log::Error("The Joystick is not placed inside a canvas");
  // A central pivot makes the ring's position its centre, which OnDrag measures from.
  if (rs::RectTransform* ring = background.Get()) ring->SetPivot({0.5f, 0.5f});
  if (rs::RectTransform* knob = handle.Get()) {
    // Anchored to the middle of the ring, the knob rests at (0, 0) and its anchored position is
    // the deflection itself.
    knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob->SetPivot({0.5f, 0.5f});
    knob->SetAnchoredPosition({0.0f, 0.0f});
  }
}

bool Joystick::IsUsable() {
  if (!isSetUp) SetUp();
  // The knob is not required: without a handle the stick still produces input.
  return canvas && baseRect && background;
}

void Joystick::ChooseCamera() {
  // Cleared first, so a camera from an earlier render mode is not used for an overlay canvas.
  cam.reset();
  rs::Canvas* owner = canvas.Get();
  if (owner && owner->effectiveRenderMode() == rs::RenderMode::ScreenSpaceCamera)
    cam = owner->renderCamera();
}

rs::Vector2 Joystick::RingRadius() const {
  rs::RectTransform* ring = background.Get();
  return ring ? ring->size() * 0.5f : rs::Vector2(0.0f);
}

// --- Outputs ---

float Joystick::Horizontal() const {
  return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
  return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  // Without this exit a centred axis would snap to -1, since the sign test below only asks for
  // values above zero.
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // With both axes, the stick counts as straight along an axis within 22.5 degrees of it.
  const float angle = rs::math::Angle(input, rs::Vector2(0.0f, 1.0f));
  // The angle is taken from straight up. Input (0.3, 0.9) lies about 18 degrees off, so horizontal
  // gives 0 and vertical 1; (0.5, 0.5) at 45 degrees gives 1 on both.
  if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
  return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

// --- Events ---

void Joystick::OnPointerDown(rs::PointerEventData& eventData) {
  // Input is computed before the stick counts as active, so a listener polling isInputActive
  // doesn't get the value from before the press.
  OnDrag(eventData);
  isInputActive = true;
}

void Joystick::OnDrag(rs::PointerEventData& eventData) {
  if (!IsUsable()) return;
  ChooseCamera();
  rs::RectTransform* ring = background.Get();
  const rs::Vector2 centre = rs::RectTransformUtility::WorldToScreenPoint(Cam(), ring->position());
  const rs::Vector2 radius = RingRadius();
  const float scale = canvas->pixelScale();
  // Radius is in canvas units and the pointer in pixels. A ring 200 wide at scale 2 reaches 200
  // pixels, so a touch 100 pixels right of centre gives x = 0.5.
  const rs::Vector2 reach = radius * scale;
  // A ring without width or height gives zero on that axis instead of a division by zero.
  input = {reach.x > 0 ? (eventData.position.x - centre.x) / reach.x : 0.0f,
           reach.y > 0 ? (eventData.position.y - centre.y) / reach.y : 0.0f};
  // The unused axis goes before the length is taken, so sideways movement can't lift the input out
  // of the dead zone.
  if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
  if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
  const float magnitude = glm::length(input);
  const rs::Vector2 normalised = magnitude > 0 ? input / magnitude : rs::Vector2(0.0f);
  // May rewrite the member input, so the knob is placed only afterwards.
  HandleInput(magnitude, normalised, radius, Cam());
  if (rs::RectTransform* knob = handle.Get())
    knob->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::HandleInput(float magnitude, rs::Vector2 normalised, rs::Vector2 radius,
                           const rs::RenderCamera* camera) {
  // Input past the dead zone is not rescaled: with deadZone 0.2, length 0.2 gives zero, 0.3 stays
  // 0.3, and 1.5 becomes 1.
  if (magnitude > deadZone) {
    if (magnitude > 1.0f) input = normalised;
  } else {
    input = rs::Vector2(0.0f);
  }
}

void Joystick::OnPointerUp(rs::PointerEventData& eventData) {
  input = rs::Vector2(0.0f);
  if (rs::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
  isInputActive = false;
}

void Joystick::Release() {
  rs::PointerEventData none;
  // A virtual call, so a derived stick runs its whole release, including its own events.
  OnPointerUp(none);
}

rs::Vector2 Joystick::ScreenPointToAnchoredPosition(rs::Vector2 screenPosition) const {
  rs::RectTransform* area = baseRect.Get();
  rs::RectTransform* ring = background.Get();
  if (!area || !ring) return rs::Vector2(0.0f);
  rs::Vector2 local{0.0f};
  if (!rs::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPosition, Cam(),
                                                                    local))
    return rs::Vector2(0.0f);
  // From the area's pivot to the ring's anchor point inside the area.
  const rs::Vector2 size = area->size();
  // With an 800 by 600 area, pivot (0.5, 0.5) and ring anchor (0, 0), local (100, 50) becomes
  // (500, 350); with the anchor at the centre it stays (100, 50).
  return local - ring->anchorMax() * size + area->pivot() * size;
}

}  // namespace roadsquad
