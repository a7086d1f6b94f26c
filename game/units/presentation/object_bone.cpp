/*
 * Switches one bone between animated and physical states and can restore a saved pose.
 * InitializeBone finds the collider and body once, and the ragdoll switches call it themselves, so
 * they work even before Awake. The other physics methods use whatever links are set and skip
 * missing ones. ResetBone relies on a pose from SaveStartBonePositions or from data.
 */
#include "game/units/presentation/object_bone.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace roadsquad {

void ObjectBone::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isNeedSaveLocation", isNeedSaveLocation);
  v.Field("startLocalPosition", startLocalPosition);
  v.Field("startLocalEulerAngles", startLocalEulerAngles);
  v.Field("centerOfMass", centerOfMass);
  v.Field("mainCollider", mainCollider);
  v.Field("mainRigidbody", mainRigidbody);
}

void ObjectBone::Awake() {
  // Links are resolved before saving, because the saved centre of mass is read from the body.
  InitializeBone();
  if (isNeedSaveLocation) SaveStartBonePositions();
}

void ObjectBone::InitializeBone() {
  if (isInitialized) return;
  // Set even when nothing is found, so a collider or body added later is not picked up.
  isInitialized = true;
  if (!mainCollider) mainCollider = GetComponent<rs::Collider>();
  if (!mainRigidbody) mainRigidbody = GetComponent<rs::Rigidbody>();
}

// Overwrites any pose loaded from data.
void ObjectBone::SaveStartBonePositions() {
  startLocalPosition = transform()->localPosition();
  startLocalEulerAngles = transform()->localEulerAngles();
  if (rs::Rigidbody* body = mainRigidbody.Get()) centerOfMass = body->centerOfMass();
}

void ObjectBone::MovePosition(rs::Vector3 distance) {
  // The argument is an offset: a body at (1, 0, 2) moved by (0, 0.5, 0) is sent to (1, 0.5, 2).
  if (rs::Rigidbody* body = mainRigidbody.Get()) body->MovePosition(body->position() + distance);
}

void ObjectBone::EnableRagdoll() {
  InitializeBone();
  if (rs::Rigidbody* body = mainRigidbody.Get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // Clears leftover velocity so the fall starts from rest. Kinematic goes off first, so this
    // applies to a body that physics already drives.
    body->SetVelocity(rs::Vector3(0.0f));
  }
  if (rs::Collider* collider = mainCollider.Get()) collider->SetEnabled(true);
}

void ObjectBone::DisableRagdoll() {
  InitializeBone();
  if (rs::Rigidbody* body = mainRigidbody.Get()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (rs::Collider* collider = mainCollider.Get()) collider->SetEnabled(false);
}

void ObjectBone::AddForce(rs::Vector3 force, rs::Vector3 position) {
  if (rs::Rigidbody* body = mainRigidbody.Get()) body->AddForceAtPosition(force, position);
}

// Changes neither the kinematic state nor the collider; DisableRagdoll does that. With no saved
// pose, the default zeros would put the bone at its parent's origin.
void ObjectBone::ResetBone() {
  transform()->SetLocalPosition(startLocalPosition);
  transform()->SetLocalEulerAngles(startLocalEulerAngles);
  if (rs::Rigidbody* body = mainRigidbody.Get()) {
    body->SetVelocity(rs::Vector3(0.0f));
    body->SetAngularVelocity(rs::Vector3(0.0f));
    body->SetCenterOfMass(centerOfMass);
  }
}

void ObjectBone::DestroyBone() {
  if (rs::Rigidbody* body = mainRigidbody.Get()) rs::Destroy(body);
  if (rs::Collider* collider = mainCollider.Get()) rs::Destroy(collider);
  // Dropping the links makes later calls on this bone do nothing to physics. Once isInitialized is
  // set, InitializeBone won't look the components up again.
  mainRigidbody.Reset();
  mainCollider.Reset();
  rs::Destroy(this);
}

void ObjectBone::OnCollisionEnter(const rs::Collision& collision) {
  // Listeners learn only that a contact happened; the collision details are not passed on.
  OnCollision();
}

}  // namespace roadsquad
