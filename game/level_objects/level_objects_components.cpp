/*
 * Puts the level object components into the component registry: gates, resources and helicopters
 * through their own group functions, and the ambush through a direct Register call.
 */
#include "game/level_objects/level_objects_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/gates/gate_components.h"
#include "game/level_objects/helicopters/helicopter_components.h"
#include "game/level_objects/resources/resource_components.h"

namespace roadsquad {

void RegisterLevelObjectsComponents() {
  RegisterGateComponents();
  RegisterResourceComponents();
  RegisterHelicopterComponents();
  rs::ComponentRegistry::Register<BanditAmbush>();
}

}  // namespace roadsquad
