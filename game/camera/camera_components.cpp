#include "game/camera/camera_components.h"

#include "engine/data/component_registry.h"
#include "game/camera/camera_controller.h"

namespace roadsquad {

void RegisterCameraComponents() {
  rs::ComponentRegistry::Register<CameraController>();
}

}  // namespace roadsquad
