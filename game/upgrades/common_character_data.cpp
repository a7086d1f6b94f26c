/*
 * Chooses a unit kind's upgrade icon by walking level thresholds, and returns a reference into
 * this record, which must outlive its use.
 */
#include "game/upgrades/common_character_data.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

const std::string& CommonCharacterData::GetUpgradeSprite(int upgradeLevel,
                                                         bool isAlternativeCharacters) const {
  const std::string* sprite =
      isAlternativeCharacters ? &alternativeDefaultUpgradeIconSprite : &defaultUpgradeIconSprite;
  if (!isDifferentUpgradeIcons) return *sprite;
  // Keys must be stored in ascending order, since the walk stops at the first one above the level.
  // With keys 3 and 6, level 4 takes the icons of 3 and stops at 6.
  for (const auto& [level, icons] : upgradeIconsByUpgradeLevel) {
    if (level > upgradeLevel) break;
    sprite = isAlternativeCharacters ? &icons.alternativeSprite : &icons.defaultSprite;
  }
  return *sprite;
}

void CommonCharacterData::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "name", name);
  v.FieldAsset("defaultUpgradeIconSprite", defaultUpgradeIconSprite, "Sprite");
  v.FieldAsset("alternativeDefaultUpgradeIconSprite", alternativeDefaultUpgradeIconSprite,
               "Sprite");
  VisitField(v, "isDifferentUpgradeIcons", isDifferentUpgradeIcons);
  VisitField(v, "upgradeIconsByUpgradeLevel", upgradeIconsByUpgradeLevel);
}

}  // namespace roadsquad
