/*
 * Adds the helicopters, their route animation and their rotor to the engine's registry in one
 * call. LevelFinishHelicopter is registered together with Helicopter's type name, the class it
 * derives from.
 */
#include "game/level_objects/helicopters/helicopter_components.h"

#include "engine/data/component_registry.h"
#include "game/common/animation/path_animation.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/level_objects/helicopters/rotor.h"

namespace roadsquad {

void RegisterHelicopterComponents() {
  rs::ComponentRegistry::Register<Helicopter>();
  rs::ComponentRegistry::Register<LevelFinishHelicopter>(Helicopter::kTypeName);
  rs::ComponentRegistry::Register<PathAnimation>();
  rs::ComponentRegistry::Register<Rotor>();
}

}  // namespace roadsquad
