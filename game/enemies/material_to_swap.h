#pragma once
// MaterialToSwap: one material slot of a renderer and the material it takes (the boss tank's
// wreck look after its death).

#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/render/material.h"

namespace roadsquad {

struct MaterialToSwap {
  int index = 0;
  rs::AssetRef<rs::Material> material;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("index", index);
    v.Field("material", material);
  }
};

}  // namespace roadsquad
