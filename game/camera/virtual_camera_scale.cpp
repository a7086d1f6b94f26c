/*
 * Rewrites the field of view in each camera's lens and remembers which cameras are done. Awake,
 * for the listed cameras, and SetScaledFov, for later ones, share ScaleOnce, so the scaledCameras
 * list guards both paths.
 */
#include "game/camera/virtual_camera_scale.h"

#include <algorithm>

namespace roadsquad {

void VirtualCameraScale::Awake() {
  for (VirtualCameraScaleInfo& entry : mainCameras)
    if (rs::VirtualCamera* camera = entry.camera.Get()) entry.fieldOfView = ScaleOnce(*camera);
}

void VirtualCameraScale::SetScaledFov(rs::VirtualCamera* camera) {
  if (camera) ScaleOnce(*camera);
}

bool VirtualCameraScale::IsScaled(const rs::VirtualCamera* camera) const {
  // The null test matters because a freed camera's handle also yields null and would match.
  return camera && std::any_of(scaledCameras.begin(), scaledCameras.end(),
                               [camera](const rs::Ref<rs::VirtualCamera>& scaled) {
                                 return scaled.Get() == camera;
                               });
}

float VirtualCameraScale::ScaleOnce(rs::VirtualCamera& camera) {
  // The lens holds the scaled value afterwards, so a second pass would compound: at a linear ratio
  // of 1.2, 58 becomes 69.6, then 83.5.
  if (IsScaled(&camera)) return camera.lens.fieldOfView;
  // Freed cameras drop out so the list does not grow with every level's crowd.
  std::erase_if(scaledCameras, [](const rs::Ref<rs::VirtualCamera>& c) { return !c.Get(); });
  camera.lens.fieldOfView = camera_scaling::ScaleFieldOfView(
      camera.lens.fieldOfView, scalingMode, logBase, camera_scaling::ScreenRatio());
  // A camera stays listed while it lives, so later changes to scalingMode or logBase reach only
  // cameras not yet scaled.
  scaledCameras.emplace_back(&camera);
  return camera.lens.fieldOfView;
}

void VirtualCameraScale::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mainCameras", mainCameras);
  v.Field("scalingMode", scalingMode);
  v.Field("logBase", logBase);
}

}  // namespace roadsquad
