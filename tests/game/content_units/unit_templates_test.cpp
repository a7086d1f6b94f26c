// The five friendly unit templates have the parts the game needs, wired the way the unit code
// uses them: colliders on the right layers, a muzzle that points where the unit aims and lies
// outside its own body, a bullet template, an animator whose controller knows the code's
// parameters and whose clips move parts that exist, and the presentation links.

#include <cmath>

#include <glm/geometric.hpp>

#include "game/common/character_type.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/player_activator.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/glow_component.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/presentation/parashute.h"
#include "game/units/presentation/ui_health_point_component.h"
#include "game/units/tank_unit.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// Drops the height and scales to length 1, so the dot product of two results is the cosine of the
// angle between two headings. The limits used below are then angles: 0.99 is about 8 degrees and
// 0.995 about 6.
rs::Vector3 Flat(rs::Vector3 v) {
  v.y = 0;
  return rs::math::Normalized(v);
}

// Checks an EffectHandler template: it loads, has a handler, and every listed system exists.
void ExpectEffect(const rs::AssetRef<rs::Template>& effect, const char* what) {
  SCOPED_TRACE(what);
  // A failed ASSERT leaves only this helper. The calling test carries on with its next check, and
  // the trace above tells which of its effects was at fault.
  ASSERT_TRUE(effect.IsSet());
  const rs::Template* original = effect.Get();
  ASSERT_NE(original, nullptr) << effect.path();
  rs::GameObject* copy = rs::Instantiate(*original);
  auto* handler = copy->GetComponent<EffectHandler>();
  ASSERT_NE(handler, nullptr) << effect.path();
  // Checked before the loop, because a loop over an empty list would pass without having looked at
  // anything.
  EXPECT_FALSE(handler->ParticleSystems().empty());
  for (const auto& system : handler->ParticleSystems()) EXPECT_NE(system.Get(), nullptr);
  rs::Destroy(copy);
}

// Runs each test once per entry of UNIT_KINDS, on a fresh unit made from that kind's template. The
// unit is not initialized at first: a test that needs it set up calls InitializeInPlace itself,
// and the others see the links as the template made them.
class UnitTemplatesTest : public ContentUnitsTest, public ::testing::WithParamInterface<UnitKind> {
 protected:
  void SetUp() override {
    ContentUnitsTest::SetUp();
    root = Make(std::string("Units/") + GetParam().name);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use root and unit
    // without checking them for null.
    ASSERT_NE(root, nullptr);
    unit = root->GetComponent<FollowerPlayer>();
    ASSERT_NE(unit, nullptr);
    StepFrame(STEP);
  }

  // Sets the unit up the way the crowd controller does: its slot is where it stands.
  void InitializeInPlace() {
    // The leader is moved to the unit before Initialize gets it. With a zero offset the slot then
    // falls on the unit's own position, so it has nowhere to walk while its pose is measured.
    leader = rs::GameObject::Create("Leader");
    leader->transform()->SetPosition(root->transform()->position());
    unit->Initialize(rs::math::kZero, leader->transform());
  }

  rs::GameObject* root = nullptr;
  FollowerPlayer* unit = nullptr;
  // Stays null until InitializeInPlace runs.
  rs::GameObject* leader = nullptr;
};

