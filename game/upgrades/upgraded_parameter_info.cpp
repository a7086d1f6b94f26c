/*
 * Picks the value an upgrade sets according to its parameter type, and passes the infos and their
 * list to a field visitor.
 */
#include "game/upgrades/upgraded_parameter_info.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

float UpgradedParameterInfo::GetResultValue(float currentValue) const {
  // With Health, newDamage 5 and newHealth 120 the result is 120, whatever currentValue is. A type
  // without a case here ends at -1.
  switch (characterParameterType) {
    case CharacterParameterType::Damage:
      return newDamage;
    case CharacterParameterType::Health:
      return newHealth;
    case CharacterParameterType::CriticalChance:
      return newCritChance;
    case CharacterParameterType::None:
      break;
  }
  return -1;
}

void UpgradedParameterInfo::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "characterParameterType", characterParameterType);
  VisitField(v, "newDamage", newDamage);
  VisitField(v, "newHealth", newHealth);
  VisitField(v, "newCritChance", newCritChance);
}

void UpgradedParametersList::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "infos", infos);
}

}  // namespace roadsquad
