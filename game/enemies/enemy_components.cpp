/*
 * Fills the component registry with the enemy types, giving each kind the name of its parent
 * component; TankShootLogic is registered without a parent because it derives straight from
 * rs::Component.
 */
#include "game/enemies/enemy_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_bandit.h"
#include "game/enemies/enemy_kamikaze.h"
#include "game/enemies/enemy_tank.h"
#include "game/enemies/tank_shoot_logic.h"

namespace roadsquad {

void RegisterEnemyComponents() {
  rs::ComponentRegistry::Register<Enemy>("BaseCharacter");
  rs::ComponentRegistry::Register<EnemyBandit>("Enemy");
  rs::ComponentRegistry::Register<EnemyKamikaze>("Enemy");
  rs::ComponentRegistry::Register<EnemyTank>("Enemy");
  rs::ComponentRegistry::Register<TankShootLogic>();
}

}  // namespace roadsquad
