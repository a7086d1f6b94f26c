/*
 * Adds CurrencyManager to the engine's component registry and keeps no state of its own.
 */
#include "game/persistence/persistence_components.h"

#include "engine/data/component_registry.h"
#include "game/persistence/currency_manager.h"

namespace roadsquad {

void RegisterPersistenceComponents() {
  rs::ComponentRegistry::Register<CurrencyManager>();
}

}  // namespace roadsquad
