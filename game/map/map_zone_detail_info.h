#pragma once
// MapZoneDetailInfo: one decoration a zone shows in a state (a flag, a tent, the boss of the
// zone just conquered), where it stands and how it is scaled; a defeated boss also says when
// and how its death starts. MapZoneDetailInfoCollection: the decorations of one state.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace roadsquad {

struct MapZoneDetailInfo {
  // A template whose root is a MapDetailObject (or any model).
  rs::AssetRef<rs::Template> detailTemplate;
  // Parent of the decoration; the zone centre when unset.
  rs::Ref<rs::Transform> point;
  float scaleMultiply = 1.0f;
  bool isNeedStartAnimation = false;
  std::string animationName;  // animator trigger of the death
  float delayToStartAnimation = 0.0f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("detailTemplate", detailTemplate);
    v.Field("point", point);
    v.Field("scaleMultiply", scaleMultiply);
    v.Field("isNeedStartAnimation", isNeedStartAnimation);
    v.Field("animationName", animationName);
    v.Field("delayToStartAnimation", delayToStartAnimation);
  }
};

struct MapZoneDetailInfoCollection {
  std::vector<MapZoneDetailInfo> mapZoneDetailInfos;

  void VisitFields(rs::FieldVisitor& v) { v.Field("mapZoneDetailInfos", mapZoneDetailInfos); }
};

}  // namespace roadsquad
