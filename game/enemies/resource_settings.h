#pragma once
// ResourceSettings: one line of what an enemy may drop when it dies — a number of currency
// drawn from resourceAmount (the maximum itself is never drawn) carried by one item made from
// the `resource` template, dropped with probability dropChance.

#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/min_max_int.h"

namespace roadsquad {

struct ResourceSettings {
  rs::AssetRef<rs::Template> resource;  // a template whose root has a Resource
  MinMaxInt resourceAmount;             // [minValue, maxValue)
  float dropChance = 0;                 // 0..1

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("resource", resource);
    v.Field("resourceAmount", resourceAmount);
    v.Field("dropChance", dropChance);
  }
};

}  // namespace roadsquad
