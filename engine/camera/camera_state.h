#pragma once
// CameraState: what a camera shows: where it is, where it looks and its lens. Virtual cameras
// compute one each frame; the brain blends them and hands the result to the real camera.
// LensSettings: the designer-set lens of a virtual camera.

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace rs {

struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  void VisitFields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClip", nearClip);
    v.Field("farClip", farClip);
  }
};

struct CameraState {
  Vector3 position{0.0f};
  Quaternion rotation = math::kIdentity;
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // `a` at 0, `b` at 1: positions and lens values in a straight line, rotation along the
  // shorter arc.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
  bool operator==(const CameraState&) const = default;
};

}  // namespace rs
