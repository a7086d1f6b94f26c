#pragma once
// DirectionalLight: the sun. One per frame; it lights every lit material and casts the only
// shadow map. The shadow covers the camera's view out to shadowDistance and follows the
// camera, snapped to whole shadow texels so edges do not crawl as the crowd moves.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"

namespace rs {

struct DirectionalLight {
  glm::vec3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels; need not be unit
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  // With the default ambient, a face square to the sun comes out at about its own colour.
  float intensity = 0.62f;
  bool shadows = true;
  float shadowStrength = 0.65f;    // 0 no shadow, 1 black where fully shadowed (before ambient)
  float shadowDistance = 45.0f;    // how far from the camera shadows reach
  int shadowResolution = 2048;     // shadow map texels per side
  float shadowBias = 0.0008f;      // in shadow-map depth units (0..1)
  float shadowNormalBias = 0.04f;  // world units along the receiver's normal

  // A light rotated like an object: its forward (+z) is the direction it shines.
  static glm::vec3 DirectionFromRotation(const glm::quat& rotation) {
    return rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  }
};

}  // namespace rs
