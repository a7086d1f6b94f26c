#pragma once
// Registers the game's camera components (the camera controller) so the game scene can name
// them. Called once from the game module.

namespace roadsquad {

void RegisterCameraComponents();

}  // namespace roadsquad
