/*
 * Swaps many still renderers under one object for a few combined ones. Start runs Combine, which
 * keeps the child renderers that pass Bakeable, sorts their sub-meshes into groups by ground
 * square, layer, shadow flags and material, and gives each group that yields triangles a child
 * object with its own mesh. The sources are switched off only after those objects exist. The
 * combined_ flag limits this to one run per component, even when that run found too few renderers.
 */
#include "engine/render/static_batch_root.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_renderer.h"

namespace rs {
namespace {

// What a combined renderer is made of: its cell, how it draws, and the parts baked into it.
struct GroupKey {
  int cellX = 0;
  int cellZ = 0;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  uint64_t material = 0;  // serial, so the order of groups does not depend on addresses
  // Orders the groups in the map, field by field from cellX down. Whatever changes how a part is
  // drawn has to be a field here, or parts that differ in it would be merged.
  auto operator<=>(const GroupKey&) const = default;
};

struct Group {
  AssetRef<Material> material;
  // The parts point into the source meshes' data, which must stay alive until Combine has merged
  // them.
  std::vector<CombineInstance> parts;
};

// The material sub-mesh k draws with, as the renderer would pick it; null when it is not drawn.
AssetRef<Material> MaterialOf(const MeshRenderer& renderer, int subMesh) {
  if (renderer.materialCount() == 0) return AssetRef<Material>(Renderer::DefaultMaterial());
  // Only an empty list falls back to the default material. A list that is merely too short leaves
  // the rest undrawn: with two materials, sub-mesh 2 gets null.
  if (subMesh < renderer.materialCount()) return renderer.sharedMaterials[subMesh];
  return {};
}

// Only opaque scenery without overrides can be baked and still look the same.
bool Bakeable(const MeshRenderer& renderer, const Mesh*& mesh) {
  if (!renderer.enabled() || !renderer.gameObject()->activeInHierarchy()) return false;
  if (renderer.HasPropertyBlock()) return false;
  const MeshFilter* filter = renderer.meshFilter();
  mesh = filter ? filter->sharedMesh() : nullptr;
  if (!mesh || !mesh->IsValid() || mesh->Data().VertexCount() == 0) return false;
  // A renderer is switched off as a whole, so one transparent sub-mesh keeps all of it out.
  for (int k = 0; k < mesh->SubMeshCount(); ++k) {
    const AssetRef<Material> material = MaterialOf(renderer, k);
    if (material && material->IsTransparent()) return false;
  }
  return true;
}

}  // namespace

void StaticBatchRoot::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("cellSize", cellSize);
}

void StaticBatchRoot::Start() {
  Combine();
}

int StaticBatchRoot::Combine() {
  if (combined_) return 0;
  combined_ = true;
  combinedRenderers_ = 0;

  std::vector<MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers);
  std::vector<std::pair<MeshRenderer*, const Mesh*>> bakeable;
  for (MeshRenderer* renderer : renderers) {
    const Mesh* mesh = nullptr;
    if (Bakeable(*renderer, mesh)) bakeable.emplace_back(renderer, mesh);
  }
  if (bakeable.size() < 2) return 0;

  const Matrix4 toRoot = transform()->worldToLocalMatrix();
  const float cell = cellSize > 0.0f ? cellSize : 40.0f;
  std::map<GroupKey, Group> groups;
  for (auto [renderer, mesh] : bakeable) {
    const Matrix4 partToRoot = toRoot * renderer->transform()->localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(partToRoot * glm::vec4(mesh->GetBounds().Center(), 1.0f));
    GroupKey key;
    // Floor, not a plain cast, keeps squares equal across the origin: with 100 m squares a centre
    // at x = -5 lands in cell -1, where truncation would put it in cell 0 with x = 5.
    key.cellX = static_cast<int>(std::floor(centre.x / cell));
    key.cellZ = static_cast<int>(std::floor(centre.z / cell));
    key.layer = renderer->gameObject()->layer();
    key.castShadows = renderer->castShadows;
    key.receiveShadows = renderer->receiveShadows;
    for (int k = 0; k < mesh->SubMeshCount(); ++k) {
      AssetRef<Material> material = MaterialOf(*renderer, k);
      if (!material) continue;  // sub-meshes without a material are not drawn
      // Only the material differs between sub-meshes of one renderer, so a rock with two materials
      // feeds two groups.
      key.material = material->Serial();
      Group& group = groups[key];
      if (!group.material) group.material = material;
      group.parts.push_back({&mesh->Data(), partToRoot, k});
    }
  }

  int made = 0;
  for (auto& [key, group] : groups) {
    MeshData data = MeshCombiner::Combine(group.parts, true);
    if (data.indices.empty()) continue;
    GameObject* batch = GameObject::Create("Static batch", transform());
    batch->SetLayer(key.layer);
    auto mesh = std::make_shared<Mesh>(std::move(data), "Static batch " + group.material->Name());
    batch->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = batch->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {group.material};
    renderer->castShadows = key.castShadows;
    renderer->receiveShadows = key.receiveShadows;
    renderer->drawKind = DrawKind::Props;
    ++made;
  }
  for (auto [renderer, mesh] : bakeable) renderer->SetEnabled(false);
  combinedRenderers_ = static_cast<int>(bakeable.size());
  return made;
}

}  // namespace rs
