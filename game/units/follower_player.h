#pragma once
// FollowerPlayer: a crowd member that keeps its formation slot behind the leader point. Its
// slot is the leader point's position plus FollowOffset (world axes: the offset does not turn
// with the leader). Within distanceToMove of the slot it idles; beyond distanceForTeleport it
// drops back in by parachute at the slot. It can also walk a path of points and report back.
//
//   follower->Initialize(slotOffset, leaderPoint->transform());
//   follower->SetFollowerPath({a, b, c}, [](FollowerPlayer* f) { ... });

#include <functional>
#include <vector>

#include "game/units/base_player.h"

namespace rs {
class Renderer;
}

namespace roadsquad {

class FollowerPlayer : public BasePlayer {
  RS_COMPONENT(FollowerPlayer)

 public:
  using PathCompleteCallback = std::function<void(FollowerPlayer*)>;

  float distanceToMove = 0.5f;
  float distanceForTeleport = 10;
  rs::Ref<rs::Renderer> meshRenderer;

  void VisitFields(rs::FieldVisitor& v) override;

  // --- Overrides ---
  bool CanShoot() const override { return canShoot && isFightEnabled; }
  // Slot following, after the friendly step, while alive and set up.
  void FixedUpdate() override;
  void Kill() override;
  // Counts itself alive again with the crowd controller (when it was dead), moves to its
  // slot, then drops in by parachute.
  void Respawn() override;

  // --- Follower operations ---
  using BasePlayer::Initialize;
  // Sets the slot and the point to follow, shows the follower, then sets it up.
  void Initialize(rs::Vector3 offset, rs::Transform* pointToFollow);
  void Deinitialize();
  virtual void ForceRespawn();
  // Walks `path` point by point (the slot follows it), then calls `onComplete`.
  virtual void SetFollowerPath(std::vector<rs::Vector3> path, PathCompleteCallback onComplete);
  virtual void TeleportateToTargetPosition();
  // Shows or hides the model and switches the solid collider.
  virtual void SetFollowerActive(bool isOn);
  void SetFightEnabled(bool isOn) { isFightEnabled = isOn; }

  bool IsFightEnabled() const { return isFightEnabled; }
  bool CanControlFollower() const { return canControlFollower; }
  rs::Renderer* MeshRenderer() const;
  rs::Transform* FollowPoint() const { return followPoint.Get(); }
  rs::Vector3 FollowOffset() const { return followOffset; }
  void SetFollowOffset(rs::Vector3 offset) { followOffset = offset; }
  // The slot: the followed point's position plus FollowOffset (the offset alone without one).
  rs::Vector3 TargetPosition() const;
  const std::vector<rs::Vector3>& TargetPositions() const { return targetPositions; }

 protected:
  std::vector<rs::Vector3> targetPositions;
  bool canControlFollower = true;
  PathCompleteCallback OnPathComplete;
  bool isFightEnabled = true;
  rs::Ref<rs::Transform> followPoint;
  rs::Vector3 followOffset{0.0f};
};

}  // namespace roadsquad
