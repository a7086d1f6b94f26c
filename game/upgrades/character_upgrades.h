#pragma once
// CharacterUpgrades: the designers' upgrade tables, one list of levels per unit kind, loaded
// from content/resources/CharacterUpgrades.json. Upgrades are not a formula: level n of a
// kind means the first n entries of its list are bought, each entry setting absolute
// parameter values and carrying its own price.
//
//   const UpgradeSettings* next =
//   CharacterUpgrades::Instance()->GetNextUpgradeByCharacter(CharacterType::Sniper); if (!next) {
//   /* fully upgraded */ }

#include "engine/core/singleton.h"
#include "game/common/character_type.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/persistence/saved_character_parameters_info.h"
#include "game/upgrades/upgrade_settings.h"

namespace roadsquad {

class CharacterUpgrades : public rs::DataAssetSingleton<CharacterUpgrades> {
 public:
  static constexpr const char* kTypeName = "CharacterUpgrades";
  const char* GetTypeName() const override { return kTypeName; }

  OrderedDictionary<CharacterType, CharacterUpgradesList> upgradesSettingsByCharacterType;

  // Entry levelNumber - 1 of the kind's list; none for levelNumber 0 or below, a kind without
  // a list, or a level past the end of it.
  const UpgradeSettings* GetCharacterUpgradeByLevelNumber(CharacterType type,
                                                          int levelNumber) const;
  // The upgrade after the kind's saved level; none when the kind is fully upgraded.
  const UpgradeSettings* GetNextUpgradeByCharacter(CharacterType type) const;
  // How many upgrade levels the kind has.
  int UpgradeCount(CharacterType type) const;
  // Brings a saved upgrade record within what this data allows: the level within 0..the
  // kind's upgrade count; a parameter an entry bought so far sets gets that entry's value; any
  // other parameter is dropped when it is not a finite value of 0 or more (the unit's own
  // value takes its place). True when anything changed; each change is logged. Empty upgrade
  // data (no asset) checks nothing.
  bool LimitSaved(CharacterType type, SavedCharacterParametersInfo& info) const;

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
