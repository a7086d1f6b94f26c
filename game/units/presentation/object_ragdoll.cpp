/*
 * Passes each ragdoll call on to the listed bones, skipping references that do not resolve. Awake
 * sets the starting state and subscribes to the bones' collision events, and OnDestroy takes those
 * subscriptions back. Only switching on and off depends on isRagdollEnabled_; resets, moves and
 * forces reach the bones in either state.
 */
#include "game/units/presentation/object_ragdoll.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace roadsquad {

void ObjectRagdoll::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("bones", bones);
  v.Field("isEnableOnStart", isEnableOnStart);
}

void ObjectRagdoll::Awake() {
  // The off branch calls SetBonesEnabled directly because the flag starts false, so DisableRagdoll
  // would return before touching a bone.
  if (isEnableOnStart) {
    EnableRagdoll();
  } else {
    // The bones may come with physics on; make sure they start switched off.
    SetBonesEnabled(false);
    isRagdollEnabled_ = false;
  }
  for (const auto& ref : bones) {
    if (ObjectBone* bone = ref.Get()) {
      bone->OnCollision.Add(this, &ObjectRagdoll::Bone_OnCollision);
      // Remembers which bones got the handler. The public bones list can be refilled later, and
      // OnDestroy must still unsubscribe from these.
      subscribed_.push_back(ref);
    }
  }
}

void ObjectRagdoll::OnDestroy() {
  for (const auto& ref : subscribed_)
    if (ObjectBone* bone = ref.Get())
      bone->OnCollision.Remove(this, &ObjectRagdoll::Bone_OnCollision);
  subscribed_.clear();
}

void ObjectRagdoll::SetBonesEnabled(bool enabled) {
  for (const auto& ref : bones) {
    ObjectBone* bone = ref.Get();
    if (!bone) continue;
    if (enabled)
      bone->EnableRagdoll();
    else
      bone->DisableRagdoll();
  }
}

void ObjectRagdoll::EnableRagdoll() {
  if (isRagdollEnabled_) return;
  isRagdollEnabled_ = true;
  SetBonesEnabled(true);
}

void ObjectRagdoll::DisableRagdoll() {
  if (!isRagdollEnabled_) return;
  isRagdollEnabled_ = false;
  SetBonesEnabled(false);
}

void ObjectRagdoll::ResetBones() {
  for (const auto& ref : bones)
    if (ObjectBone* bone = ref.Get()) bone->ResetBone();
}

void ObjectRagdoll::MovePosition(rs::Vector3 distance) {
  for (const auto& ref : bones)
    if (ObjectBone* bone = ref.Get()) bone->MovePosition(distance);
}

void ObjectRagdoll::AddForce(rs::Vector3 force) {
  // Each bone is passed the whole force, not a share of it.
  for (const auto& ref : bones)
    if (ObjectBone* bone = ref.Get()) bone->AddForce(force, bone->transform()->position());
}

void ObjectRagdoll::SaveStartBonePositions() {
  for (const auto& ref : bones)
    if (ObjectBone* bone = ref.Get()) bone->SaveStartBonePositions();
}

void ObjectRagdoll::FillAllBonesDebug() {
  std::vector<ObjectBone*> found;
  gameObject()->GetComponentsInChildren(found, /*includeInactive=*/true);
  bones.assign(found.begin(), found.end());
}

}  // namespace roadsquad
