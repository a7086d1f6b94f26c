#pragma once
// CommonCollectableResourceData: a currency's icon (a sprite resource path) and the colour of
// its notifications, part of CommonObjectsData.

#include <string>

#include "engine/core/color.h"
#include "engine/core/field_visitor.h"

namespace roadsquad {

struct CommonCollectableResourceData {
  std::string mainIcon;
  rs::Color notificationColor = rs::Color::White();

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
