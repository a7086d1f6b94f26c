#pragma once
// SavedPlayerParametersManager: the upgrade records of the unit kinds, loaded once and kept
// in memory. Callers change the returned record in place and store it with
// SaveCurrentCharacterParameters.
//
//   auto& soldier =
//   SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier);
//   ++soldier.upgradeLevelNumber;
//   SavedPlayerParametersManager::SaveCurrentCharacterParameters(CharacterType::Soldier);

#include <map>
#include <memory>

#include "game/common/character_type.h"
#include "game/persistence/saved_character_parameters_info.h"

namespace roadsquad {

class SavedPlayerParametersManager {
 public:
  // Creates the empty cache when there is none.
  static void Initialize();
  // The kind's cached record, loaded from the store on first use. The reference stays valid
  // until Clear.
  static SavedCharacterParametersInfo& GetSavedCharacterParameters(CharacterType type);
  // Stores the kind's cached record; nothing when the kind was never loaded.
  static void SaveCurrentCharacterParameters(CharacterType type);
  // Drops the cache and deletes the upgrade key of every kind (None included), each deletion
  // flushing, then starts an empty cache.
  static void Clear();

  // Forgets the cache without touching the store (tests that swap the preference file).
  static void ResetForTests();

 private:
  static std::unique_ptr<std::map<CharacterType, SavedCharacterParametersInfo>>& Cache();
};

}  // namespace roadsquad
