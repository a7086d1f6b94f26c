/*
 * Steers a crowd member toward a slot computed from the leader point, choosing in each physics
 * step between respawning, walking, idling and taking the next path point. Paths reuse the slot
 * logic: each point is turned into a new followOffset, so the same distance tests carry the unit
 * along. Death and revival are also reported to the crowd controller, if there is one.
 */
#include "game/units/follower_player.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/units/player_activator.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

void FollowerPlayer::VisitFields(rs::FieldVisitor& v) {
  BasePlayer::VisitFields(v);
  v.Field("distanceToMove", distanceToMove);
  v.Field("distanceForTeleport", distanceForTeleport);
  v.Field("meshRenderer", meshRenderer);
}

rs::Renderer* FollowerPlayer::MeshRenderer() const {
  return meshRenderer.Get();
}

rs::Vector3 FollowerPlayer::TargetPosition() const {
  rs::Transform* point = followPoint.Get();
  return point ? point->position() + followOffset : followOffset;
}

// --- Set-up ---

void FollowerPlayer::Initialize(rs::Vector3 offset, rs::Transform* pointToFollow) {
  // Point and offset are stored first, so the set-up calls below already see the right
  // TargetPosition.
  followPoint = pointToFollow;
  followOffset = offset;
  isInitialized = true;
  SetFollowerActive(true);
  // The overload without arguments, inherited from BasePlayer.
  Initialize();
}

void FollowerPlayer::Deinitialize() {
  if (PlayerActivator* activator = playerActivator.Get()) activator->Deactivate();
}

void FollowerPlayer::SetFollowerActive(bool isOn) {
  if (rs::GameObject* shown = model.Get()) shown->SetActive(isOn);
  if (rs::Collider* solid = collider.Get()) solid->SetEnabled(isOn);
}

// --- Following ---

void FollowerPlayer::FixedUpdate() {
  // The base step runs even while the follower is dead or not yet set up.
  BasePlayer::FixedUpdate();
  if (!isAlive || !isInitialized) return;
  const rs::Vector3 slot = TargetPosition();
  const float distance = rs::math::Distance(Position(), slot);
  // The larger limit is tested first. With the defaults 10 and 0.5, a distance of 12 respawns, 3
  // walks, and 0.3 falls through to idling or the path.
  if (distance > distanceForTeleport) {
    ForceRespawn();
    return;
  }
  if (distance > distanceToMove) {
    MoveFollower(slot);
    return;
  }
  if (canControlFollower) {
    SetMovementAnimation(0);
    return;
  }
  if (!targetPositions.empty()) {
    rs::Transform* point = followPoint.Get();
    // Makes the slot land on the path point: point (5, 0, 2) with the leader at (4, 0, 0) gives
    // offset (1, 0, 2). The offset is relative, so the slot still shifts if the leader moves, and
    // the last one stays in force after the path ends.
    followOffset = targetPositions.front() - (point ? point->position() : rs::math::kZero);
    targetPositions.erase(targetPositions.begin());
    return;
  }
  // Back in formation before the callback, so a callback that hands out a new path keeps it.
  canControlFollower = true;
  // Called through a copy, because the callback may call SetFollowerPath, which overwrites
  // OnPathComplete while it runs.
  PathCompleteCallback callback = OnPathComplete;
  if (callback) callback(this);
}

void FollowerPlayer::SetFollowerPath(std::vector<rs::Vector3> path,
                                     PathCompleteCallback onComplete) {
  // Replaces what was left of an earlier path. An empty path completes in the first live step that
  // finds the follower within distanceToMove of its slot.
  targetPositions = std::move(path);
  OnPathComplete = std::move(onComplete);
  canControlFollower = false;
}

void FollowerPlayer::TeleportateToTargetPosition() {
  SetPosition(TargetPosition());
}

// --- Life cycle ---

void FollowerPlayer::Kill() {
  BasePlayer::Kill();
  if (PlayerController* crowd = PlayerController::InstanceIfExists()) crowd->KillPlayer();
}

void FollowerPlayer::ForceRespawn() {
  Respawn();
}

void FollowerPlayer::Respawn() {
  // ForceRespawn also comes here for a living follower that strayed too far; the controller must
  // not count that one as revived.
  if (!isAlive) {
    if (PlayerController* crowd = PlayerController::InstanceIfExists()) crowd->RespawnPlayer();
  }
  SetPosition(TargetPosition());
  BasePlayer::Respawn();
}

}  // namespace roadsquad
