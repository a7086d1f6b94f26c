/*
 * Copies the camera's rotation onto this object's transform late in the frame, after other updates
 * have moved the camera. Start and LateUpdate both go through FindCamera until the camera handle
 * resolves, and FacingRotation does the math without touching the component.
 */
#include "game/camera/look_at_camera.h"

#include "engine/render/camera.h"
#include "game/camera/camera_controller.h"

namespace roadsquad {

rs::Quaternion LookAtCamera::FacingRotation(rs::Quaternion cameraRotation,
                                            rs::Vector3 additionalEulerAngles) {
  // Skips the Euler round trip when there is no offset, so the camera's quaternion passes through
  // unchanged. The limit is on the squared length: 1e-10 means an offset of 0.00001 degrees.
  if (glm::dot(additionalEulerAngles, additionalEulerAngles) < 1e-10f) return cameraRotation;
  return rs::math::Euler(rs::math::EulerAngles(cameraRotation) + additionalEulerAngles);
}

void LookAtCamera::Start() {
  if (!cameraTransform) FindCamera();
}

void LookAtCamera::LateUpdate() {
  // The camera can come later than the panel (a unit made before the scene's camera woke).
  if (!cameraTransform) FindCamera();
  rs::Transform* camera = cameraTransform.Get();
  if (!camera) return;
  const rs::Quaternion facing = FacingRotation(camera->rotation(), additionalEulerAngles);
  if (transform()->rotation() != facing) transform()->SetRotation(facing);
}

void LookAtCamera::FindCamera() {
  rs::Camera* camera = nullptr;
  if (CameraController* controller = CameraController::InstanceIfExists();
      controller && !controller->IsDestroyed())
    camera = controller->MainCamera();
  // Also reached when a controller exists but has no main camera to give.
  if (!camera) camera = rs::Camera::main();
  if (camera) cameraTransform = camera->transform();
}

void LookAtCamera::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("additionalEulerAngles", additionalEulerAngles);
  v.Field("cameraTransform", cameraTransform);
}

}  // namespace roadsquad
