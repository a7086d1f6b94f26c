#pragma once
// Registers the rush mode's components (the controller, its window, the units' part, the nuke
// test aid) and the ad places that start it, so scenes and templates can name them. Called once
// from the game module.

namespace roadsquad {

void RegisterRushModeComponents();

}  // namespace roadsquad
