/*
 * Enters the route and the pilot itself in the component registry with one call; neither is
 * created here.
 */
#include "game/debug/autopilot/autopilot_components.h"

#include "engine/data/component_registry.h"
#include "game/debug/autopilot/autopilot.h"
#include "game/debug/autopilot/autopilot_route.h"

namespace roadsquad {

void RegisterAutopilotComponents() {
  rs::ComponentRegistry::Register<AutopilotRoute>();
  rs::ComponentRegistry::Register<Autopilot>();
}

}  // namespace roadsquad
