#pragma once
// CommonCharacterParameterData: a unit parameter's display name and upgrade icon (a sprite
// resource path), part of CommonObjectsData.

#include <string>

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct CommonCharacterParameterData {
  std::string name;
  std::string upgradeIconSprite;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
