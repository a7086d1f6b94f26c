#pragma once
// Registers the level's small building blocks (zone checkers, breakable props, the camera's
// view box and what it switches) so scene and template files can name them. Called once at
// start-up from the game module.

namespace roadsquad {

void RegisterTriggerHelperComponents();

}  // namespace roadsquad
