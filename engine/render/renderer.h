#pragma once
// Renderer: what every drawing component shares (MeshRenderer, TrailRenderer): its materials,
// one per sub-mesh, the per-renderer property blocks, and whether it casts and receives the
// sun's shadow. The RenderSystem collects enabled renderers of active objects each frame; each
// renderer keeps its own DrawItems and rebuilds them only when something they copy changed:
// the layer, the mesh (or its contents), the materials (sharedMaterials may be edited
// directly), a property block, the shadow or sorting fields. A move only rewrites the items'
// matrices (Transform::version tells).
//
// Materials: sub-mesh k draws with material k; sub-meshes without a material are not drawn. A
// renderer without any material draws with DefaultMaterial() (plain white, lit), and a material
// that fails to load reads as missing (the loader says so once).
//   sharedMaterials   what the data linked; shared with every other renderer using them
//   material()/materials()  copies owned by this renderer, made on first use and put in place
//                     of the shared ones (edit them freely; the originals stay untouched)
//
// Property blocks: SetPropertyBlock(block) applies to every sub-mesh, SetPropertyBlock(block, k)
// to sub-mesh k only; where both name a property the per-sub-mesh value wins. Blocks are copied
// in; GetPropertyBlock reads them back (empty when none was set). An empty block clears.
//
//   renderer->GetPropertyBlock(block, 0);
//   block.SetFloat("_RimPower", 0.5f);
//   renderer->SetPropertyBlock(block, 0);

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/asset_ref.h"
#include "engine/render/bounds.h"
#include "engine/render/draw_item.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/render_camera.h"

namespace rs {

class Renderer : public Component {
  RS_COMPONENT(Renderer)

 public:
  Renderer();
  ~Renderer() override;

  // Designer-set.
  std::vector<AssetRef<Material>> sharedMaterials;  // "materials" in data
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // transparent materials: lower draws first
  // What its draws count as in `--stats` (effects and baked scenery say so themselves).
  DrawKind drawKind = DrawKind::Mesh;

  void VisitFields(FieldVisitor& visitor) override;

  // The first shared material; null when there is none.
  Material* sharedMaterial() const;
  void SetSharedMaterial(MaterialPtr material);
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  int materialCount() const { return static_cast<int>(sharedMaterials.size()); }
  // This renderer's own copy of material 0 (made on first use; null without materials).
  Material* material();
  // Its own copies of every material.
  std::vector<Material*> materials();

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  // Copies the block into `out` (cleared first); empty when none is set.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
  bool HasPropertyBlock() const;

  // World bounds of what it draws (empty when it draws nothing).
  Bounds bounds() const;

  // The white lit material used when a renderer has none.
  static const MaterialPtr& DefaultMaterial();

  // For the RenderSystem, once a frame before drawing: effects simulate and rebuild their
  // meshes facing the viewer (null when no camera renders this frame, or when nothing is drawn
  // at all). dt is the frame time.
  virtual void PrepareFrame(const RenderCamera* viewer, float dt) {}

  // Set by ModelBatchRoot: this renderer draws as part `part` of the whole model `model`
  // (0: none, it draws on its own).
  void SetModelPart(uint64_t model, int part);
  uint64_t model() const { return model_; }

  // For the RenderSystem: brings the cached draw items up to date and returns them.
  const std::vector<DrawItem>& UpdateDrawItems();
  // Grows on every change that needs the draw items rebuilt (not on moves).
  uint32_t stateVersion() const { return stateVersion_; }
  // How many times the draw items were rebuilt (tests check the caching).
  uint32_t rebuildCount() const { return rebuildCount_; }

 protected:
  void OnEnableHook() override;
  // The mesh drawn now and the matrix it is drawn at (particles and trails build theirs in
  // world space and draw at the identity).
  virtual const Mesh* CurrentMesh() const = 0;
  virtual Matrix4 DrawMatrix() const;
  // What draws when no material is set.
  virtual const Material* FallbackMaterial() const { return DefaultMaterial().get(); }
  void Changed() { ++stateVersion_; }

 private:
  friend class RenderSystem;
  // The fields copied into every item, to notice direct edits.
  struct DrawFlags {
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;
    bool operator==(const DrawFlags&) const = default;
  };
  DrawFlags Flags() const;
  bool MaterialsMoved() const;
  void Rebuild(const Mesh* mesh);
  const MaterialPropertyBlock* EffectiveBlock(int subMesh);

  MaterialPropertyBlock rendererBlock_;
  std::vector<MaterialPropertyBlock> indexBlocks_;
  std::vector<MaterialPropertyBlock> mergedBlocks_;  // per sub-mesh when both kinds are set
  std::vector<DrawItem> items_;
  uint32_t stateVersion_ = 1;
  uint32_t builtState_ = 0;
  uint64_t builtTransform_ = ~0ull;
  const Mesh* builtMesh_ = nullptr;
  uint32_t builtMeshVersion_ = 0;
  int builtLayer_ = -1;
  DrawFlags builtFlags_;
  std::vector<const Material*> builtMaterials_;
  std::vector<uint64_t> ownCopies_;  // serials of the copies materials() made
  uint32_t rebuildCount_ = 0;
  uint64_t model_ = 0;
  int modelPart_ = 0;
  int systemSlot_ = -1;  // where the RenderSystem lists it; -1 when not listed
};

}  // namespace rs
