/*
 * Passes a parameter's name and icon to a field visitor, the icon as a Sprite asset.
 */
#include "game/upgrades/common_character_parameter_data.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void CommonCharacterParameterData::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "name", name);
  v.FieldAsset("upgradeIconSprite", upgradeIconSprite, "Sprite");
}

}  // namespace roadsquad
