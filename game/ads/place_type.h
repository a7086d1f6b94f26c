#pragma once
// PlaceType: what an in-game ad place stands for on the road (its ad place name follows it).

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class PlaceType { None = 0, InGamePlace = 1, Gate = 2 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::PlaceType, "None", "InGamePlace", "Gate")
