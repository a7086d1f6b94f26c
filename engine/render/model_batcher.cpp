/*
 * Turns the visible parts of many models into few instanced draws. BeginFrame frees the texture
 * slots and now and then drops old bakes. Draw then sorts the pieces into groups by model and
 * material, gets each group's baked mesh from Find, places equal groups side by side and sends
 * each run as one command, with its part data in a slot of its own.
 */
#include "engine/render/model_batcher.h"

#include <algorithm>
#include <tuple>

#include "engine/render/builtin_shaders.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/merged_geometry.h"

namespace rs {
namespace {

// Baked meshes not drawn for this many frames are let go (a skin no unit wears any more).
constexpr uint64_t kKeepFrames = 600;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// The sub-mesh's vertices and triangles at the end of `out`, as they are in the part's own
// space (the shader places each part), numbered as part `part`.
void AppendPart(MeshData& out, const Mesh& mesh, int subMesh, float part) {
  // Taken before the append, so only the new vertices get this number and parts keeps pace with
  // positions: growing from 100 to 160 adds 60 entries.
  const size_t before = out.positions.size();
  MergedGeometry::Append(out, mesh, subMesh, glm::mat4(1.0f), glm::vec4(1.0f));
  out.parts.insert(out.parts.end(), out.positions.size() - before, part);
}

}  // namespace

void ModelBatcher::BeginFrame() {
  ++frame_;
  slotsUsed_ = 0;
  // Sweeps on frames 600, 1200, 1800 and so on. A bake last used at 599 survives 600 and goes at
  // 1200; one used at 600 stays until 1800, as 1200 is not below 1200.
  if (frame_ % kKeepFrames != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    std::erase_if(it->second, [&](const auto& b) { return b->lastUsed + kKeepFrames < frame_; });
    it = it->second.empty() ? cache_.erase(it) : std::next(it);
  }
}

// Each draw of a frame gets its own texture, so a later Fill leaves earlier texels alone. The
// unique_ptr keeps returned references valid when slots_ grows.
ModelBatcher::Slot& ModelBatcher::NextSlot() {
  if (slotsUsed_ == slots_.size()) {
    auto slot = std::make_unique<Slot>();
    slot->texture = std::make_shared<DataTexture>("model parts");
    slot->properties.SetTexture("u_PartData", slot->texture);
    slots_.push_back(std::move(slot));
  }
  return *slots_[slotsUsed_++];
}

const ModelBatcher::Baked* ModelBatcher::Find(std::span<const uint32_t> group,
                                              std::span<const DrawItem> items) {
  keyScratch_.clear();
  uint64_t hash = group.size();
  for (uint32_t index : group) {
    const DrawItem& item = items[index];
    keyScratch_.push_back({item.mesh, item.mesh->Version(), item.subMesh});
    hash = Mix(Mix(Mix(hash, item.mesh->Serial()), item.mesh->Version()),
               static_cast<uint64_t>(item.subMesh));
  }
  std::vector<std::unique_ptr<Baked>>& bucket = cache_[hash];
  // The hash only picks the bucket; the full part list decides, so models with colliding hashes
  // stay apart. A changed mesh version matches no older entry.
  for (const auto& b : bucket) {
    if (b->parts == keyScratch_) {
      b->lastUsed = frame_;
      return b.get();
    }
  }
  auto baked = std::make_unique<Baked>();
  baked->parts = keyScratch_;
  baked->lastUsed = frame_;
  uint32_t vertices = 0;
  for (const PartKey& k : keyScratch_)
    vertices += static_cast<uint32_t>(k.mesh->Data().VertexCount());
  // Whole meshes are counted, even for a part that takes one sub-mesh. Three parts of 6000
  // vertices make 18000, above 16384: the entry is cached with a null mesh, so the sum is not
  // redone.
  if (vertices <= MAX_MODEL_VERTICES && keyScratch_.size() <= static_cast<size_t>(MAX_PARTS)) {
    MeshData data;
    // Numbered by position in the group, not by modelPart: visible parts 0, 2 and 5 become 0, 1
    // and 2, the order in which Draw writes their texels.
    for (size_t k = 0; k < keyScratch_.size(); ++k)
      AppendPart(data, *keyScratch_[k].mesh, keyScratch_[k].subMesh, static_cast<float>(k));
    baked->mesh = std::make_unique<Mesh>(std::move(data), "whole model");
    ++bakes_;
  }
  bucket.push_back(std::move(baked));
  return bucket.back().get();
}

void ModelBatcher::Draw(RenderDevice& device, std::span<const DrawItem> items,
                        std::span<const uint32_t> pieces, const Pass& pass,
                        std::vector<uint32_t>& leftOver) {
  // A model's parts, in the model's order; in the main pass split by material as well. The
  // keys are read once: the items of a crowd mostly come model after model already.
  keys_.clear();
  for (uint32_t i : pieces) {
    const DrawItem& d = items[i];
    keys_.push_back({d.model, pass.shadow ? 0 : d.material->Serial(),
                     !pass.shadow && d.receiveShadows, d.modelPart, i});
  }
  // Fields compare in declared order, so a group's pieces end up adjacent and checking against the
  // last group is enough. Five parts in one material and a sixth in another make two groups in the
  // main pass, one in the shadow pass.
  if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
  sorted_.clear();
  groups_.clear();
  for (uint32_t i = 0; i < keys_.size(); ++i) {
    sorted_.push_back(keys_[i].index);
    if (!groups_.empty() && keys_[groups_.back().first].SameGroup(keys_[i])) {
      ++groups_.back().count;
      continue;
    }
    groups_.push_back({i, 1, nullptr});
  }
  std::erase_if(groups_, [&](Group& g) {
    g.baked = Find(std::span(sorted_).subspan(g.first, g.count), items);
    if (g.baked->mesh) return false;
    for (uint32_t k = 0; k < g.count; ++k) leftOver.push_back(sorted_[g.first + k]);
    return true;
  });

  // Models of one kind next to each other.
  const auto batchKey = [&](const Group& g) {
    const PieceKey& k = keys_[g.first];
    return std::make_tuple(k.material, g.baked, k.receiveShadows);
  };
  std::stable_sort(groups_.begin(), groups_.end(),
                   [&](const Group& a, const Group& b) { return batchKey(a) < batchKey(b); });
  // A negative limit cast to size_t would turn huge and lift the cap.
  const size_t cap = static_cast<size_t>(std::max(pass.maxInstances, 1));
  for (size_t start = 0; start < groups_.size();) {
    size_t end = start + 1;
    while (end < groups_.size() && end - start < cap &&
           batchKey(groups_[end]) == batchKey(groups_[start]))
      ++end;
    const Group& head = groups_[start];
    const DrawItem& first = items[sorted_[head.first]];
    const uint32_t parts = head.count;
    texels_.clear();
    instances_.clear();
    for (size_t g = start; g < end; ++g) {
      InstanceData instance;
      instance.model = glm::mat4(0.0f);
      // Carries only the index of the model's first part: with 6 parts each, the third model gets
      // 12, so its data begins at texel 12 * 5 = 60.
      instance.model[0][0] = static_cast<float>((g - start) * parts);
      instances_.push_back(instance);
      for (uint32_t k = 0; k < parts; ++k) {
        const DrawItem& part = items[sorted_[groups_[g].first + k]];
        const glm::mat4& w = part.world;
        // glm matrices are column-major, so each texel gathers one row across four columns. The
        // bottom row of an affine matrix is 0, 0, 0, 1 and is left out.
        for (int row = 0; row < 3; ++row)
          texels_.emplace_back(w[0][row], w[1][row], w[2][row], w[3][row]);
        texels_.push_back(pass.shadow ? glm::vec4(1.0f) : DrawBatcher::InstanceColor(part));
        texels_.push_back(pass.shadow ? glm::vec4(0.0f) : DrawBatcher::InstanceRim(part));
      }
    }
    Slot& slot = NextSlot();
    slot.texture->Fill(texels_);
    DrawCommand cmd;
    cmd.mesh = head.baked->mesh.get();
    cmd.subMesh = 0;
    cmd.instances = instances_;
    cmd.kind = DrawKind::Models;
    if (pass.shadow) {
      cmd.pass = DrawPass::Shadow;
      cmd.shader = BuiltinShaders::ShadowCasterWholeModel().get();
      cmd.state = pass.shadowState;
      cmd.properties = {pass.frame, &slot.properties, nullptr, nullptr};
    } else {
      cmd.pass = DrawPass::Opaque;
      cmd.shader = BuiltinShaders::WholeModelVariant(first.material->GetShader().get()).get();
      cmd.state = RenderState::FromMaterial(*first.material);
      slot.properties.SetFloat(pass.receiveShadows, first.receiveShadows ? 1.0f : 0.0f);
      cmd.properties = {&slot.properties, &first.material->Properties(), pass.frame, nullptr};
    }
    device.Draw(cmd);
    start = end;
  }
}

}  // namespace rs
