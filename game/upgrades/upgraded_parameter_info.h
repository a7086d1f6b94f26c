#pragma once
// UpgradedParameterInfo: one parameter an upgrade level sets, with the new absolute value.
// Only the value matching the parameter type means anything; critical chance is a fraction
// (0.15 is 15 %).

#include <vector>

#include "engine/core/field_visitor.h"
#include "game/common/character_parameter_type.h"

namespace roadsquad {

struct UpgradedParameterInfo {
  CharacterParameterType characterParameterType = CharacterParameterType::None;
  float newDamage = 0;
  float newHealth = 0;
  float newCritChance = 0;

  // The new value for the type (newDamage, newHealth or newCritChance), -1 for None. The
  // current value is not used: an upgrade sets an absolute value.
  float GetResultValue(float currentValue) const;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const UpgradedParameterInfo&) const = default;
};

// The parameters one upgrade level sets.
struct UpgradedParametersList {
  std::vector<UpgradedParameterInfo> infos;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const UpgradedParametersList&) const = default;
};

}  // namespace roadsquad
