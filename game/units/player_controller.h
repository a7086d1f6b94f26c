#pragma once
// PlayerController: the crowd controller of one level — the leader point the joystick drives
// and the crowd that follows it. The game scene holds one template per LevelType; the level
// manager instantiates the one matching the level, prepares it (Preinitialize: the leader
// point at the start, not movable yet) and starts it once the level knows where the crowd
// comes from (Initialize: in place, or out of the landed start helicopter). When the whole
// crowd has died it raises OnAllDied and waits for RespawnAllPlayers.
//
// This is the crowd without its soldiers: it counts the crowd it would field (its starting
// units plus the saved crowd list of its level type) and lands them from the helicopter with
// the usual spawn rhythm, but creates no unit objects yet. KillPlayer takes one unit off the
// count, as a dying soldier will.

#include <functional>
#include <vector>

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

namespace roadsquad {

class CameraController;
class PointToFollow;

class PlayerController : public rs::Singleton<PlayerController> {
  RS_COMPONENT(PlayerController)

 public:
  // The crowd of a level start stands ready (in formation, or landed).
  static inline rs::Event<> OnCharactersLanded;
  // The last living unit died.
  rs::Event<> OnAllDied;

  LevelType levelType = LevelType::Default;
  // The starting crowd of every level, in order.
  std::vector<CharacterType> charactersToSpawn;
  // The leader point's template.
  rs::AssetRef<rs::Template> singlePlayer;
  bool canReceiveDamage = true;
  // Seconds between two units leaving the start helicopter.
  float unitSpawnDelay = 0.2f;
  // Leader point push strength given at pre-initialisation.
  float playersSpeed = 10000.0f;

  // The crowd controller of the scene's level, or null when the scene has none (never creates
  // one).
  static PlayerController* Current();

  LevelType GetLevelType() const { return levelType; }
  PointToFollow* MainPointToFollow() const;
  rs::Vector3 Position() const;
  // Units of the crowd alive now.
  int AliveCharacters() const { return aliveCharacters; }
  // The kinds the crowd of this level is made of: the starting crowd, then the saved list.
  const std::vector<CharacterType>& CrowdKinds() const { return crowdKinds; }
  bool CanRespawn() const { return canRespawn; }
  bool IsFightEnabled() const { return isFightEnabled; }

  void Preinitialize(CameraController* cameraController, rs::Transform* playerSpawnTransform,
                     rs::Vector3 startPoint);
  void Initialize(rs::Vector3 startPoint, rs::Vector3 helicopterLandPosition,
                  bool shouldLandFromHelicopter, std::function<void()> onStartHelicopterMove);
  // The whole crowd back at `startPoint`, movable again.
  void RespawnAllPlayers(rs::Vector3 startPoint);
  // A unit of the crowd died; the last one freezes the crowd and raises OnAllDied.
  void KillPlayer();
  // A unit of the crowd came back on its own.
  void RespawnPlayer();
  void SetFriendlyRespawnEnabled(bool isOn) { canRespawn = isOn; }
  void SetFightEnabled(bool isOn) { isFightEnabled = isOn; }
  // Shows or hides the whole crowd (spawn parent included).
  void EnableCharacters(bool isEnabled);
  void TeleportateCharacters(rs::Vector3 position);

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateLeaderPoint(rs::Vector3 startPoint, bool canMove);
  void LandCharacters(int playersCount, std::function<void()> callback);

  rs::Ref<rs::Transform> playerSpawnTransform;
  rs::Ref<CameraController> cameraController;
  rs::Ref<PointToFollow> mainPointToFollow;
  std::vector<CharacterType> crowdKinds;
  int aliveCharacters = 0;
  bool canRespawn = true;
  bool isFightEnabled = true;
};

}  // namespace roadsquad
