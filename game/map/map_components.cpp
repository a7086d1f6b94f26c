/*
 * Gives the component registry the eleven component types of the world map, the two window types
 * together with the extra name "BaseWindow".
 */
#include "game/map/map_components.h"

#include "engine/data/component_registry.h"
#include "game/map/drag_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_detail_object.h"
#include "game/map/map_follower_player.h"
#include "game/map/map_look_controller.h"
#include "game/map/map_player.h"
#include "game/map/map_transition_window.h"
#include "game/map/map_visual_changer.h"
#include "game/map/map_window.h"
#include "game/map/map_zone.h"
#include "game/map/two_fingers_drag_controller.h"

namespace roadsquad {

// The template argument is the class itself, so each header above must be included for its line to
// build. A new map component needs its own line here before scene or template files can name it.
void RegisterMapComponents() {
  rs::ComponentRegistry::Register<MapTransitionWindow>("BaseWindow");
  rs::ComponentRegistry::Register<MapWindow>("BaseWindow");
  rs::ComponentRegistry::Register<MapController>();
  rs::ComponentRegistry::Register<MapZone>();
  rs::ComponentRegistry::Register<MapVisualChanger>();
  rs::ComponentRegistry::Register<MapDetailObject>();
  rs::ComponentRegistry::Register<MapPlayer>();
  rs::ComponentRegistry::Register<MapFollowerPlayer>();
  rs::ComponentRegistry::Register<MapLookController>();
  rs::ComponentRegistry::Register<DragController>();
  rs::ComponentRegistry::Register<TwoFingersDragController>();
}

}  // namespace roadsquad
