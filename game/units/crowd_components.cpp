/*
 * Adds four component types to the engine's registry, the base stick ahead of the floating one.
 */
#include "game/units/crowd_components.h"

#include "engine/data/component_registry.h"
#include "game/units/floating_joystick.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

void RegisterCrowdComponents() {
  rs::ComponentRegistry::Register<PlayerController>();
  rs::ComponentRegistry::Register<PointToFollow>();
  rs::ComponentRegistry::Register<Joystick>();
  // FloatingJoystick derives from Joystick, the name passed here.
  rs::ComponentRegistry::Register<FloatingJoystick>("Joystick");
}

}  // namespace roadsquad
