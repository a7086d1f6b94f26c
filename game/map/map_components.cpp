#include "game/map/map_components.h"

#include "engine/data/component_registry.h"
#include "game/map/map_transition_window.h"

namespace roadsquad {

void RegisterMapComponents() {
  rs::ComponentRegistry::Register<MapTransitionWindow>("BaseWindow");
}

}  // namespace roadsquad
