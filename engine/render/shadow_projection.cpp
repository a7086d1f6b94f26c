/*
 * Fits an orthographic light view around the part of the camera's view that receives shadows. The
 * corners of that slice are wrapped in a sphere, whose size does not depend on where the camera
 * looks, and its centre is snapped to whole texels so shadow edges do not crawl as the camera
 * moves.
 */
#include "engine/render/shadow_projection.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/math.h"

namespace rs {

ShadowProjection ShadowProjection::Fit(const RenderCamera& camera, float aspect,
                                       const DirectionalLight& light) {
  glm::vec3 dir = light.direction;
  dir = glm::dot(dir, dir) > 1e-12f ? glm::normalize(dir) : glm::vec3(0, -1, 0);

  RenderCamera slice = camera;
  // The slice is kept at least 0.01 deep so the matrix can be inverted.
  slice.farClip = std::clamp(light.shadowDistance, camera.nearClip + 0.01f, camera.farClip);
  const glm::mat4 inv = glm::inverse(slice.ViewProjection(aspect));
  glm::vec3 corners[8];
  glm::vec3 center(0.0f);
  // The bits of i pick the corner: 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f,
                        1.0f);
    const glm::vec4 p = inv * ndc;
    corners[i] = glm::vec3(p) / p.w;
    center += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const auto& c : corners) radius = std::max(radius, glm::length(c - center));
  // Rounded up so float noise in the corners cannot change the texel size frame to frame.
  radius = std::ceil(radius * 16.0f) / 16.0f;

  ShadowProjection s;
  // A nearly vertical light would be parallel to the usual up vector.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  s.view = glm::mat4(glm::transpose(glm::mat3_cast(math::LookRotation(dir, up))));
  const int resolution = std::max(light.shadowResolution, 16);
  s.radius = radius;
  s.texelSize = 2.0f * radius / static_cast<float>(resolution);
  glm::vec3 c = glm::vec3(s.view * glm::vec4(center, 1.0f));
  // With a texel of 0.5, 3.7 becomes 3.5.
  c.x = std::floor(c.x / s.texelSize) * s.texelSize;
  c.y = std::floor(c.y / s.texelSize) * s.texelSize;
  // The near side reaches further towards the light to include casters outside the slice.
  s.projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                 c.z - radius - kCasterReach, c.z + radius);
  s.viewProjection = s.projection * s.view;
  return s;
}

}  // namespace rs
