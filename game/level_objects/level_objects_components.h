#pragma once
// Registers the level objects (gates, resource droppers, helicopters, ambushes) so level
// templates can name them. Called once from the game module.

namespace roadsquad {

void RegisterLevelObjectsComponents();

}  // namespace roadsquad
