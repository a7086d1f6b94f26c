#pragma once
// ObjectRagdoll: the bones of a unit's body as one ragdoll. Dying units switch it on and push
// it over; respawned units switch it off and reset the bones. Switching on or off acts on the
// bones only when the state changes. A contact on any bone is reported through OnCollision.
//
//   ragdoll->EnableRagdoll();
//   ragdoll->AddForce(-unit->transform()->forward() * deathForce);

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "game/units/presentation/object_bone.h"

namespace roadsquad {

class ObjectRagdoll : public rs::Component {
  RS_COMPONENT(ObjectRagdoll)

 public:
  rs::Event<> OnCollision;

  std::vector<rs::Ref<ObjectBone>> bones;
  bool isEnableOnStart = false;

  bool IsRagdollEnabled() const { return isRagdollEnabled_; }
  void EnableRagdoll();
  void DisableRagdoll();
  void ResetBones();
  void MovePosition(rs::Vector3 distance);
  // The force at each bone's own position.
  void AddForce(rs::Vector3 force);
  void SaveStartBonePositions();
  // Editing aid: every bone of its tree.
  void FillAllBonesDebug();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetBonesEnabled(bool enabled);
  void Bone_OnCollision() { OnCollision(); }

  bool isRagdollEnabled_ = false;
  std::vector<rs::Ref<ObjectBone>> subscribed_;
};

}  // namespace roadsquad
