#pragma once
// DragController: the one-finger drag source of the world map, on a screen-wide UI surface
// under the map window. Positions and deltas go out in viewport units (0..1 across the screen,
// origin bottom-left); steps smaller than minDragForActive raise nothing, others are scaled by
// the sensor.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"

namespace roadsquad {

class DragController : public rs::Component,
                       public rs::IBeginDragHandler,
                       public rs::IDragHandler,
                       public rs::IEndDragHandler {
  RS_COMPONENT(DragController)

 public:
  static inline rs::Event<rs::Vector2> OnDragBegin;
  static inline rs::Event<rs::Vector2, rs::Vector2> OnProcessDrag;
  static inline rs::Event<> OnDragEnd;

  rs::Vector2 usualSensor{1.0f, 1.0f};
  float minDragForActive = 0.0f;
  float defaultZOffset = 0.0f;

  void SetNewSensor(rs::Vector2 value) { sensor = value; }
  void SetDefaultSensor() { sensor = usualSensor; }

  void OnBeginDrag(rs::PointerEventData& eventData) override;
  void OnDrag(rs::PointerEventData& eventData) override;
  void OnEndDrag(rs::PointerEventData& eventData) override;

  // Screen pixels to viewport units.
  static rs::Vector2 ToViewport(rs::Vector2 pixels);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override { sensor = usualSensor; }

 private:
  rs::Vector2 sensor{1.0f, 1.0f};
};

}  // namespace roadsquad
