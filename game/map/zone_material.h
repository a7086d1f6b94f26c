#pragma once
// The records a zone's look is made of: the materials of a state (ZoneMaterial, the defaults of
// every zone; MaterialArray, one changer's own) and the objects a state switches on and off.

#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/render/material.h"
#include "game/map/zone_state.h"

namespace roadsquad {

struct ZoneMaterial {
  ZoneState zoneState = ZoneState::Closed;
  std::vector<rs::AssetRef<rs::Material>> materials;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("zoneState", zoneState);
    v.Field("materials", materials);
  }
};

struct MaterialArray {
  std::vector<rs::AssetRef<rs::Material>> materials;

  MaterialArray() = default;
  explicit MaterialArray(std::vector<rs::AssetRef<rs::Material>> from) : materials(std::move(from)) {}

  void VisitFields(rs::FieldVisitor& v) { v.Field("materials", materials); }
};

struct ObjectsStateChanger {
  std::vector<rs::Ref<rs::GameObject>> objectsToEnable;
  std::vector<rs::Ref<rs::GameObject>> objectsToDisable;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("objectsToEnable", objectsToEnable);
    v.Field("objectsToDisable", objectsToDisable);
  }
};

}  // namespace roadsquad
