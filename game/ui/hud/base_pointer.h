#pragma once
// BasePointer: an arrow that circles the pointer's centre and points outwards at a given angle
// (towards something off screen). The arrow's distance from the centre is kept; only where on
// the circle it sits, and its facing, change. Bound to controls and animations in templates.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace roadsquad {

class BasePointer : public rs::Component {
  RS_COMPONENT(BasePointer)

 public:
  rs::Ref<rs::Transform> arrowTransform;

  rs::RectTransform* PointerRectTransform() const;

  // Degrees about the screen axis, counter-clockwise.
  void RotatePointer(float newAngle);

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  rs::Ref<rs::RectTransform> pointerRectTransform;
};

}  // namespace roadsquad
