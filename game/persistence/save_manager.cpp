/*
 * Reads and writes the game's saved values through CustomPreferences, one fixed key for each
 * value, or one key for each unit kind in the case of upgrade records. No value is held in memory
 * here, so each get goes back to the store. Checks happen on reading: currency balances and the
 * level time are repaired in the store when out of range, while the other values are returned as
 * the store gives them. The setters write what they are given unchecked.
 */
#include "game/persistence/save_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/prefs_keys.h"

namespace roadsquad {

using Keys::PrefsKeys;

namespace {

// A balance below 0 cannot be earned or spent into; one read from the store is set back to 0
// (kept that way in the store), so nothing the player buys is ever paid from a debt.
int Balance(const char* key) {
  // A stored 250 comes back untouched. A stored -40 is logged, overwritten with 0 and returned as
  // 0, so the next read finds 0 and logs nothing.
  const int stored = CustomPreferences::GetInt(key);
  if (stored >= 0) return stored;
  rs::Log::Warning("saved ", key, " balance ", stored, " is below 0; set to 0");
  CustomPreferences::SetInt(key, 0);
  return 0;
}

}  // namespace

int SaveManager::GetMoney() {
  return Balance(PrefsKeys::MONEY_COUNT_KEY);
}
// A negative value is stored as it is; the next GetMoney turns it into 0. Oil and steel work the
// same way.
void SaveManager::SetMoney(int value) {
  CustomPreferences::SetInt(PrefsKeys::MONEY_COUNT_KEY, value);
}
int SaveManager::GetOil() {
  return Balance(PrefsKeys::OIL_COUNT_KEY);
}
void SaveManager::SetOil(int value) {
  CustomPreferences::SetInt(PrefsKeys::OIL_COUNT_KEY, value);
}
int SaveManager::GetSteel() {
  return Balance(PrefsKeys::STEEL_COUNT_KEY);
}
void SaveManager::SetSteel(int value) {
  CustomPreferences::SetInt(PrefsKeys::STEEL_COUNT_KEY, value);
}

std::string SaveManager::GetSpawnedCharacters() {
  return CustomPreferences::GetString(PrefsKeys::SPAWNED_CHARACTERS);
}
void SaveManager::SetSpawnedCharacters(const std::string& value) {
  CustomPreferences::SetString(PrefsKeys::SPAWNED_CHARACTERS, value);
}
std::string SaveManager::GetSpawnedTechnique() {
  return CustomPreferences::GetString(PrefsKeys::SPAWNED_TECHNIQUE);
}
void SaveManager::SetSpawnedTechnique(const std::string& value) {
  CustomPreferences::SetString(PrefsKeys::SPAWNED_TECHNIQUE, value);
}

// The index is not compared with the length of the path list here.
int SaveManager::GetSavedLevelIndex() {
  return CustomPreferences::GetInt(PrefsKeys::SAVED_LEVEL_INDEX);
}
void SaveManager::SetSavedLevelIndex(int value) {
  CustomPreferences::SetInt(PrefsKeys::SAVED_LEVEL_INDEX, value);
}

// The fresh LevelSavedInfo is the fallback handed to the store for when it has no usable record.
LevelSavedInfo SaveManager::GetLevelSavedInfo() {
  return CustomPreferences::GetObjectValue(PrefsKeys::SAVED_LEVEL_INFO, LevelSavedInfo());
}
void SaveManager::SetLevelSavedInfo(const LevelSavedInfo& value) {
  CustomPreferences::SetObjectValue(PrefsKeys::SAVED_LEVEL_INFO, value);
}

bool SaveManager::GetWasRateUsShown() {
  return CustomPreferences::GetBool(PrefsKeys::WAS_RATE_US_SHOWN);
}
void SaveManager::SetWasRateUsShown(bool value) {
  CustomPreferences::SetBool(PrefsKeys::WAS_RATE_US_SHOWN, value);
}

float SaveManager::GetSavedLevelTime() {
  // The limit is 365 * 24 * 3600 = 31536000 seconds, inclusive, which fits easily in an int. NaN
  // and infinity fail isfinite, and negative times fail the second test.
  const float seconds = CustomPreferences::GetFloat(PrefsKeys::CURRENT_LEVEL_TIME_KEY);
  // Whole seconds of it go to analytics as an int: past a year of play it is damaged.
  if (std::isfinite(seconds) && seconds >= 0 && seconds <= MAX_LEVEL_TIME) return seconds;
  rs::Log::Warning("saved level time ", seconds, " is not a play time; set to 0");
  // Stored as well as returned, so the damaged value is gone by the next read.
  SetSavedLevelTime(0);
  return 0;
}
void SaveManager::SetSavedLevelTime(float value) {
  CustomPreferences::SetFloat(PrefsKeys::CURRENT_LEVEL_TIME_KEY, value);
}

// The kind's name is part of the key, so changing what CharacterTypeName returns would leave
// existing records behind under the old key.
std::string SaveManager::CharacterUpgradeKey(CharacterType type) {
  return std::string(PrefsKeys::UNIT_UPGRADE_LEVEL) + CharacterTypeName(type);
}

SavedCharacterParametersInfo SaveManager::GetCharacterUpgradeInfo(CharacterType type) {
  return CustomPreferences::GetObjectValue(CharacterUpgradeKey(type),
                                           SavedCharacterParametersInfo());
}

void SaveManager::SetCharacterUpgradeInfo(CharacterType type,
                                          const SavedCharacterParametersInfo& info) {
  CustomPreferences::SetObjectValue(CharacterUpgradeKey(type), info);
}

void SaveManager::ClearCharacterUpgradeInfo(CharacterType type) {
  CustomPreferences::DeleteKey(CharacterUpgradeKey(type));
}

}  // namespace roadsquad
