#pragma once
// MapDetailObject: a decoration standing in a zone of the map. A Boss decoration in the zone
// just conquered plays its death when the map starts: after the info's delay its animator gets
// the death trigger (when it has one), it keels over by fallOverDegrees, its materials swap to
// the dead look and it sinks by offsetMoveOnDeath (in its own axes) while the zone shrinks it
// away.

#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/common/animation/animation_info.h"
#include "game/map/map_zone_detail_info.h"
#include "game/map/zone_state.h"

namespace roadsquad {

// One material of a renderer replaced on death.
struct MapMaterialSwap {
  int index = 0;
  rs::AssetRef<rs::Material> material;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("index", index);
    v.Field("material", material);
  }
};

class MapDetailObject : public rs::Component {
  RS_COMPONENT(MapDetailObject)

 public:
  MapDetailType mapDetailType = MapDetailType::None;
  rs::Ref<rs::Renderer> meshRenderer;
  rs::Ref<rs::Animator> animator;
  AnimationInfo moveOnDeathAnimationInfo;
  rs::Vector3 offsetMoveOnDeath{0.0f, -1.0f, 0.0f};
  // The model's turn about its own x axis as it falls (0: it stays upright).
  float fallOverDegrees = 0.0f;
  float delayToSwapMaterials = 0.0f;
  std::vector<MapMaterialSwap> materialToSwapsOnDeath;

  MapDetailType DetailType() const { return mapDetailType; }
  bool IsDeathStarted() const { return isDeathStarted; }

  void SetMapDetailInfo(const MapZoneDetailInfo& info) { currentMapDetailInfo = info; }
  void TryStartDeathAnimation();
  void TrySwapDeathMaterials();
  void MoveOnDeath();

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  std::optional<MapZoneDetailInfo> currentMapDetailInfo;
  bool isDeathStarted = false;
};

}  // namespace roadsquad
