#pragma once
// UpgradeSettings: one bought level of a unit kind's upgrade list — what it does, which
// parameters it sets to which new values, and what it costs (every listed currency is paid).

#include <vector>

#include "engine/core/field_visitor.h"
#include "game/persistence/currency_value.h"
#include "game/upgrades/upgrade_type.h"
#include "game/upgrades/upgraded_parameter_info.h"

namespace roadsquad {

struct UpgradeSettings {
  UpgradeType upgradeType = UpgradeType::None;
  UpgradedParametersList upgradedParametersInfos;
  std::vector<CurrencyValue> price;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const UpgradeSettings&) const = default;
};

// A unit kind's upgrade levels: entry i takes the kind from level i to level i + 1.
struct CharacterUpgradesList {
  std::vector<UpgradeSettings> upgrades;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const CharacterUpgradesList&) const = default;
};

}  // namespace roadsquad
