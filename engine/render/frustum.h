#pragma once
// Frustum: the six planes of a camera's (or the shadow light's) view volume, taken from a
// view-projection matrix, for culling draw items by their world bounds. Planes point inward;
// a box is outside when it lies entirely behind any one plane.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace rs {

class Frustum {
 public:
  // GL clip space (-w..w on all three axes), as every projection in the renderer produces.
  static Frustum FromMatrix(const glm::mat4& viewProjection);

  bool Contains(const glm::vec3& point) const;
  // Conservative: may say true for a box just outside a corner, never false for one inside.
  bool Intersects(const Bounds& bounds) const;

  // Plane i as (normal, d) with dot(normal, p) + d >= 0 inside; order left, right, bottom,
  // top, near, far.
  const std::array<glm::vec4, 6>& Planes() const { return planes_; }

 private:
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace rs
