/*
 * Turns pointer drags from pixels into viewport fractions and passes them to the OnDragBegin,
 * OnProcessDrag and OnDragEnd hooks.
 */
#include "game/map/drag_controller.h"

#include <algorithm>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/screen.h"

namespace roadsquad {

rs::Vector2 DragController::ToViewport(rs::Vector2 pixels) {
  // The floor of 1 prevents a division by zero when the screen has no size; on a 1000-pixel width,
  // 250 becomes 0.25.
  return {pixels.x / static_cast<float>(std::max(rs::Screen::width(), 1)),
          pixels.y / static_cast<float>(std::max(rs::Screen::height(), 1))};
}

void DragController::OnBeginDrag(rs::PointerEventData& eventData) {
  const rs::Vector2 at = ToViewport(eventData.position);
  OnDragBegin(at);
  const rs::Vector2 delta = ToViewport(eventData.delta);
  // The first push has length defaultZOffset however fast the drag began; a near-zero delta gives
  // no push, as it cannot be normalized.
  const rs::Vector2 push =
      glm::length(delta) > 1e-6f ? glm::normalize(delta) * defaultZOffset : rs::Vector2(0.0f);
  OnProcessDrag(at, push);
}

void DragController::OnDrag(rs::PointerEventData& eventData) {
  const rs::Vector2 delta = ToViewport(eventData.delta);
  // The threshold is in viewport units and applies before sensor scales the step.
  if (glm::length(delta) <= minDragForActive) return;
  OnProcessDrag(ToViewport(eventData.position), {delta.x * sensor.x, delta.y * sensor.y});
}

void DragController::OnEndDrag(rs::PointerEventData&) {
  OnDragEnd();
}

void DragController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("usualSensor", usualSensor);
  v.Field("minDragForActive", minDragForActive);
  v.Field("defaultZOffset", defaultZOffset);
}

}  // namespace roadsquad
