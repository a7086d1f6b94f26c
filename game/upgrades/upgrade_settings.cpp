/*
 * Passes upgrade levels to a field visitor; a unit kind's list reaches its entries through the
 * nested vector, in order.
 */
#include "game/upgrades/upgrade_settings.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void UpgradeSettings::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "upgradeType", upgradeType);
  VisitField(v, "upgradedParametersInfos", upgradedParametersInfos);
  VisitField(v, "price", price);
}

void CharacterUpgradesList::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "upgrades", upgrades);
}

}  // namespace roadsquad
