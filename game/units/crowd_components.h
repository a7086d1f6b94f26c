#pragma once
// Registers the crowd controller, the leader point and the joystick so scene and template files
// can name them. Called once from the game module.

namespace roadsquad {

void RegisterCrowdComponents();

}  // namespace roadsquad
