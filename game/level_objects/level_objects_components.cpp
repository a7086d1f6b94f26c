#include "game/level_objects/level_objects_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/base_chest.h"
#include "game/level_objects/boss_chest.h"
#include "game/level_objects/gate.h"
#include "game/level_objects/helicopter.h"
#include "game/level_objects/level_finish_helicopter.h"
#include "game/level_objects/resources_building.h"

namespace roadsquad {

void RegisterLevelObjectsComponents() {
  rs::ComponentRegistry::Register<Gate>();
  rs::ComponentRegistry::Register<BaseChest>();
  rs::ComponentRegistry::Register<ResourcesBuilding>(BaseChest::kTypeName);
  rs::ComponentRegistry::Register<BossChest>(BaseChest::kTypeName);
  rs::ComponentRegistry::Register<Helicopter>();
  rs::ComponentRegistry::Register<LevelFinishHelicopter>(Helicopter::kTypeName);
  rs::ComponentRegistry::Register<BanditAmbush>();
}

}  // namespace roadsquad