TEST_P(UnitTemplatesTest, KindAndColliderLayers) {
  // The template was loaded by this same name, so a template whose stored kind disagrees with its
  // path fails here.
  EXPECT_EQ(CharacterTypeName(unit->GetCharacterType()), GetParam().name);
  // Compares both ways: a tank must be a TankUnit, and an infantry kind must not be one.
  EXPECT_EQ(dynamic_cast<TankUnit*>(unit) != nullptr, GetParam().isTank);
  EXPECT_EQ(root->layer(), Layer("Friendly"));

  ASSERT_NE(unit->rigidbody.Get(), nullptr);
  EXPECT_FALSE(unit->rigidbody->useGravity()) << "units hold their height without gravity";
  rs::Collider* solid = unit->collider.Get();
  ASSERT_NE(solid, nullptr);
  EXPECT_FALSE(solid->isTrigger());
  EXPECT_EQ(solid->gameObject()->layer(), Layer("Friendly"));
  EXPECT_EQ(solid->attachedRigidbody(), unit->rigidbody.Get());

  std::vector<UnitZone*> zones;
  root->GetComponentsInChildren(zones, true);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]->GetBaseUnit(), unit);
  EXPECT_EQ(zones[0]->GetUnitType(), UnitType::Friendly);
  auto* zoneCollider = zones[0]->GetComponent<rs::Collider>();
  ASSERT_NE(zoneCollider, nullptr);
  EXPECT_TRUE(zoneCollider->isTrigger());
  EXPECT_EQ(zones[0]->gameObject()->layer(), Layer("FriendlyZone"));

  PlayerActivator* activator = unit->playerActivator.Get();
  ASSERT_NE(activator, nullptr);
  EXPECT_EQ(activator->character.Get(), unit);
  auto* detection = activator->GetComponent<rs::SphereCollider>();
  ASSERT_NE(detection, nullptr);
  EXPECT_TRUE(detection->isTrigger());
  EXPECT_EQ(activator->gameObject()->layer(), Layer("FriendlyDetector"));
  // The detection trigger meets the enemies' zones and the level's triggers, never its own
  // side's zones or detectors; the level's triggers still notice the unit's zone.
  const auto meets = [](const char* a, const char* b) {
    // The collision table holds the pairs to ignore, so the answer is negated to read as "these
    // two layers meet".
    return !rs::Physics::GetIgnoreLayerCollision(Layer(a), Layer(b));
  };
  EXPECT_TRUE(meets("FriendlyDetector", "EnemyZone"));
  EXPECT_TRUE(meets("EnemyDetector", "FriendlyZone"));
  for (const char* seen : {"Trigger", "Resource", "CameraBounds"}) {
    EXPECT_TRUE(meets("FriendlyDetector", seen)) << seen;
    EXPECT_TRUE(meets("FriendlyZone", seen)) << seen;
  }
  // The solid Enemy layer is listed here although EnemyZone has to be met above: an enemy is
  // noticed through its zone, not through its body.
  for (const char* unseen : {"FriendlyZone", "FriendlyDetector", "EnemyDetector", "Friendly", "Enemy",
                             "Bullet", "EnemyBullet", "Ground"})
    EXPECT_FALSE(meets("FriendlyDetector", unseen)) << unseen;
  // A target seen beyond the bullets' reach would be shot at with bullets that vanish first.
  EXPECT_LE(detection->radius(), unit->bulletRange + 1.0f);
  // Together with the upper limit this leaves a narrow window: for a bullet range of 10, a radius
  // from 8 to 11 passes. A smaller radius would leave reach unused, as the unit would notice
  // targets late.
  EXPECT_GE(detection->radius(), unit->bulletRange - 2.0f);
  const rs::LayerMask sight = activator->raycastLayerMask;
  EXPECT_TRUE(sight.Contains(Layer("Obstacle")));
  for (const char* open : {"Friendly", "Enemy", "Trigger", "Bullet", "Player"})
    EXPECT_FALSE(sight.Contains(Layer(open))) << open << " must not block the line of sight";
}

