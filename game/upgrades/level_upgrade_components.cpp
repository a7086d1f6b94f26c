#include "game/upgrades/level_upgrade_components.h"

#include "engine/data/component_registry.h"

namespace roadsquad {

void RegisterLevelUpgradeComponents() {}

}  // namespace roadsquad
