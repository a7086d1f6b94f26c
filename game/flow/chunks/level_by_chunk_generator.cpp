/*
 * Builds a road from chunk templates. GenerateBaseChunks instantiates the templates in list order,
 * asks the position function where each chunk goes, keeps the live chunks in activeChunks and can
 * pass their grounds on to be merged into one object. The templates of the game chunks are kept as
 * well, so that one chunk can later be replaced by a fresh copy through its index. ResetGenerator
 * clears the merged ground and, depending on a flag, the chunks.
 */
#include "game/flow/chunks/level_by_chunk_generator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace roadsquad {

void LevelByChunkGenerator::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("chunksTransform", chunksTransform);
  v.Field("isNeedDestroyAfterReset", isNeedDestroyAfterReset);
  v.Field("isNeedCombineMesh", isNeedCombineMesh);
  v.Field("isNeedAddMeshCollider", isNeedAddMeshCollider);
}

// The corners are local to each chunk, so their differences can be added to a position. With the
// previous chunk at z 100, its upper edge at 40 and the new lower edge at -10, the result is 100 +
// 40 + 10 = 150, which puts the new lower edge at 140, on the previous upper edge.
rs::Vector3 LevelByChunkGenerator::PlaceAfterPrevious(rs::Vector3 previousPosition,
                                                      BaseChunk* newChunk,
                                                      BaseChunk* previousChunk) {
  // The first chunk has no predecessor and stays at the starting position.
  if (!previousChunk || !newChunk) return previousPosition;
  const rs::Vector3 prevDown = previousChunk->LeftDownPosition();
  const rs::Vector3 prevUp = previousChunk->RightUpPosition();
  const rs::Vector3 down = newChunk->LeftDownPosition();
  const rs::Vector3 up = newChunk->RightUpPosition();
  const float shiftX = (prevDown.x + prevUp.x) * 0.5f - (down.x + up.x) * 0.5f;
  return previousPosition + rs::Vector3{shiftX, 0, prevUp.z - down.z};
}

std::vector<BaseChunk*> LevelByChunkGenerator::GenerateBaseChunks(
    const std::vector<std::shared_ptr<rs::Template>>& chunkTemplates,
    const PositionFunction& changePositionByChunks, bool withEndChunk, bool withStartChunk) {
  const int count = static_cast<int>(chunkTemplates.size());
  const int firstGame = withStartChunk ? 1 : 0;
  // With five templates and both flags set, the game chunks are entries 1 to 3. An empty list with
  // an end chunk gives -1 here, which the signed loop below simply never enters.
  const int endGame = withEndChunk ? count - 1 : count;
  activeChunkTemplates.clear();
  for (int i = firstGame; i < endGame; ++i) activeChunkTemplates.push_back(chunkTemplates[i]);

  rs::Transform* parent = chunksTransform ? chunksTransform.Get() : transform();
  rs::Vector3 position = parent->position();
  std::vector<BaseChunk*> result;
  std::vector<BaseChunk*> setApart;
  std::vector<BaseChunk*> grounds;
  BaseChunk* previous = nullptr;
  bool hasFirstGround = false;
  for (int i = 0; i < count; ++i) {
    // A skipped template leaves `previous` and `position` alone, so the next chunk joins the last
    // one that was really placed.
    if (!chunkTemplates[i]) continue;
    BaseChunk* chunk = rs::InstantiateAs<BaseChunk>(*chunkTemplates[i], parent);
    if (!chunk) continue;
    // A chunk laid under a parent that is not awake yet has not measured its ground.
    if (chunk->isAutoBorders) chunk->RecalculateBorders();
    position = changePositionByChunks ? changePositionByChunks(position, chunk, previous)
                                      : position;
    chunk->transform()->SetPosition(position);
    result.push_back(chunk);
    const bool isStart = withStartChunk && i == 0;
    const bool isEnd = withEndChunk && i == count - 1;
    // Start and end chunks are appended after the loop, so game chunks fill activeChunks from
    // index 0, as their templates do in activeChunkTemplates. Start, A, B, end becomes A, B,
    // start, end, while `result` keeps road order.
    if (isStart || isEnd)
      setApart.push_back(chunk);
    else
      activeChunks.emplace_back(chunk);
    if (chunk->GroundMeshFilter()) {
      if (isNeedCombineMesh) grounds.push_back(chunk);
      if (!hasFirstGround) {
        // TransformPoint turns the local corner into a world position, so this must come after
        // SetPosition.
        groundLeftDownPosition = chunk->transform()->TransformPoint(chunk->LeftDownPosition());
        hasFirstGround = true;
      } else {
        groundRightUpPosition = chunk->transform()->TransformPoint(chunk->RightUpPosition());
      }
    }
    previous = chunk;
  }
  for (BaseChunk* chunk : setApart) activeChunks.emplace_back(chunk);
  if (isNeedCombineMesh) CombineGrounds(grounds);
  return result;
}

