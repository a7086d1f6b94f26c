#pragma once
// GateSash: one leaf of a gate. When the gate opens the leaf slides openOffset metres along its
// own forward axis, at once or over `duration` seconds.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

struct GateSash {
  rs::Ref<rs::Transform> gateSashTransform;
  float openOffset = 3.0f;
  float duration = 0.5f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("gateSashTransform", gateSashTransform);
    v.Field("openOffset", openOffset);
    v.Field("duration", duration);
  }
};

}  // namespace roadsquad
