/*
 * Enters the five component types of this feature into the component registry in a single call and
 * keeps no state of its own.
 */
#include "game/rush_mode/rush_mode_components.h"

#include "engine/data/component_registry.h"
#include "game/ads/ads_by_in_game_place.h"
#include "game/rush_mode/nuke_window.h"
#include "game/rush_mode/rush_mode_controller.h"
#include "game/rush_mode/rush_mode_unit_component.h"
#include "game/rush_mode/rush_mode_window.h"

namespace roadsquad {

void RegisterRushModeComponents() {
  rs::ComponentRegistry::Register<RushModeController>();
  // The extra name is that of the class RushModeWindow derives from.
  rs::ComponentRegistry::Register<RushModeWindow>("BaseWindow");
  rs::ComponentRegistry::Register<RushModeUnitComponent>();
  rs::ComponentRegistry::Register<NukeWindow>("BaseWindow");
  rs::ComponentRegistry::Register<AdsByInGamePlace>();
}

}  // namespace roadsquad
