#pragma once
// The preference keys the save manager owns. Their values and formats are listed with
// SaveManager; keys other subsystems write directly live with those subsystems.

namespace roadsquad::Keys {

struct PrefsKeys {
  static constexpr const char* STEEL_COUNT_KEY = "Steel";
  static constexpr const char* OIL_COUNT_KEY = "Oil";
  static constexpr const char* MONEY_COUNT_KEY = "Money";
  // Followed by the unit kind's name: "UnitUpgradeLevelSoldier".
  static constexpr const char* UNIT_UPGRADE_LEVEL = "UnitUpgradeLevel";
  static constexpr const char* SPAWNED_CHARACTERS = "SpawnedCharacters";
  static constexpr const char* SPAWNED_TECHNIQUE = "SpawnedTechnique";
  static constexpr const char* SAVED_LEVEL_INFO = "SavedLevelInfo";
  static constexpr const char* SAVED_LEVEL_INDEX = "SavedLevelIndex";
  static constexpr const char* WAS_RATE_US_SHOWN = "WasRateUsShown";
  static constexpr const char* CURRENT_LEVEL_TIME_KEY = "LevelTime";
};

}  // namespace roadsquad::Keys
