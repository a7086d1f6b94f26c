/*
 * Turns a camera's visible items into runs that each cost one draw. Make captures an item's depth
 * and block hash, a sort then puts alike items side by side (or transparent ones back to front),
 * and a builder walks the sorted list once, testing each item against the first of the open run.
 * The batches hold only positions in that list, so it must stay unchanged until they are drawn.
 */
#include "engine/render/draw_batcher.h"

#include <algorithm>
#include <tuple>

#include "engine/render/builtin_shaders.h"
#include "engine/render/merged_geometry.h"

namespace rs {
namespace {

// Unequal hashes prove that the blocks differ; equal ones may be a collision, so the full
// comparison decides. A missing block counts as an empty one, which lets an item without overrides
// join one whose block holds only per-instance values.
bool BlocksMatch(const VisibleItem& a, const VisibleItem& b) {
  if (a.blockHash != b.blockHash) return false;
  static const PropertySet kEmpty;
  const PropertySet& pa = a.item->properties ? *a.item->properties : kEmpty;
  const PropertySet& pb = b.item->properties ? *b.item->properties : kEmpty;
  return pa.EqualsIgnoringAll(pb, DrawBatcher::PerInstanceProperties());
}

// Two items that both lack the override agree, as both pointers are null. A value on one side only
// is a mismatch, even if the other's material holds the same number.
bool SameValue(const DrawItem& a, const DrawItem& b, PropertyName name) {
  const PropertyValue* x = a.properties ? a.properties->Find(name) : nullptr;
  const PropertyValue* y = b.properties ? b.properties->Find(name) : nullptr;
  if (!x || !y) return x == y;
  return *x == *y;
}

// Only neighbours can join, so the input must already be sorted to bring shareable items together.
// Five alike items with maxInstances 2 give {0, 2}, {2, 2} and {4, 1}.
template <class Shareable>
void Group(std::span<const VisibleItem> sorted, int maxInstances, std::vector<DrawBatch>& out,
           Shareable&& canShare) {
  out.clear();
  // Clamped before the cast, because a negative limit would otherwise turn into a huge unsigned
  // one.
  const uint32_t cap = static_cast<uint32_t>(std::max(maxInstances, 1));
  for (uint32_t i = 0; i < sorted.size(); ++i) {
    if (!out.empty()) {
      DrawBatch& last = out.back();
      if (last.count < cap && canShare(sorted[last.first], sorted[i])) {
        ++last.count;
        continue;
      }
    }
    out.push_back({i, 1});
  }
}

}  // namespace

// A block value that is neither a Color nor a vec4 is passed over, and the material's colour is
// used.
glm::vec4 DrawBatcher::InstanceColor(const DrawItem& item) {
  if (item.properties) {
    if (const PropertyValue* v = item.properties->Find(Prop::Color)) {
      if (auto* c = std::get_if<Color>(v)) return c->ToVec4();
      if (auto* x = std::get_if<glm::vec4>(v)) return *x;
    }
  }
  return item.material->GetColor(Prop::Color).ToVec4();
}

glm::vec4 DrawBatcher::InstanceRim(const DrawItem& item) {
  auto find = [&](PropertyName name) -> const PropertyValue* {
    if (item.properties)
      if (const PropertyValue* v = item.properties->Find(name)) return v;
    if (const PropertyValue* v = item.material->Properties().Find(name)) return v;
    return item.material->GetShader()->Defaults().Find(name);
  };
  glm::vec4 color(0.0f);
  if (const PropertyValue* v = find(Prop::RimColor)) {
    if (auto* c = std::get_if<Color>(v)) color = c->ToVec4();
    if (auto* x = std::get_if<glm::vec4>(v)) color = *x;
  }
  float power = 0.0f;  // a uniform left unset reads zero
  if (const PropertyValue* v = find(Prop::RimPower))
    if (auto* f = std::get_if<float>(v)) power = *f;
  // Folding alpha into rgb frees w for the power: colour (1, 0.5, 0) with alpha 0.5 and power 3
  // becomes (0.5, 0.25, 0, 3).
  return {glm::vec3(color) * color.w, power};
}

// Both the hash and the block comparison skip these names, so each one must reach the draw by way
// of the instance data. A name added here alone would let items that differ in it share a draw and
// lose their own values.
std::span<const PropertyName> DrawBatcher::PerInstanceProperties() {
  static const PropertyName kNames[] = {Prop::Color, Prop::RimColor, Prop::RimPower};
  return kNames;
}

// Keeps the item's address, so the frame's item list must stay in place while the result is in
// use.
VisibleItem VisibleItem::Make(const DrawItem& item, uint32_t index, float depth) {
  VisibleItem v;
  v.item = &item;
  v.index = index;
  v.depth = depth;
  if (item.properties && !item.properties->IsEmpty()) {
    const auto perInstance = DrawBatcher::PerInstanceProperties();
    v.blockHash = item.properties->HashIgnoringAll(perInstance);
    // A block holding only per-instance values batches like no block at all.
    static const uint64_t kEmptyHash = PropertySet().HashIgnoringAll(perInstance);
    if (v.blockHash == kEmptyHash) v.blockHash = 0;
  }
  return v;
}

// The index comes last so that no two entries tie: std::sort is not stable, and ties could
// otherwise change order between frames.
void DrawBatcher::SortOpaque(std::vector<VisibleItem>& items) {
  std::sort(items.begin(), items.end(), [](const VisibleItem& a, const VisibleItem& b) {
    const DrawItem& x = *a.item;
    const DrawItem& y = *b.item;
    return std::make_tuple(x.material->GetRenderQueue(), x.material->GetShader()->Serial(),
                           x.material->Serial(), x.mesh->Serial(), x.subMesh, x.receiveShadows,
                           a.blockHash, a.index) <
           std::make_tuple(y.material->GetRenderQueue(), y.material->GetShader()->Serial(),
                           y.material->Serial(), y.mesh->Serial(), y.subMesh, y.receiveShadows,
                           b.blockHash, b.index);
  });
}

// Depths 10 and 4 compare as -10 and -4, so the item at 10 draws first. Mesh and material are left
// out of the key because grouping by them would break the blending order.
void DrawBatcher::SortTransparent(std::vector<VisibleItem>& items) {
  std::sort(items.begin(), items.end(), [](const VisibleItem& a, const VisibleItem& b) {
    const DrawItem& x = *a.item;
    const DrawItem& y = *b.item;
    // Farther first: compare negated depths.
    return std::make_tuple(x.material->GetRenderQueue(), x.sortingOrder, -a.depth, a.index) <
           std::make_tuple(y.material->GetRenderQueue(), y.sortingOrder, -b.depth, b.index);
  });
}

void DrawBatcher::SortShadowCasters(std::vector<VisibleItem>& items) {
  std::sort(items.begin(), items.end(), [](const VisibleItem& a, const VisibleItem& b) {
    return std::make_tuple(a.item->mesh->Serial(), a.item->subMesh, a.index) <
           std::make_tuple(b.item->mesh->Serial(), b.item->subMesh, b.index);
  });
}

// Testing instancing on one item is enough, since the material pointers have already been found
// equal.
bool DrawBatcher::CanShareBatch(const VisibleItem& a, const VisibleItem& b) {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  return x.mesh == y.mesh && x.subMesh == y.subMesh && x.material == y.material &&
         x.material->InstancingEnabled() && x.receiveShadows == y.receiveShadows &&
         BlocksMatch(a, b);
}

bool DrawBatcher::CanShareShadowBatch(const VisibleItem& a, const VisibleItem& b) {
  return a.item->mesh == b.item->mesh && a.item->subMesh == b.item->subMesh;
}

// A merged draw has a single instance to carry the glow, hence the two rim tests. Comparing the
// blocks suffices, as both items fall back to the same material.
bool DrawBatcher::CanMergeGeometry(const VisibleItem& a, const VisibleItem& b) {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  return x.material == y.material && x.material->InstancingEnabled() &&
         x.receiveShadows == y.receiveShadows && BlocksMatch(a, b) &&
         SameValue(x, y, Prop::RimColor) && SameValue(x, y, Prop::RimPower) &&
         MergedGeometry::Fits(*x.mesh) && MergedGeometry::Fits(*y.mesh);
}

// One draw has one cull and depth state and one set of material values, so these must agree across
// the two materials. The property comparison ignores no name, so the materials' own "_Color" must
// match too; only a block's colour may differ.
bool DrawBatcher::CanMergePremultiplied(const VisibleItem& a, const VisibleItem& b) {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  const Material& mx = *x.material;
  const Material& my = *y.material;
  const auto blendsApart = [](const Material& m) {
    return m.GetBlendMode() == BlendMode::Alpha || m.GetBlendMode() == BlendMode::Additive;
  };
  const Shader* particle = BuiltinShaders::Particle().get();
  return mx.GetShader().get() == particle && my.GetShader().get() == particle && blendsApart(mx) &&
         blendsApart(my) && mx.InstancingEnabled() && my.InstancingEnabled() &&
         mx.GetCullMode() == my.GetCullMode() && mx.DepthTest() == my.DepthTest() &&
         mx.DepthWrite() == my.DepthWrite() &&
         mx.Properties().EqualsIgnoringAll(my.Properties(), {}) &&
         x.receiveShadows == y.receiveShadows && BlocksMatch(a, b) &&
         SameValue(x, y, Prop::RimColor) && SameValue(x, y, Prop::RimPower) &&
         MergedGeometry::Fits(*x.mesh) && MergedGeometry::Fits(*y.mesh);
}

void DrawBatcher::BuildTransparentBatches(std::span<const VisibleItem> sorted, int maxInstances,
                                          std::vector<DrawBatch>& out) {
  out.clear();
  const uint32_t cap = static_cast<uint32_t>(std::max(maxInstances, 1));
  // Counting whole meshes may overstate a sub-mesh's share, which only ends a run early.
  uint32_t vertices = 0;  // in the current run, counted as whole meshes
  for (uint32_t i = 0; i < sorted.size(); ++i) {
    const uint32_t meshVertices = static_cast<uint32_t>(sorted[i].item->mesh->Data().VertexCount());
    // A cap of 1 turns off merging as well as instancing.
    if (!out.empty() && cap > 1) {
      DrawBatch& last = out.back();
      const VisibleItem& head = sorted[last.first];
      // Instancing is tried first because it leaves the mesh as it is. Once a run is merged it
      // can't go back, so later repeats of the head's mesh are baked in as well.
      if (!last.merged && last.count < cap && CanShareBatch(head, sorted[i])) {
        ++last.count;
        vertices += meshVertices;
        continue;
      }
      // The vertex total limits a merged run, not the instance cap. Meshes A, A, B start as an
      // instanced run of two, and B then turns all three into one merged run if their vertices
      // fit.
      if (vertices + meshVertices <= MergedGeometry::kMaxVertices) {
        const bool same = CanMergeGeometry(head, sorted[i]);
        if (same || CanMergePremultiplied(head, sorted[i])) {
          last.merged = true;
          // Stays set once one item with another material has joined, since the whole run is baked
          // in one form.
          last.premultiplied = last.premultiplied || !same;
          ++last.count;
          vertices += meshVertices;
          continue;
        }
      }
    }
    out.push_back({i, 1, false});
    vertices = meshVertices;
  }
}

void DrawBatcher::BuildBatches(std::span<const VisibleItem> sorted, int maxInstances,
                               std::vector<DrawBatch>& out) {
  Group(sorted, maxInstances, out, CanShareBatch);
}

void DrawBatcher::BuildShadowBatches(std::span<const VisibleItem> sorted, int maxInstances,
                                     std::vector<DrawBatch>& out) {
  Group(sorted, maxInstances, out, CanShareShadowBatch);
}

}  // namespace rs
