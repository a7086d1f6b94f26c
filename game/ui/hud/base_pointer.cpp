/*
 * Moves an arrow around its parent's origin by turning its local position and its facing through
 * the same angle.
 */
#include "game/ui/hud/base_pointer.h"

#include <cmath>

#include "engine/core/math.h"

namespace roadsquad {

void BasePointer::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("arrowTransform", arrowTransform);
  v.Field("pointerRectTransform", pointerRectTransform);
}

rs::RectTransform* BasePointer::PointerRectTransform() const {
  if (rs::RectTransform* rect = pointerRectTransform.Get()) return rect;
  return dynamic_cast<rs::RectTransform*>(transform());
}

void BasePointer::RotatePointer(float newAngle) {
  rs::Transform* arrow = arrowTransform.Get();
  if (!arrow) return;
  rs::Vector3 euler = arrow->localEulerAngles();
  // Only the difference from the current angle is applied, so the arrow's place and facing must
  // already agree in the template. From (100, 0) at 0 degrees, an angle of 90 gives (0, 100) at
  // 90.
  const float delta = newAngle - euler.z;
  const float radians = delta * rs::math::kDeg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const rs::Vector3 p = arrow->localPosition();
  arrow->SetLocalPosition({p.x * c - p.y * s, p.x * s + p.y * c, 0.0f});
  euler.z += delta;
  arrow->SetLocalEulerAngles(euler);
}

}  // namespace roadsquad
