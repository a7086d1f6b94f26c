/*
 * Enters each camera component type in rs::ComponentRegistry with one Register call per type, and
 * keeps no state of its own. A new component type for this group needs its header included here
 * and its own Register line below, because nothing in the function discovers types by itself.
 */
#include "game/camera/camera_components.h"

#include "engine/data/component_registry.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_scaler.h"
#include "game/camera/camera_settings_copy_paste.h"
#include "game/camera/look_at_camera.h"
#include "game/camera/safe_area.h"
#include "game/camera/tablet_canvas_scaler.h"
#include "game/camera/virtual_camera_scale.h"
#include "game/camera/world_camera_ui_connector.h"

namespace roadsquad {

void RegisterCameraComponents() {
  rs::ComponentRegistry::Register<CameraController>();
  rs::ComponentRegistry::Register<VirtualCameraScale>();
  rs::ComponentRegistry::Register<CameraScaler>();
  rs::ComponentRegistry::Register<TabletCanvasScaler>();
  rs::ComponentRegistry::Register<SafeArea>();
  rs::ComponentRegistry::Register<LookAtCamera>();
  rs::ComponentRegistry::Register<WorldCameraUiConnector>();
  rs::ComponentRegistry::Register<CameraSettingsCopyPaste>();
}

}  // namespace roadsquad
