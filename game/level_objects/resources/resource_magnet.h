#pragma once
// ResourceMagnet: pulls a dropped resource item into the crowd. It sits on its own, larger
// trigger below the item. For flyDelay seconds after the drop the item is a physics body that
// tumbles where the chest threw it and cannot be picked up; then it turns kinematic, its
// pick-up trigger switches on, and while a crowd member is near it flies to the first living
// one that came close, faster and faster along flySpeedCoefficientCurve.
//
// The step is a distance per frame (flySpeed x curve value), not scaled by the frame time:
// the flight is tuned in frames, as it was drawn.

#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rs {
class Transform;
}

namespace roadsquad {

class FollowerPlayer;

class ResourceMagnet : public rs::Component {
  RS_COMPONENT(ResourceMagnet)

 public:
  rs::Ref<rs::Transform> transformToMove;  // the item's root
  float flyDelay = 0.5f;                   // seconds of tumbling before the magnet acts
  float flySpeed = 0.2f;                   // distance per frame at curve value 1
  // Speed factor over the flight; its input goes from 0 to 1 in changeCoefficientDuration.
  rs::AnimationCurve flySpeedCoefficientCurve = rs::AnimationCurve::Constant(0, 1, 1);
  float changeCoefficientDuration = 0.5f;
  rs::Ref<rs::Collider> pickUpCollider;
  rs::Ref<rs::Rigidbody> rigidbody;
  rs::Ref<rs::Collider> resourceCollider;  // the solid collider the item rests on
  float magnetHeight = 0.5f;               // the item flies to this height above the unit

  // Holds the magnet back `delay` seconds longer (the chest staggers its items with it).
  void IncreaseDelay(float delay) { flyDelay += delay; }

  float FlyDelay() const { return flyDelay; }
  bool CanFly() const { return canFly; }
  bool IsPhysicsEnabled() const { return isPhysicsEnabled; }
  const std::vector<rs::Ref<FollowerPlayer>>& ClosePlayers() const { return closePlayers; }
  // The living unit the item flies to, or null.
  FollowerPlayer* Target() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  void SetPhysicsEnabled(bool isOn);

  // In the order they came near; a unit may be listed more than once.
  std::vector<rs::Ref<FollowerPlayer>> closePlayers;
  float currentDelay = 0.0f;
  bool canFly = false;
  bool isPhysicsEnabled = true;
  float coefficientFactor = 0.0f;
};

}  // namespace roadsquad
