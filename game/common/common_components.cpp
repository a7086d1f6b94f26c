/*
 * Adds TouchManager, the one component registered here, to the engine's component registry.
 */
#include "game/common/common_components.h"

#include "engine/data/component_registry.h"
#include "game/common/touch_manager.h"

namespace roadsquad {

void RegisterCommonComponents() {
  rs::ComponentRegistry::Register<TouchManager>();
}

}  // namespace roadsquad
