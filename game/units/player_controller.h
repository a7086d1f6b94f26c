#pragma once
// PlayerController: the crowd controller of one level — the leader point the joystick drives,
// the friendly units that follow it in formation, and the count of living units. The game
// scene holds one template per LevelType; the level manager instantiates the one matching the
// level and uses that copy for the whole level (a scene singleton units and level objects
// reach through InstanceIfExists()).
//
//   crowd->Preinitialize(cameraController, playersRoot, start);   // leader point, not movable
//   crowd->Initialize(start, landPosition, fromHelicopter, onDone); // the crowd, then movable
//   crowd->OnAllDied.Add(this, &LevelManager::PlayerController_OnAllDied);
//   crowd->RespawnAllPlayers(checkPoint);                           // everyone drops back in
//
// The crowd of a level is charactersToSpawn followed by the saved crowd list of the
// controller's level type (units gained by Spawn upgrades, CrowdList). Formations: crowdInfos
// entry i serves a crowd of i + 1 units; spawn point k of an entry is the slot of unit k, its
// local position the unit's offset from the leader point. The formation follows the number of
// units (dead ones included); the crowd cameras follow the number of living units, each size
// taking the camera overrides of the nearest size at or below it that has them.
//
// Saved crowd entries the controller cannot field are dropped with a warning: a kind without a
// unit template, and units beyond the largest formation.

#include <functional>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/character_type.h"
#include "game/common/level_type.h"
#include "game/units/crowd_info.h"
#include "game/units/crowd_position_index.h"

namespace roadsquad {

class CameraController;
class FollowerPlayer;
class OcclusionField;
class PointToFollow;
struct SavedCharacterParametersInfo;

class PlayerController : public rs::Singleton<PlayerController> {
  RS_COMPONENT(PlayerController)

 public:
  static constexpr const char* OVERRIDEN_MAIN_VIRTUAL_CAMERA_NAME_FOR_CROWD =
      CrowdInfo::OVERRIDEN_MAIN_VIRTUAL_CAMERA_NAME_FOR_CROWD;
  static constexpr const char* OVERRIDEN_BOSS_VIRTUAL_CAMERA_NAME_FOR_CROWD =
      CrowdInfo::OVERRIDEN_BOSS_VIRTUAL_CAMERA_NAME_FOR_CROWD;

  // The crowd of a level start stands ready (in formation, or landed).
  static inline rs::Event<> OnCharactersLanded;
  // The last living unit died.
  rs::Event<> OnAllDied;

  // --- Designer-set fields ---
  rs::Ref<OcclusionField> occlusionField;  // optional; gets the main camera
  std::vector<CrowdInfo> crowdInfos;
  LevelType levelType = LevelType::Default;
  // The starting crowd of every level, in order.
  std::vector<CharacterType> charactersToSpawn;
  // One FollowerPlayer template per unit kind, and the same kinds with other models (the
  // remote switch IsAlternativeCharacters picks them).
  std::vector<rs::AssetRef<rs::Template>> characters;
  std::vector<rs::AssetRef<rs::Template>> alternativeCharacters;
  // The leader point's template.
  rs::AssetRef<rs::Template> singlePlayer;
  // The global damage switch every unit's hit reads; the debug window toggles it.
  bool canReceiveDamage = true;
  // Seconds between two units leaving the start helicopter.
  float unitSpawnDelay = 0.2f;
  // Leader point push strength given at pre-initialisation.
  float playersSpeed = 10000.0f;

  // The crowd controller of the scene's level, or null when the scene has none (never creates
  // one).
  static PlayerController* Current();

  // --- Properties ---
  LevelType GetLevelType() const { return levelType; }
  bool CanReceiveDamage() const { return canReceiveDamage; }
  void SetCanReceiveDamage(bool value) { canReceiveDamage = value; }
  // The units whose IsAlive is true, in spawn order.
  std::vector<FollowerPlayer*> AliveFriendlyCharacters() const;
  // Every unit of the crowd, living or dead, in spawn order.
  std::vector<FollowerPlayer*> AllCharacters() const;
  // Calls visit(unit) for the units of AliveFriendlyCharacters, in the same order, without
  // building the list.
  void ForEachAliveCharacter(const std::function<void(FollowerPlayer*)>& visit) const;
  // The living unit nearest to `from` (rs::math::Distance to its Position()), the first in
  // spawn order on ties; null when none lives. The same unit a walk over
  // ForEachAliveCharacter gives, served from an index of the units' positions that is built
  // again only when one of them may have moved (a physics step, or a unit placed by code).
  FollowerPlayer* NearestAliveCharacter(rs::Vector3 from) const;
  // The controller's own position, which follows the leader point every frame.
  rs::Vector3 Position() const;
  float MainPointSpeed() const;
  void SetMainPointSpeed(float value);
  PointToFollow* MainPointToFollow() const;
  int AliveCharacters() const { return aliveCharacters; }
  // Also updates the crowd information (formation entry and cameras).
  void SetAliveCharacters(int value);
  const std::vector<CrowdInfo>& CrowdInfos() const { return crowdInfos; }
  // The templates in use: alternativeCharacters while the remote switch is on (and it lists
  // any), else characters. Read again at every use.
  const std::vector<rs::AssetRef<rs::Template>>& Characters() const;
  const std::vector<CharacterType>& CharactersToSpawn() const { return charactersToSpawn; }
  // The entry of the current number of living units, or null before there is one.
  const CrowdInfo* CurrentCrowdInfo() const;
  int CurrentCrowdInfoIndex() const { return currentCrowdInfo; }
  // The kinds the crowd of this level was built from (after dropping what can't be fielded).
  const std::vector<CharacterType>& CrowdKinds() const { return crowdKinds; }

