#include "game/enemies/boss_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/boss_unit.h"

namespace roadsquad {

void RegisterBossComponents() {
  rs::ComponentRegistry::Register<BossUnit>();
}

}  // namespace roadsquad
