/*
 * Reports crowd members entering a trigger zone through OnPlayerCollided and decides nothing about
 * progress itself. The answer comes back through SetCheckPointActive, which keeps the active
 * state, passes it to the flag and retires a one-off checkpoint.
 */
#include "game/flow/check_point.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/in_game_flag.h"
#include "game/units/follower_player.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {

// The component is looked for on the collider's own object first, then on the rigidbody it is
// attached to, so a member whose collider sits on another object than its FollowerPlayer still
// counts.
bool CarriesCrowdMember(rs::Collider* other) {
  if (!other || other->IsDestroyed()) return false;
  if (other->GetComponent<FollowerPlayer>()) return true;
  if (rs::Rigidbody* body = other->attachedRigidbody();
      body && body->GetComponent<FollowerPlayer>())
    return true;
  // While the crowd controller spawns no soldiers, the leader point stands for the crowd.
  return PointToFollow::FromCollider(other) != nullptr;
}

}  // namespace

rs::Vector3 CheckPoint::StartPosition() const {
  if (rs::Transform* start = startTransform.Get()) return start->position();
  return transform()->position();
}

void CheckPoint::SetCheckPointActive(bool isActive) {
  isCheckPointActive = isActive;
  if (InGameFlag* flag = inGameFlag.Get()) flag->SetIsActive(isActive);
  // Comes after the flag has been told. Lowering never retires the object, and nothing here
  // switches it on again.
  if (isActive && isOneOffCheckPoint) gameObject()->SetActive(false);
}

void CheckPoint::OnTriggerEnter(rs::Collider* other) {
  if (CarriesCrowdMember(other)) OnPlayerCollided(this);
}

void CheckPoint::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("startTransform", startTransform);
  v.Field("isOneOffCheckPoint", isOneOffCheckPoint);
  v.Field("inGameFlag", inGameFlag);
  v.Field("isSavedCheckPoint", isSavedCheckPoint);
}

}  // namespace roadsquad
