/*
 * Adds the resource item, its magnet and the chest kinds to the engine's component registry in one
 * call. The last two registrations also pass the type name of the base chest, which is registered
 * just before them.
 */
#include "game/level_objects/resources/resource_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/resources/resource.h"
#include "game/level_objects/resources/resource_magnet.h"
#include "game/level_objects/resources/resources_building.h"

namespace roadsquad {

void RegisterResourceComponents() {
  rs::ComponentRegistry::Register<Resource>();
  rs::ComponentRegistry::Register<ResourceMagnet>();
  rs::ComponentRegistry::Register<BaseChest>();
  rs::ComponentRegistry::Register<ResourcesBuilding>(BaseChest::kTypeName);
  rs::ComponentRegistry::Register<BossChest>(BaseChest::kTypeName);
}

}  // namespace roadsquad
