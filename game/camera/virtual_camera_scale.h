#pragma once
// VirtualCameraScale: widens the game's virtual cameras on screens taller than 16:9 portrait,
// so a tall phone sees the whole width of the road. The listed cameras are scaled once when it
// is created; cameras that come later (the crowd-size cameras of a crowd) are scaled through
// SetScaledFov when the camera controller takes them into use. A camera is never scaled twice.
//
//   scale->scalingMode = ScalingMode::LogarithmScaling;
//   scale->logBase = 2;
//   scale->SetScaledFov(crowdCamera);   // 58 degrees on 1080 x 1920, wider on 1080 x 2340

#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/camera/scaling_mode.h"
#include "game/camera/virtual_camera_scale_info.h"

namespace roadsquad {

class VirtualCameraScale : public rs::Component {
  RS_COMPONENT(VirtualCameraScale)

 public:
  static constexpr float NORMAL_RESOLUTION = camera_scaling::NORMAL_RESOLUTION;

  std::vector<VirtualCameraScaleInfo> mainCameras;
  ScalingMode scalingMode = ScalingMode::LinearScaling;
  float logBase = 2.0f;

  // Scales `camera`'s lens for the current screen unless it was scaled already.
  void SetScaledFov(rs::VirtualCamera* camera);
  bool IsScaled(const rs::VirtualCamera* camera) const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  // Returns the field of view the camera has after scaling (scaled now or before).
  float ScaleOnce(rs::VirtualCamera& camera);

  std::vector<rs::Ref<rs::VirtualCamera>> scaledCameras;
};

}  // namespace roadsquad
