#pragma once
// VirtualCameraScaleInfo: one virtual camera a VirtualCameraScale widens, with the field of
// view it ended up with on this screen.

#include "engine/camera/virtual_camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"

namespace roadsquad {

struct VirtualCameraScaleInfo {
  rs::Ref<rs::VirtualCamera> camera;
  float fieldOfView = 0.0f;  // written when the camera is scaled

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("camera", camera);
    v.Field("fieldOfView", fieldOfView);
  }
};

}  // namespace roadsquad
