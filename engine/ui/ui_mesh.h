#pragma once
// UiMesh: the triangles one graphic draws, in its RectTransform's local space (the pivot at
// the origin), each vertex with a colour and a texture coordinate. Graphics fill it in
// OnPopulateMesh, mesh effects (outline, shadow) edit it, and the canvas batcher copies it
// into the canvas's mesh.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/property_set.h"
#include "engine/render/texture.h"

namespace rs {

struct UiVertex {
  Vector3 position{0.0f};
  Color color = Color::White();
  Vector2 uv{0.0f};
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  // What the vertices' uvs point into; null samples white.
  TexturePtr texture;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool IsEmpty() const { return indices.empty(); }
  uint32_t AddVertex(const UiVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  uint32_t AddVertex(Vector2 position, Color color, Vector2 uv) {
    return AddVertex({{position, 0.0f}, color, uv});
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // An axis-aligned quad from min to max with uvs from uvMin to uvMax.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    uint32_t i = AddVertex(min, color, uvMin);
    AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
    AddVertex(max, color, uvMax);
    AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i + 2, i + 3, i);
  }
  // Sum of the triangles' areas (tests and fill checks).
  float Area() const;
};

}  // namespace rs
