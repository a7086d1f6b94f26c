/*
 * Applies a zone's state in two parts: the changers repaint the land, then CreateDetails replaces
 * the decorations with those of the new state. Init should come before SetState, because it gives
 * the main changer the default materials that SetState looks up. mapDetailObjects tracks what was
 * placed, so the next state can remove it.
 */
#include "game/map/map_zone.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"

namespace roadsquad {

rs::Transform* MapZone::CenterPoint() const {
  rs::Transform* centre = zoneCenter.Get();
  return centre ? centre : transform();
}

// Falls back from playerPoint to zoneCenter to the zone's own transform, so the position and
// rotation setters can use the result without a null test.
rs::Transform* MapZone::PlayerPoint() const {
  rs::Transform* point = playerPoint.Get();
  return point ? point : CenterPoint();
}

void MapZone::Init(const std::vector<ZoneMaterial>& defaultZoneStateToMaterial) {
  if (MapVisualChanger* changer = mapVisualChanger.Get()) changer->Init(defaultZoneStateToMaterial);
}

void MapZone::SetState(ZoneState newState) {
  state = newState;
  if (MapVisualChanger* changer = mapVisualChanger.Get()) changer->SetState(newState);
  for (const auto& ref : mapVisualChangers)
    if (MapVisualChanger* changer = ref.Get()) changer->SetState(newState);
  CreateDetails(newState);
}

void MapZone::CreateDetails(ZoneState detailsState) {
  // Old decorations go before the lookup, so a state with no entry leaves the zone bare. Setting
  // the same state again rebuilds its decorations.
  for (const auto& object : mapDetailObjects)
    if (object) rs::Destroy(object.Get());
  mapDetailObjects.clear();
  auto found = mapZoneDetailInfos.find(detailsState);
  if (found == mapZoneDetailInfos.end()) return;
  for (const MapZoneDetailInfo& info : found->second.mapZoneDetailInfos) {
    rs::Template* detailTemplate = info.detailTemplate.Get();
    if (!detailTemplate) continue;
    rs::Transform* parent = info.point ? info.point.Get() : CenterPoint();
    rs::GameObject* object = rs::Instantiate(*detailTemplate, parent);
    if (!object) continue;
    rs::Transform* t = object->transform();
    t->SetLocalRotation(rs::math::kIdentity);
    // Multiplies the template's own scale instead of replacing it: 2 with a scaleMultiply of 1.5
    // gives 3. The boss's shrink below starts from this value.
    t->SetLocalScale(t->localScale() * info.scaleMultiply);
    MapDetailObject* detail = object->GetComponent<MapDetailObject>();
    if (detailsState == ZoneState::RecentlyOpen && detail &&
        detail->DetailType() == MapDetailType::Boss) {
      // The info goes in first, as it holds the trigger name and delay of the death.
      detail->SetMapDetailInfo(info);
      detail->TryStartDeathAnimation();
      bossScaleDownAnimationInfo.Setup(rs::Tweens::Scale(t, 0.0f, bossScaleDownAnimationInfo.duration),
                                       this);
    }
    // A shrunken boss is tracked too; it stays in the list at scale zero until the next
    // CreateDetails destroys it.
    mapDetailObjects.emplace_back(object);
  }
}

void MapZone::SetPlayerPosition(rs::Transform* mapPlayer) const {
  if (mapPlayer) mapPlayer->SetPosition(PlayerPoint()->position());
}

void MapZone::SetPlayerRotation(rs::Transform* mapPlayer) const {
  if (mapPlayer) mapPlayer->SetRotation(PlayerPoint()->rotation());
}

void MapZone::OnDestroy() {
  rs::Tweens::Kill(this);
}

void MapZone::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("offsetForPlayer", offsetForPlayer);
  v.Field("mapVisualChangers", mapVisualChangers);
  v.Field("mapVisualChanger", mapVisualChanger);
  v.Field("mapZoneDetailInfos", mapZoneDetailInfos);
  v.Field("playerPoint", playerPoint);
  v.Field("zoneCenter", zoneCenter);
  v.Field("bossScaleDownAnimationInfo", bossScaleDownAnimationInfo);
  v.Field("levelType", levelType);
}

}  // namespace roadsquad
