#pragma once
// RenderEnvironment: the scene-wide look: ambient light, distance fog and the sky gradient.
// The defaults are the game's: a light blue sky fading to a pale haze at the horizon, and fog
// of that same haze so the far road melts into the sky.

#include "engine/core/color.h"

namespace rs {

struct RenderEnvironment {
  Color ambientColor{0.48f, 0.5f, 0.56f, 1.0f};
  bool fog = true;
  Color fogColor{0.86f, 0.91f, 0.95f, 1.0f};
  float fogStart = 35.0f;  // world units from the camera
  float fogEnd = 110.0f;
  Color skyColor{0.45f, 0.70f, 0.95f, 1.0f};      // overhead
  Color horizonColor{0.86f, 0.91f, 0.95f, 1.0f};  // at and below the horizon
  float time = 0.0f;                              // seconds, for shaders that animate
};

}  // namespace rs
