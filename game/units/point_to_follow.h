#pragma once
// PointToFollow: the leader point — an invisible physics body that the joystick pushes and the
// crowd follows. Level triggers (checkpoints, gates, buildings, helicopters) recognise the crowd
// by this component on the collider that entered them. The crowd controller creates it from
// its template, sets CanMove and Speed, and puts it back at a start point with Respawn.
//
// Each physics step while a finger holds the joystick, the point is pushed along the stick's
// direction with the full Speed whatever the deflection (only the direction counts); when the
// finger lifts it coasts to a stop under its body's drag. While CanMove is false (the crowd is
// landing, or all dead) the stick is ignored.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

class PointToFollow : public rs::Component {
  RS_COMPONENT(PointToFollow)

 public:
  // Stick directions shorter than this push nothing.
  static constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

  // The leader point that a collider belongs to (its own object or its body's), or null.
  static PointToFollow* FromCollider(rs::Collider* collider);

  rs::Ref<rs::Rigidbody> rigidbody;  // the body on the same object when not set
  float rigidbodySpeed = 10000.0f;   // push strength given at creation

  bool CanMove() const { return canMove; }
  void SetCanMove(bool value) { canMove = value; }
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  rs::Vector3 Position() const;
  rs::Rigidbody* Body() const { return rigidbody.Get(); }

  // Pushes the point along `direction` for one physics step (force direction × Speed × step,
  // continuous), when it may move.
  virtual void Move(rs::Vector3 direction);
  // Back to its parent's origin, at rest.
  void Respawn();
  // Puts the point at a world position at once (body included).
  void PlaceAt(rs::Vector3 position);

  // The joystick's broadcasts.
  void FloatingJoystick_OnJoystick(rs::Vector2 direction);
  void FloatingJoystick_OnJoystickFinish();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  bool canMove = false;
  float speed = 0.0f;
  bool isSubscribed = false;
};

}  // namespace roadsquad
