/*
 * Grows, tests and transforms axis-aligned boxes; boxes that merely touch count as intersecting,
 * and an empty box adds nothing, hits nothing and transforms to an empty one.
 */
#include "engine/render/bounds.h"

#include <cmath>

#include <glm/common.hpp>

namespace rs {

// A default box has min at 1e30 and max at -1e30, so the first point becomes both corners.
void Bounds::Encapsulate(const glm::vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
  if (other.IsEmpty()) return;
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

bool Bounds::Contains(const glm::vec3& p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
         p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  if (IsEmpty() || o.IsEmpty()) return false;
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
         min.z <= o.max.z && max.z >= o.min.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  if (IsEmpty()) return {};
  // Centre moves with the matrix; extents grow by the absolute value of each axis column.
  const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
  const glm::vec3 e = Extents();
  glm::vec3 out(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // Turned 45 degrees about z, extents (1, 1, 0) give 0.707 + 0.707 = 1.414 on x and y.
    out += glm::abs(glm::vec3(m[axis])) * e[axis];
  }
  return FromCenterExtents(c, out);
}

}  // namespace rs
