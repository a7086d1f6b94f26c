#pragma once
// Registers the crowd controller and the leader point so scene and template files can name
// them. Called once from the game module.

namespace roadsquad {

void RegisterCrowdComponents();

}  // namespace roadsquad
