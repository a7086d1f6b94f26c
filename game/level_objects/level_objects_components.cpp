/*
 * Gathers the registrations of the level-object folder in one place: the gate, resource and
 * helicopter groups go through their own register functions, while the types without such a group
 * are registered here directly.
 */
#include "game/level_objects/level_objects_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/bandit_positions.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/gates/gate_components.h"
#include "game/level_objects/ground/raised_ground.h"
#include "game/level_objects/helicopters/helicopter_components.h"
#include "game/level_objects/resources/resource_components.h"
#include "game/level_objects/resources/rewarded_truck.h"
#include "game/level_objects/resources/track_reward_popup.h"
#include "game/level_objects/teleport.h"

namespace roadsquad {

// A component type that belongs to none of the three groups needs its own line here before level
// templates can name it.
void RegisterLevelObjectsComponents() {
  RegisterGateComponents();
  RegisterResourceComponents();
  RegisterHelicopterComponents();
  rs::ComponentRegistry::Register<BanditAmbush>();
  rs::ComponentRegistry::Register<BanditPositions>();
  rs::ComponentRegistry::Register<Teleport>();
  rs::ComponentRegistry::Register<RaisedGround>();
  rs::ComponentRegistry::Register<RewardedTruck>("BaseChest");
  rs::ComponentRegistry::Register<TrackRewardPopup>();
}

}  // namespace roadsquad
