#pragma once
// ModelBatcher: draws whole models (the parts of a ModelBatchRoot) one instanced draw per kind
// of model and pass. For each model it takes the visible parts in their order; models whose
// parts show the same meshes (and, in the main pass, the same material and overrides) share a
// draw. The parts' meshes are baked once into a mesh that numbers each vertex's part (kept
// while it is in use, rebuilt when a part's mesh changes); every frame each instance's parts
// send their world matrix, colour and hit glow in a data texture, five texels a part.
// Parts that cannot draw this way (a model too big to bake, a shader without a whole-model
// form) are handed back to draw on their own.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/data_texture.h"
#include "engine/render/draw_item.h"
#include "engine/render/property_set.h"
#include "engine/render/render_device.h"

namespace rs {

class ModelBatcher {
 public:
  // A model bigger than this draws part by part: baking it would cost more than it saves.
  static constexpr uint32_t MAX_MODEL_VERTICES = 16384;
  static constexpr int MAX_PARTS = 64;
  static constexpr int TEXELS_PER_PART = 5;

  struct Pass {
    bool shadow = false;
    RenderState shadowState;             // the shadow pass's state
    const PropertySet* frame = nullptr;  // the pass's uniforms (u_ViewProj...)
    PropertyName receiveShadows;         // set per draw in the main pass
    int maxInstances = 256;
  };

  void BeginFrame();
  // Draws the parts `pieces` (indices into `items`) of the models they belong to. `leftOver`
  // receives the pieces that must draw on their own.
  void Draw(RenderDevice& device, std::span<const DrawItem> items, std::span<const uint32_t> pieces,
            const Pass& pass, std::vector<uint32_t>& leftOver);

  // Baked model meshes kept now (tests check the caching).
  size_t CachedMeshes() const { return cache_.size(); }
  // How many model meshes were baked since this batcher was made.
  uint64_t BakeCount() const { return bakes_; }
  // The texels the last draw sent (tests read the parts' matrices and colours back).
  std::span<const glm::vec4> LastTexels() const { return texels_; }

 private:
  struct PartKey {
    const Mesh* mesh;
    uint32_t version;
    int subMesh;
    bool operator==(const PartKey&) const = default;
  };
  struct Baked {
    std::vector<PartKey> parts;
    std::unique_ptr<Mesh> mesh;  // null when the model is too big
    uint64_t lastUsed = 0;
  };
  struct PieceKey {
    uint64_t model;
    uint64_t material;  // serial; 0 in the shadow pass
    bool receiveShadows;
    uint32_t modelPart;
    uint32_t index;  // into the items
    auto operator<=>(const PieceKey&) const = default;
    bool SameGroup(const PieceKey& o) const {
      return model == o.model && material == o.material && receiveShadows == o.receiveShadows;
    }
  };
  struct Group {
    uint32_t first = 0;  // in sorted_
    uint32_t count = 0;
    const Baked* baked = nullptr;
  };
  struct Slot {
    std::shared_ptr<DataTexture> texture;
    PropertySet properties;
  };

  const Baked* Find(std::span<const uint32_t> group, std::span<const DrawItem> items);
  Slot& NextSlot();

  std::unordered_map<uint64_t, std::vector<std::unique_ptr<Baked>>> cache_;  // by signature hash
  std::vector<PieceKey> keys_;
  std::vector<uint32_t> sorted_;
  std::vector<Group> groups_;
  std::vector<PartKey> keyScratch_;
  std::vector<glm::vec4> texels_;
  std::vector<InstanceData> instances_;
  std::vector<std::unique_ptr<Slot>> slots_;
  size_t slotsUsed_ = 0;
  uint64_t frame_ = 0;
  uint64_t bakes_ = 0;
};

}  // namespace rs
