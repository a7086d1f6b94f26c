/*
 * Turns joystick broadcasts into forces on a rigid body and lets other code find that body's
 * component from a collider. Awake resolves the body and subscribes to two static joystick events,
 * and OnDestroy unsubscribes. Stick input is flattened to the ground plane and normalised, then
 * goes through Move, which pushes only while canMove is set.
 */
#include "game/units/point_to_follow.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/units/floating_joystick.h"

namespace roadsquad {

// A component on the collider's own object wins over one on its attached body. A null or destroyed
// collider gives null.
PointToFollow* PointToFollow::FromCollider(rs::Collider* collider) {
  if (!collider || collider->IsDestroyed()) return nullptr;
  if (auto* point = collider->GetComponent<PointToFollow>()) return point;
  if (rs::Rigidbody* body = collider->attachedRigidbody())
    return body->GetComponent<PointToFollow>();
  return nullptr;
}

void PointToFollow::Awake() {
  if (!rigidbody) rigidbody = GetComponent<rs::Rigidbody>();
  // Overwrites any speed set before Awake. Later SetSpeed calls leave rigidbodySpeed as it was.
  speed = rigidbodySpeed;
  FloatingJoystick::OnJoystick.Add(this, &PointToFollow::FloatingJoystick_OnJoystick);
  FloatingJoystick::OnJoystickFinish.Add(this, &PointToFollow::FloatingJoystick_OnJoystickFinish);
  isSubscribed = true;
}

void PointToFollow::OnDestroy() {
  if (!isSubscribed) return;
  // The events are static and outlive this component, so its handlers must come off before it
  // goes.
  FloatingJoystick::OnJoystick.RemoveAll(this);
  FloatingJoystick::OnJoystickFinish.RemoveAll(this);
  isSubscribed = false;
}

rs::Vector3 PointToFollow::Position() const {
  return transform()->position();
}

void PointToFollow::FloatingJoystick_OnJoystick(rs::Vector2 direction) {
  rs::Vector3 flat(direction.x, 0.0f, direction.y);
  const float length = glm::length(flat);
  // Stick (0.3, 0.4) has length 0.5 and becomes (0.6, 0, 0.8). The length check also prevents a
  // division by zero for a centred stick.
  flat = length <= MIN_DIRECTION_LENGTH ? rs::math::kZero : flat / length;
  Move(flat);
}

void PointToFollow::FloatingJoystick_OnJoystickFinish() {
  Move(rs::math::kZero);
}

// With speed 10000 and a step of 0.02 s, a unit direction gives a force of 200. A zero direction
// adds no force and leaves the velocity alone.
void PointToFollow::Move(rs::Vector3 direction) {
  if (!canMove) return;
  if (rs::Rigidbody* body = rigidbody.Get())
    body->AddForce(direction * speed * rs::Time::fixedDeltaTime(), rs::ForceMode::Force);
}

void PointToFollow::Respawn() {
  transform()->SetLocalPosition(rs::math::kZero);
  if (rs::Rigidbody* body = rigidbody.Get()) {
    // The transform moves first, so position() here is already the parent's world origin. The body
    // gets the same place, and its old velocity is dropped so it doesn't drift off.
    body->SetPosition(transform()->position());
    body->SetVelocity(rs::math::kZero);
  }
}

void PointToFollow::PlaceAt(rs::Vector3 position) {
  transform()->SetPosition(position);
  // Unlike Respawn, this keeps the body's velocity.
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetPosition(position);
}

void PointToFollow::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rigidbody", rigidbody);
  v.Field("rigidbodySpeed", rigidbodySpeed);
}

}  // namespace roadsquad
