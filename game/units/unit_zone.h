#pragma once
// UnitZone: marks a unit's trigger collider with its unit and side. Detection triggers know
// units only through this marker: a collider without one is not a unit.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/units/unit_type.h"

namespace roadsquad {

class BaseUnit;

class UnitZone : public rs::Component {
  RS_COMPONENT(UnitZone)

 public:
  BaseUnit* GetBaseUnit() const;
  UnitType GetUnitType() const { return unitType; }

  // For units built in code; templates set both fields.
  void Connect(BaseUnit* unit, UnitType type);

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  rs::Ref<BaseUnit> baseUnit;
  UnitType unitType = UnitType::None;
};

}  // namespace roadsquad
