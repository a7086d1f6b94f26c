#pragma once
// Registers the unit components (units, their data node, zones and detection triggers) so
// scene and template files can name them. Called once at start-up from the game module.

namespace roadsquad {

void RegisterUnitComponents();

}  // namespace roadsquad
