#pragma once
// ObjectBone: one bone of a ragdoll: its rigid body and collider, off (kinematic, no gravity,
// no collider) while the animator drives the model and on when the unit falls. It remembers
// its pose at creation (isNeedSaveLocation) so a respawned unit stands up straight again.
// A contact on the bone is reported through OnCollision.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

class ObjectBone : public rs::Component {
  RS_COMPONENT(ObjectBone)

 public:
  rs::Event<> OnCollision;

  bool isNeedSaveLocation = false;
  rs::Vector3 startLocalPosition{0.0f};
  rs::Vector3 startLocalEulerAngles{0.0f};
  rs::Vector3 centerOfMass{0.0f};
  rs::Ref<rs::Collider> mainCollider;
  rs::Ref<rs::Rigidbody> mainRigidbody;
  bool isInitialized = false;

  // Takes the collider and rigid body of its object (once; links set by data are kept).
  void InitializeBone();
  void SaveStartBonePositions();
  // Moves the body by `distance` through physics.
  void MovePosition(rs::Vector3 distance);
  void EnableRagdoll();
  void DisableRagdoll();
  void AddForce(rs::Vector3 force, rs::Vector3 position);
  // Back to the saved pose, at rest.
  void ResetBone();
  // Takes the bone out of physics for good: body, collider and this component.
  void DestroyBone();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnCollisionEnter(const rs::Collision& collision) override;
};

}  // namespace roadsquad
