#include "game/map/map_components.h"

#include "engine/data/component_registry.h"
#include "game/map/map_detail_object.h"
#include "game/map/map_transition_window.h"
#include "game/map/map_visual_changer.h"
#include "game/map/map_zone.h"

namespace roadsquad {

void RegisterMapComponents() {
  rs::ComponentRegistry::Register<MapTransitionWindow>("BaseWindow");
  rs::ComponentRegistry::Register<MapZone>();
  rs::ComponentRegistry::Register<MapVisualChanger>();
  rs::ComponentRegistry::Register<MapDetailObject>();
}

}  // namespace roadsquad