  // --- Level start ---
  void Preinitialize(CameraController* cameraController, rs::Transform* playerSpawnTransform,
                     rs::Vector3 startPoint);
  void Initialize(rs::Vector3 startPoint, rs::Vector3 helicopterLandPosition,
                  bool shouldLandFromHelicopter, std::function<void()> onStartHelicopterMove);
  // Unit k leaves `helicopterLandPosition` (k + 1) × unitSpawnDelay after the start and walks
  // to its slot; then `callback` runs and the leader point may move.
  void LandCharacters(int playersCount, std::function<const rs::Template*(int)> getCharacter,
                      rs::Vector3 helicopterLandPosition, std::function<void()> callback);

  // --- Growing and upgrading ---
  // A unit of the kind joins the crowd in the formation one size larger; false (nothing
  // changes) when the kind has no template or the largest formation is full.
  bool TrySpawnCharacter(CharacterType characterType);
  // Appends the kind to the saved crowd list of this controller's level type.
  void SaveCharacterToCrowd(CharacterType characterType);
  // Buys the kind's next upgrade level: CharacterLevel raises its units' parameters (and the
  // saved ones), Spawn adds a unit when the formation allows (and saves it); the upgrade
  // effect plays; the kind's record is stored.
  void Upgrade(CharacterType characterType, int& newUpgradeLevel);
  SavedCharacterParametersInfo& GetCurrentUpgradeSettingsForCharacter(CharacterType characterType);
  void PlayUpgradeEffect(CharacterType characterType);

  // --- Deaths and respawns ---
  // A follower died; the last one freezes the crowd and raises OnAllDied.
  void KillPlayer();
  // A follower came back on its own timer.
  void RespawnPlayer();
  // The living count from the units; the crowd information follows it.
  void UpdateAliveCharacters();
  // Formation entry and crowd cameras for `playersCount` units; nothing outside 1..entries.
  void ChangeCurrentCrowdInfo(int playersCount);
  // The leader point back at `startPoint`, movable; every unit drops back in at its slot.
  void RespawnAllPlayers(rs::Vector3 startPoint);
  void SetFriendlyRespawnEnabled(bool isOn);
  void SetFightEnabled(bool isOn);
  // Shows or hides the whole crowd (the spawn parent and everything under it).
  void EnableCharacters(bool isEnabled);
  // The leader point jumps to `position` and every living unit to its slot.
  void TeleportateCharacters(rs::Vector3 position);

  // --- Debug operations ---
  void LeaveSoloCharacter();
  void ChangeCharactersToTank();
  // Rebuilds every unit from the templates in use (after the alternative-models switch).
  void DestroyAndSpawnAllCharacters();
  // Empties the Default crowd list and every saved upgrade record.
  void ClearUpgrades();
  // Empties the Default crowd list.
  void ClearCharactersInfoInCrowd();

  // Editing aid: each crowd info with a parent takes its spawn points and camera overrides
  // from the parent's children.
  void FillCrowdInfos();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ClaimInstance();
  void EnsureCrowdInfos();
  void CreateLeaderPoint(rs::Vector3 startPoint, bool canMove);
  void PlaceLeader(rs::Vector3 startPoint);
  // Brings the controller (and the formations under it) to the leader point now.
  void FollowLeaderNow();
  // The first template of Characters whose unit kind is `type`, or null.
  const rs::Template* TemplateFor(CharacterType type) const;
  // A new unit from `unitTemplate` at `position` under the spawn parent, set up with `offset`.
  FollowerPlayer* CreateCharacter(const rs::Template& unitTemplate, rs::Vector3 position,
                                  rs::Vector3 offset);
  // Where unit k of a crowd built in place stands: the leader's x and z plus the slot offset,
  // at the world height of the slot.
  rs::Vector3 SlotSpawnPosition(const CrowdInfo& info, int index) const;
  // The crowd kinds of a level start, without what can't be fielded.
  std::vector<CharacterType> BuildCrowdKinds() const;
  void DestroyAllCharacters();
  void ApplyCrowdCameras(int entryIndex);
  void PruneDestroyedCharacters();

  rs::Ref<rs::Transform> playerSpawnTransform;
  int currentCrowdInfo = -1;
  rs::Ref<CameraController> cameraController;
  rs::Ref<PointToFollow> mainPointToFollow;
  std::vector<rs::Ref<FollowerPlayer>> playerFollowers;
  int aliveCharacters = 0;
  std::vector<CharacterType> crowdKinds;
  bool areCrowdInfosFilled = false;

  // The index behind NearestAliveCharacter, and what it was built from.
  FollowerPlayer* NearestByWalk(rs::Vector3 from) const;
  bool NearestIndexHolds() const;
  void RebuildNearestIndex() const;
  mutable CrowdPositionIndex nearestIndex;
  mutable std::vector<rs::Ref<FollowerPlayer>> indexedUnits;  // by index entry
  uint64_t crowdChanges = 0;  // grows whenever playerFollowers changes
  mutable uint64_t indexedCrowdChanges = 0;
  mutable int indexedLayers = 0;  // the layers of the units' bodies
  mutable uint64_t indexedPlacementStamp = 0;
  mutable uint64_t indexedLayerChanges = 0;
  mutable bool hasNearestIndex = false;
};

}  // namespace roadsquad
