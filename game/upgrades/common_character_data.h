#pragma once
// CommonCharacterData: a unit kind's display name and upgrade icons (sprite resource paths),
// part of CommonObjectsData.

#include <string>

#include "engine/core/field_visitor.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/upgrades/sprite_set.h"

namespace roadsquad {

struct CommonCharacterData {
  std::string name;
  std::string defaultUpgradeIconSprite;
  std::string alternativeDefaultUpgradeIconSprite;
  bool isDifferentUpgradeIcons = false;
  // From the level in the key on, the icons of that entry (walked in stored order).
  OrderedDictionary<int, SpriteSet> upgradeIconsByUpgradeLevel;

  // The upgrade icon for an upgrade level: the default (or alternative) icon, replaced by
  // each entry of upgradeIconsByUpgradeLevel in stored order until one whose key is above the
  // level. `isAlternativeCharacters` is the remote switch of the alternative unit look.
  const std::string& GetUpgradeSprite(int upgradeLevel, bool isAlternativeCharacters) const;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
