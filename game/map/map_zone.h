#pragma once
// MapZone: one zone of the world map, the land of one level (zone k belongs to the level of
// index k + 1). Its state paints it (its changers) and places its decorations; a Boss
// decoration in the zone just conquered dies and shrinks away. The map player stands at its
// playerPoint, or arrives at offsetForPlayer from its centre from a neighbour zone.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/common/animation/animation_info.h"
#include "game/common/level_type.h"
#include "game/map/map_detail_object.h"
#include "game/map/map_visual_changer.h"
#include "game/map/map_zone_detail_info.h"
#include "game/map/zone_material.h"

namespace roadsquad {

class MapZone : public rs::Component {
  RS_COMPONENT(MapZone)

 public:
  float offsetForPlayer = 1.0f;
  std::vector<rs::Ref<MapVisualChanger>> mapVisualChangers;
  rs::Ref<MapVisualChanger> mapVisualChanger;
  std::map<ZoneState, MapZoneDetailInfoCollection> mapZoneDetailInfos;
  rs::Ref<rs::Transform> playerPoint;
  rs::Ref<rs::Transform> zoneCenter;
  AnimationInfo bossScaleDownAnimationInfo;
  // The crowd of this zone's level: infantry or the tank column.
  LevelType levelType = LevelType::Default;

  float OffsetForPlayer() const { return offsetForPlayer; }
  rs::Transform* CenterPoint() const;
  rs::Transform* PlayerPoint() const;
  ZoneState State() const { return state; }
  const std::vector<rs::Ref<rs::GameObject>>& MapDetailObjects() const { return mapDetailObjects; }

  void Init(const std::vector<ZoneMaterial>& defaultZoneStateToMaterial);
  void SetState(ZoneState newState);
  void CreateDetails(ZoneState detailsState);
  void SetPlayerPosition(rs::Transform* mapPlayer) const;
  void SetPlayerRotation(rs::Transform* mapPlayer) const;

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  std::vector<rs::Ref<rs::GameObject>> mapDetailObjects;
  ZoneState state = ZoneState::Closed;
};

}  // namespace roadsquad
