#pragma once
// CharacterParameterType: the unit parameters that upgrades set. Stored as numbers in the
// saved upgrade records.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class CharacterParameterType : int { None = 0, Damage = 1, Health = 2, CriticalChance = 3 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::CharacterParameterType, "None", "Damage", "Health", "CriticalChance")
