#pragma once
// LookAtCamera: keeps a world-space panel (a unit's health bar, a popup over a gate) square to
// the main camera, so it reads flat on screen whichever way its unit turns and however the
// camera tilts between the crowd and boss views. The panel takes the camera's rotation, plus
// additionalEulerAngles when set (degrees, added to the camera's Euler angles).
//
// It runs after the frame's updates. The camera is the camera controller's main camera (the
// scene's main camera when there is no controller), taken when the panel first runs.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

class LookAtCamera : public rs::Component {
  RS_COMPONENT(LookAtCamera)

 public:
  rs::Vector3 additionalEulerAngles{0.0f};
  rs::Ref<rs::Transform> cameraTransform;

  // The rotation a panel takes to face a camera turned by `cameraRotation`.
  static rs::Quaternion FacingRotation(rs::Quaternion cameraRotation,
                                       rs::Vector3 additionalEulerAngles);

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void FindCamera();
};

}  // namespace roadsquad
