// What a death does to the parts: the weapon dropped and frozen again, the ragdoll on and off,
// the solid collider and the body constraints; the tank's wreck collider and track marks.

#include "engine/render/trail_renderer.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/weapons/gun.h"
#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

// Builds units in code, fits them with the parts a death changes, and follows those parts through
// kill, hiding and respawn. Parts are attached before Initialize, which puts them into their
// living state: weapon in the hand, ragdoll and wreck collider off. KillInstant reverses that at
// once, so the tests check straight after it; later stages are reached by stepping past their
// times. The checks depend on that order, because each stage starts from what the previous one
// left.
class UnitDeathTest : public UnitsTest {
 protected:
  // A gun on the unit's body and a one-bone ragdoll in its model.
  void Equip(BaseCharacter* unit) {
    rs::CreationBatch batch;  // the ragdoll wakes up with its bone list set
    // Starts under the model and off centre, so that its later place in the hand at local zero
    // shows it was really moved there.
    rs::GameObject* gunObject =
        Make("Gun", {0.3f, 0.2f, 0.4f}, LAYER_UNITS, unit->model->transform());
    auto* gunBody = gunObject->AddComponent<rs::Rigidbody>();
    auto* gunShape = gunObject->AddComponent<rs::BoxCollider>();
    gunShape->SetSize({0.1f, 0.1f, 0.6f});
    gun = gunObject->AddComponent<Gun>();
    gun->rigidbody = gunBody;
    gun->collider = gunShape;
    unit->weapon = gun;
    // The rotating part stands in for the hand, and is a different parent from the model the
    // weapon falls under.
    unit->weaponRoot = unit->rotationTransform;

    rs::GameObject* boneObject = Make("Torso", {0, 1, 0}, LAYER_UNITS, unit->model->transform());
    boneObject->AddComponent<rs::Rigidbody>();
    boneObject->AddComponent<rs::BoxCollider>()->SetSize({0.4f, 0.6f, 0.3f});
    auto* bone = boneObject->AddComponent<ObjectBone>();
    bone->isNeedSaveLocation = true;
    ragdoll = unit->model->AddComponent<ObjectRagdoll>();
    ragdoll->bones = {bone};
    unit->ragdoll = ragdoll;
    torso = boneObject->GetComponent<rs::Rigidbody>();
  }

  Gun* gun = nullptr;
  ObjectRagdoll* ragdoll = nullptr;
  rs::Rigidbody* torso = nullptr;
};

TEST_F(UnitDeathTest, WeaponAndRagdollFollowTheLifeCycle) {
  Enemy* unit = MakeUnit<Enemy>("Unit", {0, 0, 0});
  Equip(unit);
  unit->Initialize();
  // Read while the unit is alive, because the death clears the constraints to None and the respawn
  // has to bring back exactly these.
  const auto heldConstraints = unit->rigidbody->constraints();
  EXPECT_EQ(gun->transform()->parent(), unit->rotationTransform.Get()) << "in the hand";
  EXPECT_TRUE(gun->rigidbody->isKinematic());
  EXPECT_FALSE(ragdoll->IsRagdollEnabled());

  unit->KillInstant();
  EXPECT_EQ(gun->transform()->parent(), unit->model->transform()) << "moved under the model";
  EXPECT_FALSE(gun->rigidbody->isKinematic()) << "dropped";
  EXPECT_TRUE(ragdoll->IsRagdollEnabled());
  EXPECT_FALSE(torso->isKinematic());
  EXPECT_FALSE(unit->collider->enabled());
  EXPECT_EQ(unit->rigidbody->constraints(), rs::RigidbodyConstraints::None);
  // The push shows up as velocity after a physics step. The unit faces +z, so backwards is
  // negative z.
  Step();
  EXPECT_LT(torso->velocity().z, -0.1f) << "pushed backwards by deathForce";

  StepFor(1.0f);  // deadBodyHideTime
  EXPECT_TRUE(gun->rigidbody->isKinematic()) << "the weapon's physics are off again";
  EXPECT_FALSE(ragdoll->IsRagdollEnabled());

  // One step, 1.0 s and 1.1 s add up to just over the 2 s respawn time.
  StepFor(1.1f);  // respawn time 2 s
  ASSERT_TRUE(unit->IsAlive());
  EXPECT_EQ(gun->transform()->parent(), unit->rotationTransform.Get());
  // The dropped gun has been moving freely, so a new parent alone would keep its offset; the local
  // position must be reset too.
  EXPECT_NEAR(rs::math::Magnitude(gun->transform()->localPosition()), 0, 1e-5f);
  EXPECT_EQ(unit->rigidbody->constraints(), heldConstraints) << "restored";
  EXPECT_TRUE(unit->collider->enabled());
  EXPECT_TRUE(unit->model->activeSelf());
  EXPECT_TRUE(unit->characterDataBehaviour->Animator()->enabled());
}

TEST_F(UnitDeathTest, TankWreckColliderAndTrackMarks) {
  rs::GameObject* leader = rs::GameObject::Create("Leader");
  ProbeTank* tank = MakeUnit<ProbeTank>("Tank", {0, 0, 0});
  rs::GameObject* wreck = Make("Wreck", {0, 0.5f, 0}, LAYER_UNITS, tank->transform());
  auto* wreckShape = wreck->AddComponent<rs::BoxCollider>();
  // Assigned before Initialize, which is expected to turn it off for the living tank.
  tank->deathCollider = wreckShape;
  rs::GameObject* track = Make("Track", {0.5f, 0, 0}, LAYER_UNITS, tank->transform());
  auto* marks = track->AddComponent<rs::TrailRenderer>();
  tank->trails = {marks};
  tank->Initialize({0, 0, 0}, leader->transform());
  EXPECT_FALSE(wreckShape->enabled()) << "only the wreck has it";

  tank->KillInstant();
  EXPECT_TRUE(wreckShape->enabled());
  EXPECT_TRUE(tank->characterDataBehaviour->Animator()->enabled()) << "plays its explosion";

  // One step past the respawn: the tank is alive again but still in the air, so the wreck collider
  // is off while the track marks have to wait.
  StepFor(2.0f + STEP);
  ASSERT_TRUE(tank->IsAlive());
  EXPECT_FALSE(wreckShape->enabled());
  EXPECT_FALSE(marks->emitting) << "no marks in the air";
  // Waits out the descent with 0.1 s to spare; landing, not respawning, starts the marks again.
  StepFor(tank->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(marks->emitting) << "landed";
}

}  // namespace
}  // namespace roadsquad::testing
