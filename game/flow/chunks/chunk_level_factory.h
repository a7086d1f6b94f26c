#pragma once
// ChunkLevelFactory: makes a playable Level out of the generator's chunks. The chunk level
// template (Generator::chunkLevelTemplate: a Level root with a LevelByChunkGenerator) is copied
// asleep, the chunks are laid along its road, and only then does it wake: the level's lists
// are its chunks' checkpoints, gates, buildings, bosses and ambushes in road order (the start
// chunk's first), the start helicopter is the start chunk's, and the last boss with its flag
// and the finish helicopter come from the end chunk.
//
// The level is named after what it is and its number ("BonusLevel3"), which is its key for the
// saved level state and for analytics.
//
//   Level* bonus = ChunkLevelFactory::CreateBonusLevel(completedLevels, levelManagerTransform);

#include <string>

#include "engine/core/transform.h"

namespace roadsquad {

class Level;

class ChunkLevelFactory {
 public:
  static constexpr const char* BONUS_LEVEL_NAME = "BonusLevel";

  // The bonus level that follows game level `levelNumber`; null (with a log line) when the
  // generator gives no chunk that loads or the chunk level template is missing.
  static Level* CreateBonusLevel(int levelNumber, rs::Transform* parent);
  static std::string BonusLevelName(int levelNumber);
};

}  // namespace roadsquad
