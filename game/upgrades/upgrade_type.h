#pragma once
// UpgradeType: what buying an upgrade level does — raise parameters of the unit kind, or add
// one more unit of the kind to the crowd.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class UpgradeType : int { None = 0, CharacterLevel = 1, Spawn = 2 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::UpgradeType, "None", "CharacterLevel", "Spawn")
