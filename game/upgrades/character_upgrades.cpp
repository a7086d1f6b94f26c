/*
 * Looks up entries in the upgrade tables and checks saved records against them. Levels count from
 * 1 while lists count from 0, and GetCharacterUpgradeByLevelNumber is where a level becomes an
 * entry for callers. GetNextUpgradeByCharacter builds on it with the saved level. LimitSaved first
 * clamps the level, then replays the entries bought up to that level to judge each saved
 * parameter, so its two halves must stay in this order.
 */
#include "game/upgrades/character_upgrades.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/persistence/field_visit.h"
#include "game/persistence/saved_player_parameters_manager.h"

namespace roadsquad {
namespace {

// Gives the wording for LimitSaved's warnings; None and values outside the enum share the general
// word.
const char* ParameterName(CharacterParameterType type) {
  switch (type) {
    case CharacterParameterType::Damage:
      return "damage";
    case CharacterParameterType::Health:
      return "health";
    case CharacterParameterType::CriticalChance:
      return "critical chance";
    case CharacterParameterType::None:
      break;
  }
  return "parameter";
}

}  // namespace

const UpgradeSettings* CharacterUpgrades::GetCharacterUpgradeByLevelNumber(CharacterType type,
                                                                           int levelNumber) const {
  // Zero has to be refused here: it would pass the size check below and then index entry -1. With
  // three entries, level 3 gives upgrades[2] and level 4 gives null.
  if (levelNumber <= 0) return nullptr;
  const CharacterUpgradesList* list = upgradesSettingsByCharacterType.Find(type);
  if (!list || static_cast<size_t>(levelNumber) > list->upgrades.size()) return nullptr;
  return &list->upgrades[levelNumber - 1];
}

const UpgradeSettings* CharacterUpgrades::GetNextUpgradeByCharacter(CharacterType type) const {
  const int level =
      SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber;
  // Adding 1 to INT_MAX would overflow a signed int, which is undefined behaviour.
  if (level == INT_MAX) return nullptr;
  return GetCharacterUpgradeByLevelNumber(type, level + 1);
}

bool CharacterUpgrades::LimitSaved(CharacterType type, SavedCharacterParametersInfo& info) const {
  // Without any upgrade data (the asset is missing) there is nothing to measure against.
  if (upgradesSettingsByCharacterType.size() == 0) return false;
  const std::string kind = CharacterTypeName(type);
  bool changed = false;
  const int count = UpgradeCount(type);
  // With five upgrades a saved 9 becomes 5 and a saved -2 becomes 0. A kind without a list has
  // count 0, so its level drops to 0. The loop in bought relies on this bound when it indexes the
  // list.
  if (info.upgradeLevelNumber < 0 || info.upgradeLevelNumber > count) {
    const int limited = std::clamp(info.upgradeLevelNumber, 0, count);
    rs::Log::Warning("upgrades: the saved level ", info.upgradeLevelNumber, " of ", kind,
                     " is outside 0..", count, "; ", limited, " is used");
    info.upgradeLevelNumber = limited;
    changed = true;
  }
  if (!info.characterParametersInfos) return changed;
  const CharacterUpgradesList* list = upgradesSettingsByCharacterType.Find(type);
  // Finds what the bought entries set a parameter to, or nothing if none of them sets it. The last
  // entry wins because values are absolute, not increments: if level 1 sets damage to 10 and level
  // 3 sets it to 14, a record at level 2 gets 10 and one at level 3 gets 14.
  auto bought = [&](CharacterParameterType parameter) -> std::optional<float> {
    std::optional<float> value;
    // Only character levels set parameters when bought (a spawn level adds a unit).
    for (int i = 0; list && i < info.upgradeLevelNumber; ++i) {
      if (list->upgrades[i].upgradeType != UpgradeType::CharacterLevel) continue;
      for (const UpgradedParameterInfo& set : list->upgrades[i].upgradedParametersInfos.infos)
        if (set.characterParameterType == parameter) value = set.GetResultValue(0);
    }
    return value;
  };
  std::vector<CharacterParameterInfo> kept;
  for (CharacterParameterInfo saved : *info.characterParametersInfos) {
    const bool known = saved.type == CharacterParameterType::Damage ||
                       saved.type == CharacterParameterType::Health ||
                       saved.type == CharacterParameterType::CriticalChance;
    // Only entries already kept count as repeats, so the first acceptable one wins. If no upgrade
    // sets health and the record holds NaN and then 50 for it, the NaN is dropped and the 50
    // stays.
    const bool repeated = std::any_of(kept.begin(), kept.end(),
                                      [&](const auto& other) { return other.type == saved.type; });
    if (!known || repeated) {
      rs::Log::Warning("upgrades: the saved parameters of ", kind,
                       " hold an unknown or repeated parameter ", static_cast<int>(saved.type),
                       "; dropped");
      changed = true;
      continue;
    }
    // The table outranks the record, so a damaged number, NaN included, is replaced here rather
    // than dropped. Parameters absent from the record are not added.
    if (std::optional<float> value = bought(saved.type)) {
      if (saved.value != *value) {
        rs::Log::Warning("upgrades: the saved ", ParameterName(saved.type), " of ",
                         kind, " is ", saved.value, " but its upgrade level gives ", *value,
                         "; that is used");
        saved.value = *value;
        changed = true;
      }
      kept.push_back(saved);
    } else if (!std::isfinite(saved.value) || saved.value < 0) {
      // No upgrade bought so far sets it: it can only be the unit's own value, which the unit
      // puts back when it reads the record.
      rs::Log::Warning("upgrades: the saved ", ParameterName(saved.type), " of ", kind, " (",
                       saved.value, ") is not a value the upgrades allow; dropped");
      changed = true;
    } else {
      kept.push_back(saved);
    }
  }
  info.characterParametersInfos = std::move(kept);
  return changed;
}

// A kind without a list counts as having no upgrades, which LimitSaved uses as the upper limit for
// the saved level.
int CharacterUpgrades::UpgradeCount(CharacterType type) const {
  const CharacterUpgradesList* list = upgradesSettingsByCharacterType.Find(type);
  return list ? static_cast<int>(list->upgrades.size()) : 0;
}

void CharacterUpgrades::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "upgradesSettingsByCharacterType", upgradesSettingsByCharacterType);
}

}  // namespace roadsquad