TEST_P(UnitTemplatesTest, WeaponFiresABulletTemplate) {
  BulletController* muzzle = unit->bulletController.Get();
  ASSERT_NE(muzzle, nullptr);
  ASSERT_TRUE(muzzle->bulletTemplate.IsSet());
  const rs::Template* shot = muzzle->bulletTemplate.Get();
  ASSERT_NE(shot, nullptr) << muzzle->bulletTemplate.path();
  // The bullet is made only to read its parts. No frame is stepped after this, so it never flies
  // or hits anything in the test.
  auto* bullet = rs::InstantiateAs<Bullet>(*shot, {0, 5, 0}, rs::math::kIdentity);
  ASSERT_NE(bullet, nullptr);
  EXPECT_GT(bullet->force, 0);
  ASSERT_NE(bullet->rigidbody.Get(), nullptr);
  EXPECT_FALSE(bullet->rigidbody->useGravity());
  auto* bulletCollider = bullet->GetComponent<rs::Collider>();
  ASSERT_NE(bulletCollider, nullptr);
  EXPECT_FALSE(bulletCollider->isTrigger()) << "bullets end on contact";
  EXPECT_EQ(bullet->gameObject()->layer(), Layer("Bullet"));
  // A bullet ends in one of two ways, and only the fields of its own way are checked: an exploding
  // one needs a radius, a layer mask and explodeEffect, any other needs hitEffectTemplate.
  if (bullet->shouldExplode) {
    EXPECT_GT(bullet->explosionRadius, 0);
    EXPECT_TRUE(bullet->explosionLayerMask.Contains(Layer("Enemy")));
    EXPECT_TRUE(bullet->explosionLayerMask.Contains(Layer("Obstacle")));
    EXPECT_FALSE(bullet->explosionLayerMask.Contains(Layer("Friendly"))) << "no friendly fire";
    ExpectEffect(bullet->explodeEffect, "explosion");
  } else {
    ExpectEffect(bullet->hitEffectTemplate, "impact");
  }
  // These three values are stored on the unit, not on the bullet, so the bullet checks above say
  // nothing about them.
  EXPECT_GT(unit->fireRate, 0);
  EXPECT_GT(unit->bulletDamage, 0);
  EXPECT_GT(unit->bulletRange, 0);

  // The tank is checked for its own shot effect, wreck collider and trails, then returns early,
  // because the checks after this block are about a hand-held Gun.
  if (GetParam().isTank) {
    auto* tank = dynamic_cast<TankUnit*>(unit);
    ASSERT_NE(tank->shotEffect.Get(), nullptr);
    EXPECT_FALSE(tank->shotEffect->ParticleSystems().empty());
    ASSERT_NE(tank->deathCollider.Get(), nullptr);
    // Must be a second collider, not another link to the one used while alive.
    EXPECT_NE(tank->deathCollider.Get(), unit->collider.Get());
    EXPECT_EQ(tank->trails.size(), 2u);
    for (const auto& trail : tank->trails) EXPECT_NE(trail.Get(), nullptr);
    return;
  }
  Gun* gun = unit->weapon.Get();
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(unit->weaponRoot.Get(), nullptr);
  EXPECT_EQ(gun->transform()->parent(), unit->weaponRoot.Get());
  EXPECT_TRUE(muzzle->transform()->IsChildOf(gun->transform())) << "the muzzle goes with the gun";
  // The gun has a body and a collider of its own, both kept passive while it is held. A moving
  // body would pull it away from the hand, and an active collider could push against its owner.
  ASSERT_NE(gun->rigidbody.Get(), nullptr);
  EXPECT_TRUE(gun->rigidbody->isKinematic()) << "held guns don't fall";
  ASSERT_NE(gun->collider.Get(), nullptr);
  EXPECT_FALSE(gun->collider->enabled()) << "a held gun collides with nothing";
  EXPECT_GT(gun->dropUpForce, 0);
  ExpectEffect(gun->shotEffectTemplate, "muzzle flash");
}

TEST_P(UnitTemplatesTest, MuzzlePointsWhereTheUnitAimsAndClearsItsBody) {
  InitializeInPlace();
  StepSteps(30);  // the body settles into its rest pose
  rs::Transform* muzzle = unit->bulletController->transform();
  const rs::Vector3 forward = Flat(unit->transform()->forward());
  EXPECT_GT(glm::dot(Flat(muzzle->forward()), forward), 0.99f)
      << "at rest the weapon points the way the unit faces";

  // The friendly body offset (90 degrees, the tank's 180) must land the muzzle on the target.
  for (rs::Vector3 target :
       {rs::Vector3{40, 0, 8}, rs::Vector3{-30, 0, 30}, rs::Vector3{5, 0, -40}}) {
    // The three targets have different x values (40, -30 and 5), so x alone tells which one
    // failed.
    SCOPED_TRACE(target.x);
    // The argument points from the target to the unit, not the other way: for a unit at the origin
    // and the target (40, 0, 8) it is (-40, 0, -8). The muzzle is read right after the call with
    // no step between, so the turn has to take effect at once.
    unit->SetBodyRotation(unit->Position() - target, true);
    // Measured from the muzzle after the turn, not from the unit's centre, because the muzzle
    // moves with the body and the shot starts there.
    const rs::Vector3 toTarget = Flat(target - muzzle->position());
    EXPECT_GT(glm::dot(Flat(muzzle->forward()), toTarget), 0.995f);
  }

  // Bullets leave from outside the unit's own body, or they would hit it.
  rs::Physics::SyncTransforms();
  for (rs::Vector3 target :
       {rs::Vector3{0, 0, 40}, rs::Vector3{40, 0, 0}, rs::Vector3{0, 0, -40}}) {
    unit->SetBodyRotation(unit->Position() - target, true);
    // The turn moved transforms outside a physics step. Without this sync, ClosestPoint could
    // still answer for the collider's pose before the turn.
    rs::Physics::SyncTransforms();
    const rs::Vector3 point = muzzle->position();
    // For a point inside the collider, ClosestPoint gives back the point itself, so the distance
    // is 0 and the check fails. The 0.1 also rules out a muzzle that just touches the surface.
    EXPECT_GT(rs::math::Distance(unit->collider->ClosestPoint(point), point), 0.1f)
        << "muzzle inside the unit's collider when aiming at " << target.x << ", " << target.z;
    EXPECT_GT(point.y, 0.6f) << "shots leave at a height that meets standing enemies";
    EXPECT_LT(point.y, 1.6f);
  }
}

