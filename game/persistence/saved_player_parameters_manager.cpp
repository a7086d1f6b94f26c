/*
 * Keeps one upgrade record per unit kind in a lazily filled map in front of SaveManager. A record
 * is loaded and limited on first request, edited in place by the caller, and reaches the store
 * again only through an explicit save.
 */
#include "game/persistence/saved_player_parameters_manager.h"

#include "game/persistence/save_manager.h"
#include "game/upgrades/character_upgrades.h"

namespace roadsquad {

std::unique_ptr<std::map<CharacterType, SavedCharacterParametersInfo>>&
SavedPlayerParametersManager::Cache() {
  // Handing out the pointer itself by reference lets Initialize fill it and Clear empty it; null
  // means no cache.
  static std::unique_ptr<std::map<CharacterType, SavedCharacterParametersInfo>> cache;
  return cache;
}

void SavedPlayerParametersManager::Initialize() {
  if (!Cache()) Cache() = std::make_unique<std::map<CharacterType, SavedCharacterParametersInfo>>();
}

SavedCharacterParametersInfo& SavedPlayerParametersManager::GetSavedCharacterParameters(
    CharacterType type) {
  Initialize();
  auto& cache = *Cache();
  auto found = cache.find(type);
  if (found == cache.end()) {
    // Map nodes do not move, so loading another kind leaves references returned earlier valid.
    found = cache.emplace(type, SaveManager::GetCharacterUpgradeInfo(type)).first;
    // The record comes from the player's store: nothing may trust its level or values beyond
    // what the upgrade data allows.
    if (CharacterUpgrades::Instance()->LimitSaved(type, found->second))
      SaveManager::SetCharacterUpgradeInfo(type, found->second);
  }
  return found->second;
}

void SavedPlayerParametersManager::SaveCurrentCharacterParameters(CharacterType type) {
  // Saving never loads: without a cached record there is no change to store.
  if (!Cache()) return;
  auto found = Cache()->find(type);
  if (found != Cache()->end()) SaveManager::SetCharacterUpgradeInfo(type, found->second);
}

void SavedPlayerParametersManager::Clear() {
  // Destroys the records, so references obtained before this call dangle.
  Cache().reset();
  for (CharacterType type : ALL_CHARACTER_TYPES) SaveManager::ClearCharacterUpgradeInfo(type);
  Initialize();
}

void SavedPlayerParametersManager::ResetForTests() {
  Cache().reset();
}

}  // namespace roadsquad
