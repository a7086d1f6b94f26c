#pragma once
// CameraScale: one plain camera a CameraScaler fits to the screen, with the view it ended up
// with (field of view in degrees, or orthographic size for an orthographic camera).

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace roadsquad {

struct CameraScale {
  rs::Ref<rs::Camera> camera;
  float fieldOfView = 0.0f;  // written when the camera is scaled

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("camera", camera);
    v.Field("fieldOfView", fieldOfView);
  }
};

}  // namespace roadsquad
