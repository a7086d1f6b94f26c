/*
 * Keeps a cached list of draw items and works out, at each request, whether to rebuild it, move it
 * or leave it alone. Rebuild records what the items were made from, and UpdateDrawItems compares
 * that with the present. Setters announce changes through Changed, while direct edits of the
 * material list, shadow flags and sorting order are found by comparison. Items may point into the
 * property blocks stored here, so a block change must lead to a rebuild before the items are used
 * again.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace rs {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("materials", sharedMaterials);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
  v.Field("sortingOrder", sortingOrder);
  // Only a visitor that writes makes the items stale; reading the fields leaves the cache valid.
  if (v.Assigns()) Changed();
}

void Renderer::OnEnableHook() {
  // There is no matching removal on disable: the RenderSystem drops disabled renderers when it
  // prunes, and enabling lists them again.
  Engine::RequireSystem<RenderSystem>().AddRenderer(this);
}

Material* Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  sharedMaterials.front().Set(std::move(material));
  Changed();
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  sharedMaterials.clear();
  for (auto& m : materials) sharedMaterials.emplace_back(std::move(m));
  Changed();
}

Material* Renderer::material() {
  std::vector<Material*> all = materials();
  return all.empty() ? nullptr : all.front();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(sharedMaterials.size());
  for (auto& ref : sharedMaterials) {
    std::shared_ptr<Material> shared = ref.Shared();
    // A missing material stays in the result as null, so indices still match the slots, and a copy
    // made earlier is returned as it is. For A, missing, A the first call gives two separate
    // copies of A around a null; a second call returns the same pointers.
    if (!shared ||
        std::find(ownCopies_.begin(), ownCopies_.end(), shared->Serial()) != ownCopies_.end()) {
      out.push_back(shared.get());
      continue;
    }
    MaterialPtr copy = shared->Clone();
    copy->SetName(shared->Name() + " (Instance)");
    ownCopies_.push_back(copy->Serial());
    out.push_back(copy.get());
    // The raw pointer is taken above, before this move empties copy. No Changed call is needed,
    // because MaterialsMoved notices the new pointer.
    ref.Set(std::move(copy));
  }
  return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  rendererBlock_ = block;
  Changed();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) return;
  if (static_cast<size_t>(materialIndex) >= indexBlocks_.size()) {
    // An index past the end already reads as empty, so nothing grows. Setting index 2 in an empty
    // list makes three entries, the first two empty.
    if (block.IsEmpty()) return;
    indexBlocks_.resize(static_cast<size_t>(materialIndex) + 1);
  }
  indexBlocks_[static_cast<size_t>(materialIndex)] = block;
  Changed();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  out = rendererBlock_;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
  if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < indexBlocks_.size())
    out = indexBlocks_[static_cast<size_t>(materialIndex)];
  else
    out.Clear();
}

bool Renderer::HasPropertyBlock() const {
  if (!rendererBlock_.IsEmpty()) return true;
  return std::any_of(indexBlocks_.begin(), indexBlocks_.end(),
                     [](const MaterialPropertyBlock& b) { return !b.IsEmpty(); });
}

Matrix4 Renderer::DrawMatrix() const {
  return transform()->localToWorldMatrix();
}

Bounds Renderer::bounds() const {
  const Mesh* mesh = CurrentMesh();
  if (!mesh || !mesh->IsValid()) return {};
  return mesh->GetBounds().Transformed(DrawMatrix());
}

const MaterialPtr& Renderer::DefaultMaterial() {
  static const MaterialPtr material = Material::Lit(Color::White(), "Default");
  return material;
}

Renderer::DrawFlags Renderer::Flags() const {
  return {castShadows, receiveShadows, sortingOrder};
}

bool Renderer::MaterialsMoved() const {
  if (builtMaterials_.size() != sharedMaterials.size()) return true;
  for (size_t i = 0; i < sharedMaterials.size(); ++i)
    if (builtMaterials_[i] != sharedMaterials[i].Get()) return true;
  return false;
}

const MaterialPropertyBlock* Renderer::EffectiveBlock(int subMesh) {
  const size_t k = static_cast<size_t>(subMesh);
  const MaterialPropertyBlock* own =
      k < indexBlocks_.size() && !indexBlocks_[k].IsEmpty() ? &indexBlocks_[k] : nullptr;
  const bool shared = !rendererBlock_.IsEmpty();
  if (own && shared) {
    // The shared block goes in first so that the sub-mesh's entries overwrite it: shared a=1, b=2
    // with own b=5 gives a=1, b=5. Rebuild must already have sized mergedBlocks_ beyond k.
    MaterialPropertyBlock& merged = mergedBlocks_[k];
    merged = rendererBlock_;
    for (const auto& entry : own->Entries()) merged.Set(entry.name, entry.value);
    return &merged;
  }
  if (own) return own;
  return shared ? &rendererBlock_ : nullptr;
}

void Renderer::Rebuild(const Mesh* mesh) {
  ++rebuildCount_;
  items_.clear();
  builtMaterials_.clear();
  for (const auto& ref : sharedMaterials) builtMaterials_.push_back(ref.Get());
  builtMesh_ = mesh;
  builtMeshVersion_ = mesh ? mesh->Version() : 0;
  builtLayer_ = gameObject()->layer();
  builtFlags_ = Flags();
  builtState_ = stateVersion_;
  builtTransform_ = transform()->version();
  // Returns only after the built state is recorded, so a renderer without a mesh isn't rebuilt on
  // every update.
  if (!mesh) return;
  const Matrix4 world = DrawMatrix();
  const int subMeshes = mesh->SubMeshCount();
  // Merged blocks are addressed by the items, so size them before taking any address.
  mergedBlocks_.resize(static_cast<size_t>(std::max(subMeshes, 0)));
  for (int k = 0; k < subMeshes; ++k) {
    const Material* m = nullptr;
    // The fallback is for a renderer with no material slots at all. With two slots and three
    // sub-meshes, sub-mesh 2 gets no item, and neither does one whose slot reads as null.
    if (sharedMaterials.empty())
      m = FallbackMaterial();
    else if (static_cast<size_t>(k) < builtMaterials_.size())
      m = builtMaterials_[static_cast<size_t>(k)];
    if (!m) continue;
    DrawItem item;
    item.mesh = mesh;
    item.subMesh = k;
    item.material = m;
    item.properties = EffectiveBlock(k);
    item.world = world;
    item.layer = builtLayer_;
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    item.sortingOrder = sortingOrder;
    item.kind = drawKind;
    item.model = model_;
    // Part 2 with sub-mesh 3 gives 515; values stay distinct between parts while the sub-mesh
    // index is below 256.
    item.modelPart = static_cast<uint32_t>(modelPart_) * 256u + static_cast<uint32_t>(k);
    items_.push_back(item);
  }
}

void Renderer::SetModelPart(uint64_t model, int part) {
  if (model == model_ && part == modelPart_) return;
  model_ = model;
  modelPart_ = part;
  Changed();
}

const std::vector<DrawItem>& Renderer::UpdateDrawItems() {
  const Mesh* mesh = CurrentMesh();
  // The first call is always stale, since stateVersion_ starts at 1 and builtState_ at 0. The mesh
  // version catches contents edited behind the same pointer.
  const bool stale = builtState_ != stateVersion_ || mesh != builtMesh_ ||
                     (mesh && mesh->Version() != builtMeshVersion_) ||
                     gameObject()->layer() != builtLayer_ || MaterialsMoved() ||
                     builtFlags_ != Flags();
  if (stale) {
    Rebuild(mesh);
    return items_;
  }
  const uint64_t moved = transform()->version();
  if (moved != builtTransform_) {
    const Matrix4 world = DrawMatrix();
    for (DrawItem& item : items_) item.world = world;
    builtTransform_ = moved;
  }
  return items_;
}

}  // namespace rs
