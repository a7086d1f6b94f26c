/*
 * Collects nearby living units through the trigger callbacks and turns that list into motion in
 * Update. Update first counts currentDelay up to flyDelay, then on each later frame drops
 * destroyed units, sets canFly from whether entries remain, enables the pick-up trigger and moves
 * the item one step toward Target. Awake has to run first, since it puts the item into the
 * tumbling state that Update later ends.
 */
#include "game/level_objects/resources/resource_magnet.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/level_objects/resources/unit_from_collider.h"
#include "game/units/follower_player.h"

namespace roadsquad {

FollowerPlayer* ResourceMagnet::Target() const {
  // Dead units are skipped here, not removed, so when the first unit dies the item turns to the
  // next living one in arrival order.
  for (const rs::Ref<FollowerPlayer>& unit : closePlayers)
    if (FollowerPlayer* player = unit.Get(); player && player->IsAlive()) return player;
  return nullptr;
}

void ResourceMagnet::Awake() {
  if (!transformToMove) transformToMove = transform();
  if (rs::Collider* pickUp = pickUpCollider.Get()) pickUp->SetEnabled(false);
  // The field starts out true, so without this reset the call below would return early and leave
  // the body and the solid collider as the scene had set them.
  isPhysicsEnabled = false;
  SetPhysicsEnabled(true);
}

void ResourceMagnet::SetPhysicsEnabled(bool isOn) {
  if (isPhysicsEnabled == isOn) return;
  isPhysicsEnabled = isOn;
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(!isOn);
  if (rs::Collider* solid = resourceCollider.Get()) solid->SetEnabled(isOn);
}

void ResourceMagnet::OnTriggerEnter(rs::Collider* other) {
  FollowerPlayer* unit = UnitFromCollider<FollowerPlayer>(other);
  if (unit && unit->IsAlive()) closePlayers.emplace_back(unit);
}

void ResourceMagnet::OnTriggerExit(rs::Collider* other) {
  // Once flying, the item keeps its target even when the target outruns the trigger.
  if (canFly) return;
  FollowerPlayer* unit = UnitFromCollider<FollowerPlayer>(other);
  if (!unit) return;
  auto listed = std::find_if(closePlayers.begin(), closePlayers.end(),
                             [unit](const rs::Ref<FollowerPlayer>& p) { return p.Get() == unit; });
  // Takes out a single entry: a unit that entered with two colliders is listed twice and stays a
  // target until both have left.
  if (listed != closePlayers.end()) closePlayers.erase(listed);
}

void ResourceMagnet::Update() {
  if (currentDelay < flyDelay) {
    currentDelay += rs::Time::deltaTime();
    return;
  }
  // Units destroyed since they came near are forgotten.
  std::erase_if(closePlayers, [](const rs::Ref<FollowerPlayer>& p) { return !p; });
  canFly = !closePlayers.empty();
  if (rs::Collider* pickUp = pickUpCollider.Get(); pickUp && !pickUp->enabled())
    pickUp->SetEnabled(true);
  SetPhysicsEnabled(false);
  if (!canFly) return;

  FollowerPlayer* target = Target();
  rs::Transform* item = transformToMove.Get();
  if (!target || !item) return;
  // With a duration of 0.5 s, a 0.1 s frame adds 0.2; a duration of zero or less adds 1 at once
  // and avoids the division. The factor is not reset, so an item that lost its target resumes from
  // the curve position it had reached.
  coefficientFactor +=
      changeCoefficientDuration > 0 ? rs::Time::deltaTime() / changeCoefficientDuration : 1.0f;
  const float step = flySpeedCoefficientCurve.Evaluate(coefficientFactor) * flySpeed;
  const rs::Vector3 goal = target->Position() + rs::math::kUp * magnetHeight;
  item->SetPosition(rs::math::MoveTowards(item->position(), goal, step));
}

void ResourceMagnet::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("transformToMove", transformToMove);
  v.Field("flyDelay", flyDelay);
  v.Field("flySpeed", flySpeed);
  v.Field("flySpeedCoefficientCurve", flySpeedCoefficientCurve);
  v.Field("changeCoefficientDuration", changeCoefficientDuration);
  v.Field("pickUpCollider", pickUpCollider);
  v.Field("rigidbody", rigidbody);
  v.Field("resourceCollider", resourceCollider);
  v.Field("magnetHeight", magnetHeight);
}

}  // namespace roadsquad
