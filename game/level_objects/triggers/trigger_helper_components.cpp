/*
 * Adds the collision checker, the breakable obstacles and the camera-view components to the
 * engine's component registry. OcclusionField, CameraBounds and DisabledByCameraObject form a
 * chain, so a level that relies on it needs all three: the first sizes the box, the second reports
 * what crosses it and the third switches objects in answer.
 */
#include "game/level_objects/triggers/trigger_helper_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/obstacles/breaking_by_bullet_obstacle_controller.h"
#include "game/level_objects/obstacles/breaking_obstacle.h"
#include "game/level_objects/triggers/camera_bounds.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/level_objects/triggers/disabled_by_camera_object.h"
#include "game/level_objects/triggers/occlusion_field.h"
#include "game/level_objects/triggers/show_hide_in_camera_view.h"

namespace roadsquad {

void RegisterTriggerHelperComponents() {
  rs::ComponentRegistry::Register<CollisionChecker>();
  rs::ComponentRegistry::Register<BreakingByBulletObstacleController>();
  rs::ComponentRegistry::Register<BreakingObstacle>();
  rs::ComponentRegistry::Register<OcclusionField>();
  rs::ComponentRegistry::Register<CameraBounds>();
  rs::ComponentRegistry::Register<DisabledByCameraObject>();
  rs::ComponentRegistry::Register<ShowHideInCameraView>();
}

}  // namespace roadsquad