TEST_P(UnitTemplatesTest, AnimatorKnowsTheCodeParametersAndMovesRealParts) {
  CharacterDataBehaviour* data = unit->characterDataBehaviour.Get();
  ASSERT_NE(data, nullptr);
  rs::Animator* animator = data->Animator();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr) << animator->controllerPath();
  const rs::AnimatorController& controller = *animator->controller();

  auto expectParameter = [&](const char* name, rs::AnimatorParameterType type) {
    // A missing parameter gives a negative index. The ASSERT after it leaves the lambda before
    // that index is cast to size_t, where -1 would become a huge position in the list.
    const int index = controller.FindParameter(rs::Animator::StringToHash(name));
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(controller.parameters()[static_cast<size_t>(index)].type, type) << name;
  };
  // The names come from the constants of the unit classes, so a key changed in the code but not in
  // the controller, or the reverse, fails here.
  expectParameter(BaseUnit::IS_IN_FIGHT, rs::AnimatorParameterType::Bool);
  expectParameter(BaseCharacter::RUN_KEY, rs::AnimatorParameterType::Bool);
  expectParameter(BasePlayer::BACKWARD_KEY, rs::AnimatorParameterType::Bool);
  expectParameter(BaseCharacter::ATTACK_KEY, rs::AnimatorParameterType::Trigger);
  expectParameter(BaseCharacter::RESPAWN_KEY, rs::AnimatorParameterType::Trigger);
  if (GetParam().isTank) expectParameter(TankUnit::EXPLODE_KEY, rs::AnimatorParameterType::Trigger);

  for (const char* state : {"Idle", "Run", "Backward", "Attack", "Death", "Respawn"})
    EXPECT_GE(controller.FindState(state), 0) << state;
  // Holds after the single frame stepped in SetUp, with the unit not yet initialized: Idle has to
  // be the state it starts in.
  EXPECT_EQ(animator->currentStateName(), "Idle");

  // A track whose part was renamed would silently animate nothing.
  rs::Transform* animated = animator->transform();
  for (const std::string& path : controller.paths())
    EXPECT_NE(animated->Find(path), nullptr) << "clip part '" << path << "' does not exist";

  // The unit turns these itself every step; an animated one would be written back each frame.
  rs::Transform* aim = unit->rotationTransform.Get();
  // Also protects the loop below: with a null aim, a channel whose part is not found would compare
  // equal to it.
  ASSERT_NE(aim, nullptr);
  // A channel names its part by an index into paths(), looked up from the animator's own
  // transform. Only a rotation track on the aiming node is refused; other tracks on that node are
  // allowed.
  for (const rs::AnimatorChannel& channel : controller.channels()) {
    rs::Transform* part =
        animated->Find(controller.paths()[static_cast<size_t>(channel.pathIndex)]);
    EXPECT_FALSE(part == aim && channel.property == rs::TrackProperty::LocalRotation)
        << "the aiming node's rotation is animated";
  }
}

