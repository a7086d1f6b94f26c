#pragma once
// ColliderBounds: the world-space axis-aligned box around a collider (Collider::bounds()).

#include "engine/core/math.h"

namespace rs {

struct ColliderBounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size on each axis

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(Vector3 point) const {
    Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const ColliderBounds& other) const {
    Vector3 d = glm::abs(other.center - center);
    Vector3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
};

}  // namespace rs
