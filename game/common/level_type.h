#pragma once
// LevelType: who plays a level. Default levels are played by infantry, Technique levels by a
// column of tanks; each has its own crowd template and its own saved crowd list.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class LevelType : int { None = 0, Default = 1, Technique = 2 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::LevelType, "None", "Default", "Technique")
