#include "game/ui/hud/hud_components.h"

#include "engine/data/component_registry.h"

namespace roadsquad {

void RegisterHudComponents() {}

}  // namespace roadsquad
