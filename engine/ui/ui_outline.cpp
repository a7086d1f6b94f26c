/*
 * Builds shadows and outlines by rewriting a graphic's mesh: ModifyMesh picks the offsets and
 * AddCopies does the work, while the setters mark the graphic dirty after storing a value.
 */
#include "engine/ui/ui_outline.h"

namespace rs {

void UiShadow::SetEffectColor(Color color) {
  effectColor_ = color;
  MarkGraphicDirty();
}
void UiShadow::SetEffectDistance(Vector2 distance) {
  effectDistance_ = distance;
  MarkGraphicDirty();
}
void UiShadow::SetUseGraphicAlpha(bool value) {
  useGraphicAlpha_ = value;
  MarkGraphicDirty();
}

// Triangles draw in index order, so the original goes in last to cover its copies. With four
// offsets, a quad of 4 vertices and 6 indices grows to 20 and 30, the original starting at vertex
// 16.
void UiShadow::AddCopies(UiMesh& mesh, std::span<const Vector2> offsets) const {
  if (mesh.IsEmpty()) return;
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  vertices.swap(mesh.vertices);
  indices.swap(mesh.indices);
  mesh.vertices.reserve(vertices.size() * (offsets.size() + 1));
  mesh.indices.reserve(indices.size() * (offsets.size() + 1));
  for (Vector2 offset : offsets) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (UiVertex v : vertices) {
      v.position.x += offset.x;
      v.position.y += offset.y;
      Color c = effectColor_;
      // A vertex alpha of 0.5 under the default 0.5 shadow gives 0.25.
      if (useGraphicAlpha_) c.a *= v.color.a;
      v.color = c;
      mesh.vertices.push_back(v);
    }
    for (uint32_t i : indices) mesh.indices.push_back(i + base);
  }
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), vertices.begin(), vertices.end());
  for (uint32_t i : indices) mesh.indices.push_back(i + base);
}

void UiShadow::ModifyMesh(UiMesh& mesh) {
  const Vector2 offsets[1] = {effectDistance_};
  AddCopies(mesh, offsets);
}

void UiOutline::ModifyMesh(UiMesh& mesh) {
  Vector2 d = effectDistance_;
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  AddCopies(mesh, offsets);
}

void UiShadow::VisitFields(FieldVisitor& v) {
  BaseMeshEffect::VisitFields(v);
  v.Field("effectColor", effectColor_);
  v.Field("effectDistance", effectDistance_);
  v.Field("useGraphicAlpha", useGraphicAlpha_);
  // A visitor that just reads the fields leaves the graphic alone.
  if (v.Assigns()) MarkGraphicDirty();
}

}  // namespace rs