TEST_P(UnitTemplatesTest, PresentationLinks) {
  rs::GameObject* model = unit->model.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), root->transform());
  EXPECT_EQ(model->transform()->localPosition(), rs::math::kZero)
      << "the parachute descent ends with the model at its local origin";
  CharacterDataBehaviour* data = unit->characterDataBehaviour.Get();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->transform()->IsChildOf(model->transform()))
      << "the parachute hangs from the data node and must come down with the model";

  UiHealthPointComponent* bar = data->GetUiHealthPointComponent();
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->healthFilledImages.empty());
  for (const auto& image : bar->healthFilledImages) EXPECT_NE(image.Get(), nullptr);
  EXPECT_NE(bar->showHideAnimation.Get(), nullptr);
  EXPECT_NE(bar->coloredImage.Get(), nullptr);
  // Stops the test before worldCanvas is used on the next line.
  ASSERT_TRUE(data->HasCanvas());
  EXPECT_EQ(data->worldCanvas->renderMode(), rs::RenderMode::WorldSpace);

  GlowComponent* glow = unit->glowComponent.Get();
  ASSERT_NE(glow, nullptr);
  ASSERT_FALSE(glow->takeDamageGlowMaterialsInfo.empty());
  for (const GlowMaterialsInfo& entry : glow->takeDamageGlowMaterialsInfo) {
    ASSERT_NE(entry.renderer.Get(), nullptr);
    // The entry's material is an index into the renderer's materials: with two materials, 0 and 1
    // pass and 2 fails.
    EXPECT_LT(entry.material, entry.renderer->materialCount());
  }
  EXPECT_GT(glow->takeDamageDefaultGlowInfo.recycleCount, 0);

  ASSERT_TRUE(unit->parachuteTemplate.IsSet());
  const rs::Template* canopy = unit->parachuteTemplate.Get();
  ASSERT_NE(canopy, nullptr);
  auto* parachute = rs::InstantiateAs<Parashute>(*canopy, {0, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(parachute, nullptr);
  EXPECT_FALSE(parachute->parachuteHideAnimations.empty());
  for (const auto& animation : parachute->parachuteHideAnimations)
    EXPECT_NE(animation.Get(), nullptr);

  ExpectEffect(unit->deathEffectTemplate, "death");
  ExpectEffect(unit->healEffectTemplate, "heal");
  // Unlike the death and heal effects, which are templates to be copied, this one is already a
  // part of the unit, so its systems are checked directly without ExpectEffect.
  ASSERT_NE(unit->upgradeEffect.Get(), nullptr);
  EXPECT_FALSE(unit->upgradeEffect->ParticleSystems().empty());

  if (GetParam().isTank) {
    EXPECT_EQ(unit->ragdoll.Get(), nullptr) << "a tank is a wreck, not a ragdoll";
    return;
  }
  ObjectRagdoll* ragdoll = unit->ragdoll.Get();
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_FALSE(ragdoll->bones.empty());
  // While the unit lives, the bones must not act on physics: kinematic bodies keep the pose the
  // clips give them, and disabled colliders keep them from touching anything.
  for (const auto& ref : ragdoll->bones) {
    ObjectBone* bone = ref.Get();
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(bone->mainRigidbody.Get(), nullptr);
    ASSERT_NE(bone->mainCollider.Get(), nullptr);
    EXPECT_TRUE(bone->mainRigidbody->isKinematic()) << "bones follow the animation while alive";
    EXPECT_FALSE(bone->mainCollider->enabled());
    EXPECT_EQ(bone->gameObject()->layer(), Layer("Ragdoll"));
    // Asked of each bone in the list, so the aiming node has to lie below all of them. A bone
    // added on a side branch, such as one leg, would fail here.
    EXPECT_TRUE(unit->rotationTransform->IsChildOf(bone->transform()))
        << "the upper body falls with the ragdoll";
  }
}

// KindName supplies the name suffix of each instance, so a failure can be traced to its unit kind.
INSTANTIATE_TEST_SUITE_P(FriendlyKinds, UnitTemplatesTest, ::testing::ValuesIn(UNIT_KINDS),
                         KindName);

}  // namespace
}  // namespace roadsquad::testing
