#pragma once
// The upgrades a crowd would have bought in every level before `levelIndex`, for the debug
// window's "go to level": each earlier level's upgrade order (its LevelUpgradesController's
// upgradesSequence), then each kind topped up to that level's maximum. Read from the level
// templates' data, without building the levels.

#include <vector>

#include "game/common/character_type.h"

namespace roadsquad {

class LevelManager;

std::vector<CharacterType> GetAllUpgradesByPreviousLevelsDebug(const LevelManager& levels,
                                                               int levelIndex);

}  // namespace roadsquad
