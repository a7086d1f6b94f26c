#pragma once
// ResourceToDrop: one line of what a chest throws out — `resourcesToDrop` items made from the
// `resourceToDrop` template, each carrying `resourceAmount` of its currency.

#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace roadsquad {

struct ResourceToDrop {
  rs::AssetRef<rs::Template> resourceToDrop;  // a template whose root has a Resource
  int resourceAmount = 0;                     // currency per item
  int resourcesToDrop = 0;                    // number of items

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("resourceToDrop", resourceToDrop);
    v.Field("resourceAmount", resourceAmount);
    v.Field("resourcesToDrop", resourcesToDrop);
  }
};

}  // namespace roadsquad
