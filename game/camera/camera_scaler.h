#pragma once
// CameraScaler: fits plain cameras (those no camera brain drives, such as the map camera) to
// the screen the way VirtualCameraScale fits virtual ones: on creation each listed camera's
// view is scaled for the screen's height-to-width ratio and the result remembered, so a later
// zoom (ScaleMultiplier) is relative to the fitted view and not the authored one. An
// orthographic camera scales its orthographic size instead of its field of view.
//
//   CameraScaler::Instance()->ScaleMultiplier(1.2f);   // 20% wider than the fitted view

#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/singleton.h"
#include "engine/render/camera.h"
#include "game/camera/camera_scale.h"
#include "game/camera/scaling_mode.h"

namespace roadsquad {

class CameraScaler : public rs::Singleton<CameraScaler> {
  RS_COMPONENT(CameraScaler)

 public:
  static constexpr float NORMAL_RESOLUTION = camera_scaling::NORMAL_RESOLUTION;

  std::vector<CameraScale> mainCameras;
  ScalingMode scalingMode = ScalingMode::LinearScaling;
  float logBase = 2.0f;

  // Every listed camera's view becomes its fitted view times `multiplier`.
  void ScaleMultiplier(float multiplier);
  // Gives `camera` the view `fieldOfView` (orthographic size for an orthographic camera) and
  // fits it to the screen.
  void SetScaledFov(rs::Camera* camera, float fieldOfView);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  // Fits the camera's current view; returns the fitted value.
  float Fit(rs::Camera& camera) const;
};

}  // namespace roadsquad
