/*
 * Makes the component types known to the engine's registry; a further component needs its own
 * Register line before scenes can name it.
 */
#include "game/persistence/remote/remote_components.h"

#include "engine/data/component_registry.h"
#include "game/persistence/remote/blue_units_ab_test_changer.h"
#include "game/persistence/remote/enemies_replacer.h"

namespace roadsquad {

void RegisterRemoteComponents() {
  rs::ComponentRegistry::Register<BlueUnitsABTestChanger>();
  rs::ComponentRegistry::Register<EnemiesReplacer>();
}

}  // namespace roadsquad
