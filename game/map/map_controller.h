#pragma once
// MapController: the world map between two levels. On its first frame it derives every zone's
// state from the saved level index (see ZoneState), paints the zones and places their
// decorations, builds the map crowd for the next level's type in the zone just conquered,
// flies the camera in and walks the crowd over the border it came across (not for the first
// zone), then shows the map window with the planet free to turn and zoom. Play turns the planet
// back, marches the crowd into the next zone, zooms in and loads the game scene, where the
// level of the saved index is created. The map saves nothing.
//
// It sits on the planet (the transform a drag turns and Play turns back). The zone list is the
// planet's data: tools/map/make_map.py writes one zone per level of the game's level list.

#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/common/animation/animation_info.h"
#include "game/map/map_look_controller.h"
#include "game/map/map_player.h"
#include "game/map/map_zone.h"
#include "game/map/zone_material.h"

namespace roadsquad {

class MapController : public rs::Singleton<MapController> {
  RS_COMPONENT(MapController)

 public:
  float delayToStartLoadMainLevel = 1.5f;
  AnimationInfo finalPlanetRotateAnimationInfo;
  rs::Ref<MapLookController> mapLookController;
  rs::Ref<MapPlayer> mapPlayer;
  std::vector<rs::Ref<MapZone>> mapZones;
  std::vector<ZoneMaterial> stateToMaterial;

  MapLookController* LookController() const { return mapLookController.Get(); }
  // The zone just conquered, or null when its index is outside the list.
  MapZone* CurrentMapZone() const;
  int CurrentMapZoneIndex() const { return currentMapZone; }
  bool IsWalkQueued() const { return isWalkQueued; }
  bool IsPlayPressed() const { return isPlayPressed; }
  // The point on the planet's surface under `playerPointPosition` (the zone points already are).
  rs::Vector3 GetClosestPointOnMap(rs::Vector3 playerPointPosition) const;

  void MapWindow_OnPlayButtonClicked();

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void MapLookController_OnIntroEnded();
  void ShowMapWindow();
  MapZone* ZoneAt(int index) const;

  int currentMapZone = 0;
  rs::Quaternion initRotation = rs::math::kIdentity;
  bool isWalkQueued = false;
  bool isPlayPressed = false;
};

}  // namespace roadsquad
