#include "engine/render/frustum.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace rs {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Rows of the matrix combine into the clip planes (w ± x, w ± y, w ± z >= 0).
  const glm::mat4 t = glm::transpose(m);
  const glm::vec4 rx = t[0], ry = t[1], rz = t[2], rw = t[3];
  Frustum f;
  f.planes_ = {rw + rx, rw - rx, rw + ry, rw - ry, rw + rz, rw - rz};
  for (auto& p : f.planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  return f;
}

bool Frustum::Contains(const glm::vec3& point) const {
  for (const auto& p : planes_) {
    if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
  }
  return true;
}

bool Frustum::Intersects(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return false;
  const glm::vec3 c = bounds.Center();
  const glm::vec3 e = bounds.Extents();
  for (const auto& p : planes_) {
    const glm::vec3 n(p);
    // Distance of the box's most inward corner: centre distance plus the projected radius.
    const float radius = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
    if (glm::dot(n, c) + p.w + radius < 0.0f) return false;
  }
  return true;
}

}  // namespace rs
