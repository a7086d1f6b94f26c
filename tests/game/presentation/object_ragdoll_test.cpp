// Ragdoll bones: switched on and off as one, only on change; poses saved and restored.

#include "game/units/presentation/object_ragdoll.h"
#include "engine/physics/physics.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks that a ragdoll switches its bones between animation and physics as one, and can put them
// back. MakeRagdoll builds a unit with a body and a head bone; IsOn and IsOff then read the
// physics state of a single bone. Several tests change a bone by hand between two equal calls,
// which shows whether the second call touched it. Others let the physics run and look at
// positions, contacts and the components left.
class RagdollTest : public PresentationWorld {
 protected:
  // A unit with two bones (a body and a head), made like a template: fields before Awake.
  ObjectRagdoll* MakeRagdoll(bool enableOnStart) {
    rs::CreationBatch batch;
    rs::GameObject* unit = rs::GameObject::Create("Unit");
    unit->transform()->SetPosition({0, 3, 0});
    ObjectRagdoll* ragdoll = unit->AddComponent<ObjectRagdoll>();
    ragdoll->isEnableOnStart = enableOnStart;
    for (const char* name : {"Body", "Head"}) {
      rs::GameObject* part = rs::GameObject::Create(name, unit->transform());
      // The head sits 0.8 above the body, so with the unit at height 3 it starts at 3.8 in the
      // world.
      part->transform()->SetLocalPosition({0, name[0] == 'H' ? 0.8f : 0.0f, 0});
      part->AddComponent<rs::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
      part->AddComponent<rs::Rigidbody>();
      ObjectBone* bone = part->AddComponent<ObjectBone>();
      // Asks for the bone's pose to be saved, which the reset test counts on.
      bone->isNeedSaveLocation = true;
      ragdoll->bones.emplace_back(bone);
    }
    // The batch ends as the function returns, so the caller gets a ragdoll whose bones are already
    // switched on or off.
    return ragdoll;
  }
  static ObjectBone* Bone(ObjectRagdoll* ragdoll, int i) { return ragdoll->bones[i].Get(); }
  static bool IsOn(ObjectBone* bone) {
    return !bone->mainRigidbody->isKinematic() && bone->mainRigidbody->useGravity() &&
           bone->mainCollider->enabled();
  }
  // Not simply the opposite of IsOn: a bone with only some of its three settings switched fails
  // both checks.
  static bool IsOff(ObjectBone* bone) {
    return bone->mainRigidbody->isKinematic() && !bone->mainRigidbody->useGravity() &&
           !bone->mainCollider->enabled();
  }
};

TEST_F(RagdollTest, BonesStartSwitchedOffUnlessTheRagdollStartsEnabled) {
  ObjectRagdoll* off = MakeRagdoll(false);
  EXPECT_FALSE(off->IsRagdollEnabled());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(IsOff(Bone(off, i)));

  ObjectRagdoll* on = MakeRagdoll(true);
  EXPECT_TRUE(on->IsRagdollEnabled());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(IsOn(Bone(on, i)));
}

TEST_F(RagdollTest, SwitchingActsOnTheBonesOnlyWhenTheStateChanges) {
  ObjectRagdoll* ragdoll = MakeRagdoll(false);
  ragdoll->EnableRagdoll();
  EXPECT_TRUE(IsOn(Bone(ragdoll, 0)));

  // Something else froze a bone; enabling again is no change, so it stays as it is.
  Bone(ragdoll, 0)->mainRigidbody->SetIsKinematic(true);
  ragdoll->EnableRagdoll();
  EXPECT_TRUE(Bone(ragdoll, 0)->mainRigidbody->isKinematic());

  ragdoll->DisableRagdoll();
  EXPECT_TRUE(IsOff(Bone(ragdoll, 1)));
  // The same check in the other direction: a collider switched on by hand stays on through a
  // second disable.
  Bone(ragdoll, 1)->mainCollider->SetEnabled(true);
  ragdoll->DisableRagdoll();
  EXPECT_TRUE(Bone(ragdoll, 1)->mainCollider->enabled());
}

TEST_F(RagdollTest, AnEnabledRagdollFallsAndResetPutsTheBonesBackAtRest) {
  ObjectRagdoll* ragdoll = MakeRagdoll(false);
  const rs::Vector3 headStart = Bone(ragdoll, 1)->transform()->localPosition();
  ragdoll->EnableRagdoll();
  // Comes after enabling, because until then the bones are kinematic.
  ragdoll->AddForce({0, 0, 50});
  StepFor(0.5);
  ObjectBone* head = Bone(ragdoll, 1);
  EXPECT_LT(head->transform()->position().y, 3.8f - 0.5f) << "gravity pulls the bones down";
  EXPECT_GT(head->transform()->position().z, 0.5f) << "the push moved them";

  // Switched off before the reset, so physics does not move the bones away from the restored pose.
  ragdoll->DisableRagdoll();
  ragdoll->ResetBones();
  EXPECT_TRUE(rs::math::Approximately(head->transform()->localPosition(), headStart));
  // The speed from the fall must be gone too, or the next enable would start with it.
  EXPECT_FLOAT_EQ(rs::math::Magnitude(head->mainRigidbody->velocity()), 0.0f);
}

TEST_F(RagdollTest, AContactOnABoneIsReportedByTheRagdoll) {
  rs::GameObject* ground = rs::GameObject::Create("Ground");
  ground->AddComponent<rs::BoxCollider>()->SetSize({20, 1, 20});
  // The box is 1 high, so its top lies at height 0. The body's underside starts at 2.8.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ObjectRagdoll* ragdoll = MakeRagdoll(false);
  int contacts = 0;
  ragdoll->OnCollision.AddListener([&] { ++contacts; });
  ragdoll->EnableRagdoll();
  StepFor(1.5);
  // Only a lower limit, since the number of contacts depends on how the bones bounce.
  EXPECT_GE(contacts, 1);
}

TEST_F(RagdollTest, DestroyBoneTakesTheBoneOutOfPhysics) {
  ObjectRagdoll* ragdoll = MakeRagdoll(true);
  // Kept because the bone component itself is gone after the next step, while its object stays.
  rs::GameObject* body = Bone(ragdoll, 0)->gameObject();
  Bone(ragdoll, 0)->DestroyBone();
  Step();
  EXPECT_EQ(body->GetComponent<rs::Rigidbody>(), nullptr);
  EXPECT_EQ(body->GetComponent<rs::Collider>(), nullptr);
  EXPECT_EQ(body->GetComponent<ObjectBone>(), nullptr);
  ragdoll->DisableRagdoll();  // a gone bone is skipped
  ragdoll->FillAllBonesDebug();
  // Refilling the list drops the destroyed bone and leaves only the head.
  EXPECT_EQ(ragdoll->bones.size(), 1u);
}

}  // namespace
}  // namespace roadsquad::testing
