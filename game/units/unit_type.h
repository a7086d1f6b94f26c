#pragma once
// UnitType: which side a unit fights on. Detection triggers read it from a unit's UnitZone to
// tell crowd members from enemies.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class UnitType : int { None = 0, Friendly = 1, Enemy = 2 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::UnitType, "None", "Friendly", "Enemy")
