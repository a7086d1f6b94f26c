#pragma once
// ChunkPaths: the chunk templates of one generated level, as template paths; LevelChunks: one
// such list per level number (entry 0 is level 1). Both arrive from remote configuration as
// JSON and are read with JsonHelper::GetFromJson:
//
//   {"paths":["Chunks/BonusMoneyRun","Chunks/BonusConvoy"]}
//   {"chunks":[{"paths":["Chunks/GameCrossing"]},{"paths":["Chunks/GameRidge"]}]}

#include <string>
#include <vector>

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct ChunkPaths {
  std::vector<std::string> paths;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const ChunkPaths&) const = default;
};

struct LevelChunks {
  std::vector<ChunkPaths> chunks;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const LevelChunks&) const = default;
};

}  // namespace roadsquad
