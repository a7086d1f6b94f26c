#pragma once
// CharacterParameterInfo: the current value of one unit parameter. Unit kinds keep a list of
// them in their saved upgrade record, and units apply upgrades to them.

#include "engine/core/field_visitor.h"
#include "game/common/character_parameter_type.h"

namespace roadsquad {

struct UpgradedParameterInfo;

struct CharacterParameterInfo {
  CharacterParameterType type = CharacterParameterType::None;
  float value = 0;

  CharacterParameterInfo() = default;
  CharacterParameterInfo(CharacterParameterType typeIn, float valueIn)
      : type(typeIn), value(valueIn) {}

  // Takes the other's value when the types match.
  void TryApplyParameters(const CharacterParameterInfo& other);
  // Takes the upgrade's new value when the info is for this parameter (-1 for None).
  void TryApplyParameters(const UpgradedParameterInfo& info);

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const CharacterParameterInfo&) const = default;
};

}  // namespace roadsquad
