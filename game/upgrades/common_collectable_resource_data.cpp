/*
 * Passes a currency's icon, as a Sprite asset, and its notification colour to a field visitor.
 */
#include "game/upgrades/common_collectable_resource_data.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void CommonCollectableResourceData::VisitFields(rs::FieldVisitor& v) {
  v.FieldAsset("mainIcon", mainIcon, "Sprite");
  VisitField(v, "notificationColor", notificationColor);
}

}  // namespace roadsquad
