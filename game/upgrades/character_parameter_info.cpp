/*
 * Updates a parameter's value only when the incoming record is for the same parameter type, and
 * otherwise leaves it as it was.
 */
#include "game/upgrades/character_parameter_info.h"

#include "game/persistence/field_visit.h"
#include "game/upgrades/upgraded_parameter_info.h"

namespace roadsquad {

void CharacterParameterInfo::TryApplyParameters(const CharacterParameterInfo& other) {
  if (other.type == type) value = other.value;
}

void CharacterParameterInfo::TryApplyParameters(const UpgradedParameterInfo& info) {
  // The current value goes in as the argument and is replaced by the result.
  if (info.characterParameterType == type) value = info.GetResultValue(value);
}

void CharacterParameterInfo::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "type", type);
  VisitField(v, "value", value);
}

}  // namespace roadsquad
