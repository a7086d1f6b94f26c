/*
 * Registers the unit class chain and four standalone components with the engine's registry.
 */
#include "game/units/unit_components.h"

#include "engine/data/component_registry.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/enemy_activator.h"
#include "game/units/player_activator.h"
#include "game/units/tank_unit.h"
#include "game/units/unit_zone.h"

namespace roadsquad {

void RegisterUnitComponents() {
  // Order runs from base to derived, so each parent name is already registered when a child gives
  // it: BaseUnit, BaseCharacter, BasePlayer, FollowerPlayer, TankUnit. The first two are entered
  // by name only, as abstract types.
  rs::ComponentRegistry::RegisterAbstract("BaseUnit");
  rs::ComponentRegistry::RegisterAbstract("BaseCharacter", "BaseUnit");
  rs::ComponentRegistry::Register<BasePlayer>("BaseCharacter");
  rs::ComponentRegistry::Register<FollowerPlayer>("BasePlayer");
  rs::ComponentRegistry::Register<TankUnit>("FollowerPlayer");
  rs::ComponentRegistry::Register<CharacterDataBehaviour>();
  rs::ComponentRegistry::Register<UnitZone>();
  rs::ComponentRegistry::Register<PlayerActivator>();
  rs::ComponentRegistry::Register<EnemyActivator>();
}

}  // namespace roadsquad
