#pragma once
// Bounds: an axis-aligned box, used for culling meshes and sizing the shadow map. An empty
// Bounds (min > max) is what a mesh without vertices has; it is never visible.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace rs {

struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  Bounds() = default;
  Bounds(const glm::vec3& minCorner, const glm::vec3& maxCorner) : min(minCorner), max(maxCorner) {}
  static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
    return {center - extents, center + extents};
  }

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  // Half the size on each axis.
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  glm::vec3 Size() const { return max - min; }

  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  // The axis-aligned box around this box after the transform (exact for the corners).
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace rs
