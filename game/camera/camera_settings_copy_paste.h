#pragma once
// CameraSettingsCopyPaste: keeps one camera's field of view equal to another's (a camera that
// renders an overlay of the world in step with the camera the brain zooms).

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace roadsquad {

class CameraSettingsCopyPaste : public rs::Component {
  RS_COMPONENT(CameraSettingsCopyPaste)

 public:
  rs::Ref<rs::Camera> initCamera;    // copied from
  rs::Ref<rs::Camera> targetCamera;  // copied to

  // Gives `to` the field of view of `from` when they differ; true when it changed.
  static bool CopyFieldOfView(const rs::Camera& from, rs::Camera& to);

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace roadsquad
