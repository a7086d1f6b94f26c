/*
 * Fits plain cameras to the screen ratio, working on orthographic size or field of view as each
 * camera requires. Awake stores every fitted value in its entry, and ScaleMultiplier computes from
 * that stored value, so Awake must run first and repeated multipliers do not pile up: a fitted 50
 * times 1.2 gives 60, and a later 1.0 gives 50 again.
 */
#include "game/camera/camera_scaler.h"

#include <algorithm>
#include <cmath>

namespace roadsquad {

void CameraScaler::Awake() {
  for (CameraScale& entry : mainCameras)
    if (rs::Camera* camera = entry.camera.Get()) entry.fieldOfView = Fit(*camera);
}

void CameraScaler::ScaleMultiplier(float multiplier) {
  if (!std::isfinite(multiplier) || multiplier <= 0.0f) return;
  for (const CameraScale& entry : mainCameras) {
    rs::Camera* camera = entry.camera.Get();
    if (!camera) continue;
    const float value = entry.fieldOfView * multiplier;
    // Only the field of view is capped; an orthographic size has no upper limit here.
    if (camera->orthographic)
      camera->orthographicSize = value;
    else
      camera->fieldOfView = std::min(value, camera_scaling::MAX_FIELD_OF_VIEW);
  }
}

void CameraScaler::SetScaledFov(rs::Camera* camera, float fieldOfView) {
  if (!camera) return;
  if (camera->orthographic)
    camera->orthographicSize = fieldOfView;
  else
    camera->fieldOfView = fieldOfView;
  // Fit scales whatever view the camera holds, so the new value must be assigned first.
  Fit(*camera);
}

float CameraScaler::Fit(rs::Camera& camera) const {
  const float ratio = camera_scaling::ScreenRatio();
  if (camera.orthographic) {
    const float scaled =
        camera_scaling::Scale(camera.orthographicSize, scalingMode, logBase, ratio);
    // An unusable result leaves the authored size in place.
    if (std::isfinite(scaled) && scaled > 0.0f) camera.orthographicSize = scaled;
    return camera.orthographicSize;
  }
  camera.fieldOfView =
      camera_scaling::ScaleFieldOfView(camera.fieldOfView, scalingMode, logBase, ratio);
  return camera.fieldOfView;
}

void CameraScaler::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mainCameras", mainCameras);
  v.Field("scalingMode", scalingMode);
  v.Field("logBase", logBase);
}

}  // namespace roadsquad
