#pragma once
// MapPlayer: the small copy of the player's crowd that walks over the world map. Initialize
// builds it for the next level's type (infantry or the tank column): the crowd template's
// starting units followed by the units the player has gained (the saved crowd list), each as
// its map model, in rows behind the map player's point. It walks over the planet's surface from
// zone to zone (along the sphere, keeping its feet on the ground), turning to face where it
// goes.
//
//   mapPlayer->Initialize(LevelType::Default);
//   mapPlayer->MovePlayer(zonePoint, zoneRotation, [] { ShowMapWindow(); });

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/animation/animation_info.h"
#include "game/common/character_type.h"
#include "game/common/level_type.h"
#include "game/map/map_follower_player.h"

namespace roadsquad {

// The map model that stands for a unit kind, and how high it stands.
struct MapFollowerPlayerInfo {
  rs::AssetRef<rs::Template> mapFollowerPlayer;
  bool isNeedRewriteOffset = false;
  rs::Vector3 rewriteOffset{0.0f};

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("mapFollowerPlayer", mapFollowerPlayer);
    v.Field("isNeedRewriteOffset", isNeedRewriteOffset);
    v.Field("rewriteOffset", rewriteOffset);
  }
};

class MapPlayer : public rs::Component {
  RS_COMPONENT(MapPlayer)

 public:
  // The crowd-controller templates of the game scene, one per level type (their data only).
  std::vector<rs::AssetRef<rs::Template>> playerControllers;
  std::map<CharacterType, MapFollowerPlayerInfo> swapToMapCharacterTemplates;
  AnimationInfo moveAnimationInfo;
  AnimationInfo rotateAnimationInfo;
  AnimationInfo finalMoveAnimationInfo;
  rs::Ref<rs::Transform> planetCenter;
  // Lift of each member above the map player's point, in the member's axes.
  rs::Vector3 offset{0.0f};
  // Distance between neighbours in the rows, and members per row.
  float spacing = 0.4f;
  int membersPerRow = 3;
  // A crowd larger than this shows this many (the map has little room).
  int maxShownMembers = 12;

  const std::vector<rs::Ref<MapFollowerPlayer>>& PlayerFollowers() const { return playerFollowers; }
  bool IsRunning() const { return isRunning; }

  void Initialize(LevelType levelType);
  void MovePlayer(rs::Vector3 newPosition, rs::Quaternion finalRotation,
                  std::function<void()> callback);
  void FinalMovePlayer(rs::Vector3 newPosition, std::function<void()> callback);
  void SetRunState(bool isRun);

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  // Walks along the planet to `newPosition` with `timing`, facing the way; then runs `arrived`.
  void WalkTo(rs::Vector3 newPosition, const AnimationInfo& timing, std::function<void()> arrived);
  rs::Vector3 PlanetCentre() const;
  void FaceTowards(rs::Vector3 target);

  std::vector<rs::Ref<MapFollowerPlayer>> playerFollowers;
  bool isRunning = false;
};

}  // namespace roadsquad
