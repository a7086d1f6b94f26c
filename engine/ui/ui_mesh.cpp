/*
 * Adds up half the absolute xy cross product of each triangle, so winding doesn't matter and
 * overlaps count twice.
 */
#include "engine/ui/ui_mesh.h"

#include <cmath>

namespace rs {

float UiMesh::Area() const {
  float area = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector2 a(vertices[indices[i]].position), b(vertices[indices[i + 1]].position),
        c(vertices[indices[i + 2]].position);
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace rs
