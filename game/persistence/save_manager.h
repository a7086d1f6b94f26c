#pragma once
// SaveManager: everything the game keeps between runs under the keys it owns, as typed
// properties. Writes are committed at once but not flushed to disk (the store flushes on
// pause and quit); clearing an upgrade record deletes its key, which flushes.
//
//   Key                        Value                                         Default
//   "Money" "Oil" "Steel"      int: currency balance                          0
//   "SpawnedCharacters"        crowd list text of Default levels (CrowdList)  ""
//   "SpawnedTechnique"         crowd list text of Technique levels            ""
//   "SavedLevelIndex"          int: index into the level path list            0
//   "SavedLevelInfo"           LevelSavedInfo record text                     fresh record
//   "WasRateUsShown"           int 1/0                                        false
//   "LevelTime"                float: seconds played in the current level    0
//   "UnitUpgradeLevel<Kind>"   SavedCharacterParametersInfo record text       level 0
//
// Unreadable record texts read as their defaults: the level starts anew, the kind at level 0.

#include <string>

#include "game/common/character_type.h"
#include "game/persistence/level_saved_info.h"
#include "game/persistence/saved_character_parameters_info.h"

namespace roadsquad {

class SaveManager {
 public:
  // A saved level time above this (a year) is treated as damaged and read as 0.
  static constexpr float MAX_LEVEL_TIME = 365.0f * 24 * 3600;

  static int GetMoney();
  static void SetMoney(int value);
  static int GetOil();
  static void SetOil(int value);
  static int GetSteel();
  static void SetSteel(int value);

  static std::string GetSpawnedCharacters();
  static void SetSpawnedCharacters(const std::string& value);
  static std::string GetSpawnedTechnique();
  static void SetSpawnedTechnique(const std::string& value);

  static int GetSavedLevelIndex();
  static void SetSavedLevelIndex(int value);

  static LevelSavedInfo GetLevelSavedInfo();
  static void SetLevelSavedInfo(const LevelSavedInfo& value);

  static bool GetWasRateUsShown();
  static void SetWasRateUsShown(bool value);

  static float GetSavedLevelTime();
  static void SetSavedLevelTime(float value);

  // "UnitUpgradeLevel" followed by the kind's name, e.g. "UnitUpgradeLevelSoldier".
  static std::string CharacterUpgradeKey(CharacterType type);
  static SavedCharacterParametersInfo GetCharacterUpgradeInfo(CharacterType type);
  static void SetCharacterUpgradeInfo(CharacterType type, const SavedCharacterParametersInfo& info);
  static void ClearCharacterUpgradeInfo(CharacterType type);
};

}  // namespace roadsquad
