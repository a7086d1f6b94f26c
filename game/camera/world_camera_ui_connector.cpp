#include "game/camera/world_camera_ui_connector.h"

#include "game/camera/camera_controller.h"

namespace roadsquad {

void WorldCameraUiConnector::Awake() {
  if (!canvas) canvas = GetComponent<rs::Canvas>();
  rs::Canvas* target = canvas.Get();
  CameraController* controller = CameraController::InstanceIfExists();
  if (!target || !controller || controller->IsDestroyed()) return;
  // No world-UI camera in this scene: the canvas keeps the camera it had.
  if (rs::Camera* camera = controller->WorldUiCamera()) target->SetWorldCamera(camera);
}

void WorldCameraUiConnector::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("canvas", canvas);
}

}  // namespace roadsquad
