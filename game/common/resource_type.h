#pragma once
// ResourceType: the three in-level currencies the crowd gathers and pays into gates. The
// numbers are stored in saves (dictionary keys of paid gate amounts), so they never change.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class ResourceType : int { None = 0, Money = 1, Oil = 2, Steel = 3 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::ResourceType, "None", "Money", "Oil", "Steel")
