#pragma once
// SavedCharacterParametersInfo: the saved upgrade state of one unit kind — how many upgrade
// levels are bought and, once a level changed them, the kind's parameter values. Stored
// under "UnitUpgradeLevel<Kind>", e.g.
//   {"upgradeLevelNumber":2,"characterParametersInfos":[{"type":1,"value":12.5},{"type":2,"value":150}]}
// and, fresh, {"upgradeLevelNumber":0}.

#include <optional>
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/upgrades/character_parameter_info.h"

namespace roadsquad {

struct SavedCharacterParametersInfo {
  int upgradeLevelNumber = 0;
  // Absent until an upgrade level set the parameters.
  std::optional<std::vector<CharacterParameterInfo>> characterParametersInfos;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const SavedCharacterParametersInfo&) const = default;
};

}  // namespace roadsquad
