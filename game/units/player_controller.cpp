#include "game/units/player_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"
#include "game/camera/camera_controller.h"
#include "game/persistence/crowd_list.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

PlayerController* PlayerController::Current() {
  if (PlayerController* current = InstanceIfExists(); current && !current->IsDestroyed())
    return current;
  return rs::FindObjectOfType<PlayerController>() ? Instance() : nullptr;
}

PointToFollow* PlayerController::MainPointToFollow() const {
  return mainPointToFollow.Get();
}

rs::Vector3 PlayerController::Position() const {
  return transform()->position();
}

void PlayerController::Update() {
  if (PointToFollow* point = mainPointToFollow.Get()) transform()->SetPosition(point->Position());
}

void PlayerController::CreateLeaderPoint(rs::Vector3 startPoint, bool canMove) {
  PointToFollow* point = nullptr;
  if (rs::Template* leader = singlePlayer.Get())
    point = rs::InstantiateAs<PointToFollow>(*leader, startPoint, rs::math::kIdentity,
                                             playerSpawnTransform.Get());
  if (!point) {
    rs::Log::Error("PlayerController '", gameObject()->name(), "': no leader point template");
    return;
  }
  mainPointToFollow = point;
  point->SetCanMove(canMove);
  point->SetSpeed(playersSpeed);
  if (CameraController* camera = cameraController.Get()) camera->SetFollower(point->transform());
  transform()->SetPosition(point->Position());
}

void PlayerController::Preinitialize(CameraController* camera, rs::Transform* spawnTransform,
                                     rs::Vector3 startPoint) {
  cameraController = camera;
  playerSpawnTransform = spawnTransform;
  if (PointToFollow* point = mainPointToFollow.Get()) {
    point->Respawn();
    point->PlaceAt(startPoint);
    return;
  }
  CreateLeaderPoint(startPoint, false);
}

void PlayerController::Initialize(rs::Vector3 startPoint, rs::Vector3 /*helicopterLandPosition*/,
                                  bool shouldLandFromHelicopter,
                                  std::function<void()> onStartHelicopterMove) {
  crowdKinds = charactersToSpawn;
  for (CharacterType kind : CrowdList::Load(levelType)) crowdKinds.push_back(kind);
  const int count = static_cast<int>(crowdKinds.size());

  if (PointToFollow* point = mainPointToFollow.Get()) {
    point->Respawn();
    point->PlaceAt(startPoint);
  } else {
    CreateLeaderPoint(startPoint, true);
  }
  aliveCharacters = count;
  canRespawn = true;

  auto landed = [self = rs::Ref<PlayerController>(this),
                 onStart = std::move(onStartHelicopterMove)] {
    if (onStart) onStart();
    if (self) OnCharactersLanded();
  };
  PointToFollow* point = mainPointToFollow.Get();
  if (shouldLandFromHelicopter) {
    if (point) point->SetCanMove(false);
    LandCharacters(count, std::move(landed));
    return;
  }
  // The soldiers will stand in their slots around the leader point here.
  if (point) point->SetCanMove(true);
  OnCharactersLanded();
}

void PlayerController::LandCharacters(int playersCount, std::function<void()> callback) {
  // Unit k leaves the helicopter (k + 1) x unitSpawnDelay after the start.
  rs::Sequence landing = rs::Tweens::CreateSequence().SetId(this);
  for (int k = 0; k < playersCount; ++k) landing.AppendInterval(unitSpawnDelay);
  landing.AppendCallback([self = rs::Ref<PlayerController>(this), callback = std::move(callback)] {
    if (!self) return;
    if (PointToFollow* point = self->mainPointToFollow.Get()) point->SetCanMove(true);
    if (callback) callback();
  });
}

void PlayerController::RespawnAllPlayers(rs::Vector3 startPoint) {
  if (PointToFollow* point = mainPointToFollow.Get()) {
    point->SetCanMove(true);
    point->Respawn();
    point->PlaceAt(startPoint);
  }
  canRespawn = true;
  aliveCharacters = static_cast<int>(crowdKinds.size());
}

void PlayerController::KillPlayer() {
  if (aliveCharacters <= 0) return;
  --aliveCharacters;
  if (aliveCharacters > 0) return;
  if (PointToFollow* point = mainPointToFollow.Get()) point->SetCanMove(false);
  canRespawn = false;
  if (CameraController* camera = cameraController.Get()) camera->DisableCurrentShake();
  OnAllDied();
}

void PlayerController::RespawnPlayer() {
  aliveCharacters = std::min(aliveCharacters + 1, static_cast<int>(crowdKinds.size()));
}

void PlayerController::EnableCharacters(bool isEnabled) {
  if (rs::Transform* parent = playerSpawnTransform.Get())
    parent->gameObject()->SetActive(isEnabled);
  else if (PointToFollow* point = mainPointToFollow.Get())
    point->gameObject()->SetActive(isEnabled);
}

void PlayerController::TeleportateCharacters(rs::Vector3 position) {
  if (PointToFollow* point = mainPointToFollow.Get()) point->PlaceAt(position);
}

void PlayerController::OnDestroy() {
  // The leader point lives under the spawn parent, outside this object: it goes with its crowd.
  if (PointToFollow* point = mainPointToFollow.Get()) rs::Destroy(point->gameObject());
  rs::Tweens::Kill(this);
}

void PlayerController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("levelType", levelType);
  v.Field("charactersToSpawn", charactersToSpawn);
  v.Field("singlePlayer", singlePlayer);
  v.Field("canReceiveDamage", canReceiveDamage);
  v.Field("unitSpawnDelay", unitSpawnDelay);
  v.Field("playersSpeed", playersSpeed);
}

}  // namespace roadsquad
