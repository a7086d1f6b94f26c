#pragma once
// Registers the game's camera components (the camera controller, the screen-fitting helpers
// and the face-the-camera panels) so scenes and templates can name them. Called once from the
// game module.

namespace roadsquad {

void RegisterCameraComponents();

}  // namespace roadsquad
