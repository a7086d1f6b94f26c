#pragma once
// BaseChunk: the root of a chunk template, one piece of ground with its content (road,
// props, level objects, its stretch of the autopilot route). Generated levels are rows of
// chunks laid end to end: a chunk's lower-left and upper-right ground corners, in the chunk's
// own space on the ground plane, say where the next one joins.
//
// With isAutoBorders the corners follow the ground mesh (its vertices' extent, scaled as the
// ground is), so a designer who resizes the ground need not move them by hand.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"
#include "game/flow/chunks/chunk_type.h"

namespace roadsquad {

class BaseChunk : public rs::Component {
  RS_COMPONENT(BaseChunk)

 public:
  rs::Ref<rs::MeshFilter> groundMeshFilter;
  rs::Vector3 leftDownPosition{0, 0, 0};
  rs::Vector3 rightUpPosition{0, 0, 0};
  bool isAutoBorders = true;
  ChunkType chunkType = ChunkType::Game;
  rs::Vector3 maxBoundsOffset{0, 0, 0};
  rs::Vector3 minBoundsOffset{0, 0, 0};

  ChunkType GetChunkType() const { return chunkType; }
  rs::Vector3 LeftDownPosition() const { return leftDownPosition; }
  rs::Vector3 RightUpPosition() const { return rightUpPosition; }
  rs::MeshFilter* GroundMeshFilter() const { return groundMeshFilter.Get(); }
  void ForceOverrideChunkType(ChunkType type) { chunkType = type; }

  // Sets the corners from the ground mesh (when there is one that loads); false otherwise,
  // and the corners stay as they were.
  bool RecalculateBorders();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace roadsquad
