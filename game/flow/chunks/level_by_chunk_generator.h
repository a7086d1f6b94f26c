#pragma once
// LevelByChunkGenerator: lays a generated level's chunks out in a row under `chunksTransform`,
// each placed by a position function from the one before it, and can merge their grounds
// into one mesh ("ResultGround", with a collider if asked). The start chunk (first) and the
// end chunk (last) are kept apart from the game chunks in the active list, so the game chunks
// can be reset one by one.
//
//   auto chunks = generator->GenerateChunks<BaseChunk>(templates,
//       LevelByChunkGenerator::PlaceAfterPrevious, withEndChunk, withStartChunk);

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/template.h"
#include "game/flow/chunks/base_chunk.h"

namespace roadsquad {

class LevelByChunkGenerator : public rs::Component {
  RS_COMPONENT(LevelByChunkGenerator)

 public:
  // (position of the previous chunk, new chunk, previous chunk or null) -> the new chunk's
  // position.
  using PositionFunction = std::function<rs::Vector3(rs::Vector3, BaseChunk*, BaseChunk*)>;

  rs::Ref<rs::Transform> chunksTransform;
  bool isNeedDestroyAfterReset = true;
  bool isNeedCombineMesh = false;
  bool isNeedAddMeshCollider = false;

  rs::GameObject* ResultGround() const { return resultGround.Get(); }
  const std::vector<rs::Ref<BaseChunk>>& ActiveChunks() const { return activeChunks; }
  rs::Vector3 GroundLeftDownPosition() const { return groundLeftDownPosition; }
  rs::Vector3 GroundRightUpPosition() const { return groundRightUpPosition; }

  // Each chunk starts where the one before ends: its lower edge on the previous chunk's upper
  // edge, the two centred on each other across the road.
  static rs::Vector3 PlaceAfterPrevious(rs::Vector3 previousPosition, BaseChunk* newChunk,
                                        BaseChunk* previousChunk);

  template <class T>
  std::vector<T*> GenerateChunks(const std::vector<std::shared_ptr<rs::Template>>& chunkTemplates,
                                 const PositionFunction& changePositionByChunks,
                                 bool withEndChunk, bool withStartChunk) {
    std::vector<T*> result;
    for (BaseChunk* chunk :
         GenerateBaseChunks(chunkTemplates, changePositionByChunks, withEndChunk, withStartChunk))
      if (T* found = chunk->GetComponent<T>()) result.push_back(found);
    return result;
  }
  std::vector<BaseChunk*> GenerateBaseChunks(
      const std::vector<std::shared_ptr<rs::Template>>& chunkTemplates,
      const PositionFunction& changePositionByChunks, bool withEndChunk, bool withStartChunk);
  // A fresh copy of game chunk `index` in place of the played one; null for a bad index.
  BaseChunk* ResetChunk(int index);
  void ResetGenerator();

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void CombineGrounds(const std::vector<BaseChunk*>& grounds);

  rs::Ref<rs::GameObject> resultGround;
  std::vector<rs::Ref<BaseChunk>> activeChunks;
  std::vector<std::shared_ptr<rs::Template>> activeChunkTemplates;
  rs::Vector3 groundLeftDownPosition{0, 0, 0};
  rs::Vector3 groundRightUpPosition{0, 0, 0};
};

}  // namespace roadsquad
