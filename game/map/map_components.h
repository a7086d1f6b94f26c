#pragma once
// Registers the world map's components (map controller, zones, map crowd, map camera and its
// input sources, map windows and the scene-change cover) so scene and template files can name
// them. Called once from the game module.

namespace roadsquad {

void RegisterMapComponents();

}  // namespace roadsquad
