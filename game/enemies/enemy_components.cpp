#include "game/enemies/enemy_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/enemy.h"

namespace roadsquad {

void RegisterEnemyComponents() {
  rs::ComponentRegistry::Register<Enemy>("BaseCharacter");
}

}  // namespace roadsquad
