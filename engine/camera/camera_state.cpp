/*
 * Mixes two camera states into one, using the same weight for pose and lens.
 */
#include "engine/camera/camera_state.h"

namespace rs {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  // Needed because LerpUnclamped would extrapolate; at 0.25, fields of view 60 and 40 give 55.
  t = math::Clamp01(t);
  CameraState out;
  out.position = math::LerpUnclamped(a.position, b.position, t);
  out.rotation = math::Slerp(a.rotation, b.rotation, t);
  out.fieldOfView = math::LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
  out.nearClip = math::LerpUnclamped(a.nearClip, b.nearClip, t);
  out.farClip = math::LerpUnclamped(a.farClip, b.farClip, t);
  return out;
}

}  // namespace rs
