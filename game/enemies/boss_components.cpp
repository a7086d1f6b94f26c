/*
 * Registers the four boss component types with the engine's registry; the bomber and the tank also
 * pass "BossUnit", the name of the class they derive from.
 */
#include "game/enemies/boss_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/boss_rocket_bomber.h"
#include "game/enemies/boss_tank.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/boss_zone.h"

namespace roadsquad {

void RegisterBossComponents() {
  rs::ComponentRegistry::Register<BossUnit>("BaseUnit");
  rs::ComponentRegistry::Register<BossRocketBomber>("BossUnit");
  rs::ComponentRegistry::Register<BossTank>("BossUnit");
  rs::ComponentRegistry::Register<BossZone>();
}

}  // namespace roadsquad
