/*
 * Works out a level's upgrade offers and records purchases. The queue of offers is not stored:
 * UpgradesSequence rebuilds it on each call from the designer list, the saved openedUpgrades and
 * the kinds' saved upgrade levels, and GetUiUpgrades turns it into settings through the tables.
 * Upgrade appends the bought kind to openedUpgrades, which the next rebuild takes into account.
 * The current building and the kind tied to its ad are plain run state and take no part in the
 * queue.
 */
#include "game/upgrades/level_upgrades_controller.h"

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/analytic_keys.h"
#include "game/ads/quillo_controller.h"
#include "game/common/custom_debug.h"
#include "game/common/extensions.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/persistence/field_visit.h"
#include "game/persistence/save_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/player_controller.h"
#include "game/upgrades/character_upgrades.h"
#include "game/upgrades/upgrade_building.h"

namespace roadsquad {
namespace {

bool Contains(const std::vector<CharacterType>& list, CharacterType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

int SavedUpgradeLevel(CharacterType type) {
  return SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber;
}

}  // namespace

LevelUpgradesController* LevelUpgradesController::For(const rs::Component* levelObject) {
  if (levelObject)
    if (auto* above = levelObject->GetComponentInParent<LevelUpgradesController>()) return above;
  if (LevelManager* manager = LevelManager::Current())
    if (Level* level = manager->CurrentLevel())
      if (auto* inLevel = level->GetComponentInChildren<LevelUpgradesController>(true))
        return inLevel;
  return rs::FindObjectOfType<LevelUpgradesController>();
}

const CharacterUpgrades& LevelUpgradesController::Tables() const {
  return characterUpgrades ? *characterUpgrades : *CharacterUpgrades::Instance();
}

std::vector<CharacterType> LevelUpgradesController::OpenedUpgrades() const {
  if (LevelManager* manager = LevelManager::Current())
    return manager->CurrentLevelSavedInfo().openedUpgrades;
  return SaveManager::GetLevelSavedInfo().openedUpgrades;
}

bool LevelUpgradesController::IsOneUpgrade() const {
  // With a limit of 2 this is true after 0 and 1 purchases and false from the second on; the
  // default limit of 0 makes it false from the start.
  return static_cast<int>(OpenedUpgrades().size()) < upgradesCountForOneUpgrade;
}

std::vector<CharacterType> LevelUpgradesController::UpgradesSequence() const {
  std::vector<CharacterType> sequence = upgradesSequence;
  // One purchase removes one occurrence: Soldier, Sniper, Soldier with one Soldier bought leaves
  // Sniper, Soldier. A purchase whose kind is no longer in the list removes nothing.
  for (CharacterType opened : OpenedUpgrades()) {
    auto first = std::find(sequence.begin(), sequence.end(), opened);
    if (first != sequence.end()) sequence.erase(first);
  }
  for (CharacterType type : infinityUpgradeSequence) {
    // Looks in the growing result, so a kind joins as soon as the designer list has none of it
    // left, even while other kinds remain there, and a kind repeated in the infinity sequence is
    // added once.
    if (Contains(sequence, type)) continue;
    const int* cap = maxUpgradeLevelByCharacter.Find(type);
    // With a cap of 5 a kind at level 4 is still offered, and at level 5 no more.
    if (cap && SavedUpgradeLevel(type) < *cap) sequence.push_back(type);
  }
  return sequence;
}

std::vector<UpgradeSettings> LevelUpgradesController::GetUiUpgrades(
    int count, std::vector<CharacterType>& resultTypes, CharacterType excluded) const {
  std::vector<UpgradeSettings> result;
  // Cleared before the count check, so the caller keeps no kinds from an earlier call when the
  // result is empty.
  resultTypes.clear();
  if (count <= 0) return result;
  const CharacterUpgrades& tables = Tables();
  for (CharacterType type : UpgradesSequence()) {
    // When kinds may repeat, this is true at once and excluded is ignored too.
    const bool qualifies = canBeTheSameType || (!Contains(resultTypes, type) && type != excluded);
    if (!qualifies) continue;
    const UpgradeSettings* next = tables.GetNextUpgradeByCharacter(type);
    if (!next) continue;
    result.push_back(*next);
    resultTypes.push_back(type);
    if (static_cast<int>(result.size()) >= count) return result;
  }
  // Reached with fewer than count offers. One copy is added, not a full top-up: count 3 with one
  // offer found gives two.
  if (canBeTheSameType && !result.empty()) {
    // Copies first: push_back may move the vector's storage.
    UpgradeSettings last = result.back();
    CharacterType lastType = resultTypes.back();
    result.push_back(std::move(last));
    resultTypes.push_back(lastType);
  }
  return result;
}

const UpgradeSettings* LevelUpgradesController::GetCharacterUpgrade(CharacterType type) const {
  return Tables().GetNextUpgradeByCharacter(type);
}

void LevelUpgradesController::Upgrade(CharacterType type, bool isByAds) {
  // The level's record, the kind's upgrade record and the crowd list change together.
  rs::PreferenceTransaction upgrade;
  if (LevelManager* manager = LevelManager::Current()) {
    manager->CurrentLevelSavedInfo().openedUpgrades.push_back(type);
    manager->SaveCurrentLevelInfo();
  } else {
    LevelSavedInfo saved = SaveManager::GetLevelSavedInfo();
    saved.openedUpgrades.push_back(type);
    SaveManager::SetLevelSavedInfo(saved);
  }

  int newLevel = 0;
  if (PlayerController* crowd = PlayerController::Current()) {
    crowd->Upgrade(type, newLevel);
  } else {
    // No crowd to apply it to: the bought level is still kept, so it is not lost.
    CustomDebug::LogWarning("LevelUpgradesController: no crowd controller; ",
                            CharacterTypeName(type), " upgrade only saved");
    SavedPlayerParametersManager::Initialize();
    SavedCharacterParametersInfo& info =
        SavedPlayerParametersManager::GetSavedCharacterParameters(type);
    // The reference lets the increment change the manager's record in place before it is saved:
    // level 2 becomes 3, and 3 goes to analytics.
    newLevel = ++info.upgradeLevelNumber;
    SavedPlayerParametersManager::SaveCurrentCharacterParameters(type);
  }

  QuilloController::TrackEvent(AnalyticKeys::UPGRADE_CHARACTER, newLevel, 0,
                               Extensions::ToSnakeCase(CharacterTypeName(type)),
                               isByAds ? AnalyticKeys::ADS : AnalyticKeys::MONEY);
}

UpgradeBuilding* LevelUpgradesController::CurrentBuilding() const {
  return currentBuilding.Get();
}

void LevelUpgradesController::ChangeCurrentBuilding(UpgradeBuilding* building) {
  // Must be compared before the assignment below, or the building would never look changed.
  // Passing null after a building also clears the ad's kind.
  if (currentBuilding.Get() != building) upgradedByAdsCharacterType = CharacterType::None;
  currentBuilding = building;
}

void LevelUpgradesController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("upgradesSequence", upgradesSequence);
  v.Field("infinityUpgradeSequence", infinityUpgradeSequence);
  VisitField(v, "maxUpgradeLevelByCharacter", maxUpgradeLevelByCharacter);
  v.Field("upgradesCountForOneUpgrade", upgradesCountForOneUpgrade);
  v.Field("canBeTheSameType", canBeTheSameType);
}

}  // namespace roadsquad
