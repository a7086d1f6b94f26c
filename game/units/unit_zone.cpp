/*
 * Holds a unit reference with its side; GetBaseUnit resolves the reference on each call, so
 * callers must handle null.
 */
#include "game/units/unit_zone.h"

#include "game/units/base_unit.h"

namespace roadsquad {

BaseUnit* UnitZone::GetBaseUnit() const {
  return baseUnit.Get();
}

void UnitZone::Connect(BaseUnit* unit, UnitType type) {
  baseUnit = unit;
  unitType = type;
}

void UnitZone::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("baseUnit", baseUnit);
  v.Field("unitType", unitType);
}

}  // namespace roadsquad