void LevelByChunkGenerator::CombineGrounds(const std::vector<BaseChunk*>& grounds) {
  if (grounds.empty()) return;
  rs::GameObject* result = rs::GameObject::Create("ResultGround", transform());
  result->SetLayer(grounds.front()->GroundMeshFilter()->gameObject()->layer());
  const rs::Matrix4 toResult = result->transform()->worldToLocalMatrix();
  std::vector<rs::CombineInstance> instances;
  std::vector<rs::AssetRef<rs::Material>> materials;
  for (BaseChunk* chunk : grounds) {
    rs::MeshFilter* filter = chunk->GroundMeshFilter();
    rs::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) continue;
    // Read right to left: the vertices go from the ground's own space to world space, then into
    // the space of the merged object.
    instances.push_back({&mesh->Data(), toResult * filter->transform()->localToWorldMatrix(), -1});
    if (auto* renderer = filter->gameObject()->GetComponent<rs::MeshRenderer>())
      for (int k = 0; k < mesh->SubMeshCount(); ++k)
        materials.push_back(k < renderer->materialCount() ? renderer->sharedMaterials[k]
                                                           : rs::AssetRef<rs::Material>());
  }
  rs::MeshData merged = rs::MeshCombiner::Combine(instances);
  auto* filter = result->AddComponent<rs::MeshFilter>();
  auto* renderer = result->AddComponent<rs::MeshRenderer>();
  renderer->sharedMaterials = std::move(materials);
  if (isNeedAddMeshCollider) {
    // The collider needs its own copies, taken before `merged` is moved into the mesh below.
    std::vector<rs::Vector3> vertices(merged.positions.begin(), merged.positions.end());
    std::vector<int> indices(merged.indices.begin(), merged.indices.end());
    result->AddComponent<rs::MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
  }
  filter->SetSharedMesh(std::make_shared<rs::Mesh>(std::move(merged), "ResultGround"));
  resultGround = result;
}

BaseChunk* LevelByChunkGenerator::ResetChunk(int index) {
  // Only game chunks have an entry in activeChunkTemplates, so the first bound also refuses the
  // start and end chunks at the back of activeChunks.
  if (index < 0 || index >= static_cast<int>(activeChunkTemplates.size()) ||
      index >= static_cast<int>(activeChunks.size()) || !activeChunkTemplates[index])
    return nullptr;
  BaseChunk* old = activeChunks[index].Get();
  // The position is read before the old chunk is destroyed. If that chunk is already gone, the
  // generator's own position is used.
  const rs::Vector3 position = old ? old->transform()->position() : transform()->position();
  if (old) rs::Destroy(old->gameObject());
  BaseChunk* fresh = rs::InstantiateAs<BaseChunk>(*activeChunkTemplates[index], position,
                                                  rs::math::kIdentity, transform());
  activeChunks[index] = fresh;
  return fresh;
}

void LevelByChunkGenerator::ResetGenerator() {
  if (isNeedDestroyAfterReset) {
    for (const rs::Ref<BaseChunk>& chunk : activeChunks)
      if (BaseChunk* live = chunk.Get()) rs::Destroy(live->gameObject());
    activeChunks.clear();
  }
  if (rs::GameObject* ground = resultGround.Get()) rs::Destroy(ground);
  resultGround = nullptr;
}

}  // namespace roadsquad
