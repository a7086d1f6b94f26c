#pragma once
// ShadowProjection: where the sun's shadow map looks. It covers a sphere around the part of the
// camera's view that lies within the light's shadowDistance (a sphere keeps its size as the
// camera turns, so the texel size never changes), reaches back towards the sun far enough to
// catch tall casters outside the view, and moves in whole texels so shadow edges stay still.

#include <glm/mat4x4.hpp>

#include "engine/render/directional_light.h"
#include "engine/render/render_camera.h"

namespace rs {

struct ShadowProjection {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  float radius = 0.0f;     // world radius the map covers
  float texelSize = 0.0f;  // world size of one shadow texel

  // How far beyond the covered sphere, towards the sun, casters still land in the map.
  static constexpr float kCasterReach = 40.0f;

  static ShadowProjection Fit(const RenderCamera& camera, float aspect,
                              const DirectionalLight& light);
};

}  // namespace rs
