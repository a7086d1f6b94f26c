/*
 * Finds entries in the per-kind upgrade lists, where levels count from 1 and indexes from 0.
 * GetNextUpgradeByCharacter reads the kind's saved level and looks up the one after it. The
 * returned pointers lead into the asset's own lists, so changing a list can invalidate them.
 */
#include "game/upgrades/character_upgrades.h"

#include <climits>

#include "game/persistence/field_visit.h"
#include "game/persistence/saved_player_parameters_manager.h"

namespace roadsquad {

const UpgradeSettings* CharacterUpgrades::GetCharacterUpgradeByLevelNumber(CharacterType type,
                                                                           int levelNumber) const {
  // Level 0 would pass the size check below and then index entry -1.
  if (levelNumber <= 0) return nullptr;
  const CharacterUpgradesList* list = upgradesSettingsByCharacterType.Find(type);
  if (!list || static_cast<size_t>(levelNumber) > list->upgrades.size()) return nullptr;
  return &list->upgrades[levelNumber - 1];
}

const UpgradeSettings* CharacterUpgrades::GetNextUpgradeByCharacter(CharacterType type) const {
  const int level =
      SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber;
  // Here level + 1 would overflow a signed int, which is undefined.
  if (level == INT_MAX) return nullptr;
  return GetCharacterUpgradeByLevelNumber(type, level + 1);
}

int CharacterUpgrades::UpgradeCount(CharacterType type) const {
  const CharacterUpgradesList* list = upgradesSettingsByCharacterType.Find(type);
  return list ? static_cast<int>(list->upgrades.size()) : 0;
}

void CharacterUpgrades::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "upgradesSettingsByCharacterType", upgradesSettingsByCharacterType);
}

}  // namespace roadsquad
