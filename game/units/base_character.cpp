/*
 * Carries a unit through its armed life: set-up, aiming, firing, turning, death and the return by
 * parachute. Attack records a target and either fires or leaves it waiting; the turning calls
 * retry it until Fire clears it. Kill, HideDeadBody and Respawn hand the model, gun and ragdoll on
 * to one another through delayed tweens. Those tweens carry the unit as their id, so Kill and
 * Respawn can cancel whatever stage is pending before starting their own. Initialize has to run
 * first, since it stores the fire rate and the body constraints the later steps rely on.
 */
#include "game/units/base_character.h"

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/presentation/parashute.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"

namespace roadsquad {

namespace {

// Below this distance a direction counts as none.
constexpr float kDirectionEpsilon = 0.00001f;
// A body sinks to this world height before it is hidden.
constexpr float kSunkBodyHeight = -1.0f;

}  // namespace

// The key is hashed on the first call and kept in a function-local static, so later calls only
// return the number; RunHash and RespawnHash work the same way.
int BaseCharacter::AttackHash() {
  static const int hash = rs::Animator::StringToHash(ATTACK_KEY);
  return hash;
}
int BaseCharacter::RunHash() {
  static const int hash = rs::Animator::StringToHash(RUN_KEY);
  return hash;
}
int BaseCharacter::RespawnHash() {
  static const int hash = rs::Animator::StringToHash(RESPAWN_KEY);
  return hash;
}

// Covers the designer-set fields only. Running state such as currentFireRate and startConstraints
// is left out, because Initialize derives it.
void BaseCharacter::VisitFields(rs::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("ragdoll", ragdoll);
  v.Field("model", model);
  v.Field("characterType", characterType);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("runAnimationTreshhold", runAnimationTreshhold);
  v.Field("deadBodyHideTime", deadBodyHideTime);
  v.Field("deathForce", deathForce);
  v.Field("deadBodyFallTime", deadBodyFallTime);
  v.Field("weapon", weapon);
  v.Field("weaponRoot", weaponRoot);
  v.Field("bulletController", bulletController);
  v.Field("fireRate", fireRate);
  v.Field("useFirstShotDelay", useFirstShotDelay);
  v.Field("firstShotDelay", firstShotDelay);
  v.Field("fireVariation", fireVariation);
  v.Field("bulletDamage", bulletDamage);
  v.Field("bulletRange", bulletRange);
  v.Field("scatterCurve", scatterCurve);
  v.Field("criticalChance", criticalChance);
  v.Field("criticalDamageCoefficient", criticalDamageCoefficient);
  v.Field("parachuteTemplate", parachuteTemplate);
  v.Field("respawnOffset", respawnOffset);
  v.Field("respawnFlyDuration", respawnFlyDuration);
  v.Field("flyCurve", flyCurve);
  v.Field("respawnRotationStrength", respawnRotationStrength);
  v.Field("respawnRotationVibrato", respawnRotationVibrato);
  v.Field("respawnRotationRandomness", respawnRotationRandomness);
  v.Field("rotationTransform", rotationTransform);
  v.Field("bodyRotationSpeed", bodyRotationSpeed);
  v.Field("speed", speed);
  v.Field("attackAngleVariation", attackAngleVariation);
  v.Field("forceShootingRange", forceShootingRange);
}

// --- Set-up ---

void BaseCharacter::InitializeCharacterParameters() {
  BaseUnit::InitializeCharacterParameters();
  TryAddCharacterParameter(CharacterParameterType::Damage, 0);
  TryAddCharacterParameter(CharacterParameterType::CriticalChance, criticalChance);
}

void BaseCharacter::Initialize() {
  BaseUnit::Initialize();
  isInitialized = true;
  // Has to precede the delay below: GetRandomizedFireDelay reads currentFireRate, and a rate still
  // at 0 would give a delay that never ends.
  currentFireRate = fireRate;
  lastPosition = Position();
  randomizedFireDelay = useFirstShotDelay ? firstShotDelay : GetRandomizedFireDelay();
  // Remembered because Kill lifts all constraints and Respawn needs the original ones back.
  if (rs::Rigidbody* body = rigidbody.Get()) startConstraints = body->constraints();
  // The parameter is created with 0 in InitializeCharacterParameters and takes the designer's
  // value here.
  SetCharacterParameter(CharacterParameterType::Damage, bulletDamage);
  if (Gun* gun = weapon.Get()) {
    gun->transform()->SetParent(weaponRoot ? weaponRoot.Get() : transform(), false);
    gun->Initialize();
  }
}

float BaseCharacter::GetRandomizedFireDelay() const {
  // A rate of 0 (or a broken negative one) means the unit never fires.
  if (!(currentFireRate > 0)) return std::numeric_limits<float>::max();
  // A rate of 2 with a variation of 0.1 gives 0.5 seconds times a factor from 0.9 to 1.1, so 0.45
  // to 0.55 seconds.
  return 1.0f / currentFireRate * rs::Random::Range(1.0f - fireVariation, 1.0f + fireVariation);
}

// --- Hits ---

void BaseCharacter::Hit(float damage, bool isCritical) {
  // Landing, dead, or a follower with its fight switched off: the hit passes through.
  if (!CanShoot()) return;
  BaseUnit::Hit(damage, isCritical);
}

// --- Aiming and firing ---

void BaseCharacter::Attack(BaseUnit* characterToAttack) {
  // Stored before the aim check: if the check fails, this reference is what keeps the shot
  // waiting. A null target therefore also cancels a waiting shot.
  characterToShoot = characterToAttack;
  if (!characterToAttack) return;
  rs::Transform* muzzle = bulletController ? bulletController->transform() : transform();
  const rs::Vector3 toTarget = characterToAttack->Position() - muzzle->position();
  const float distance = rs::math::Magnitude(toTarget);
  rs::Vector3 aim = distance <= kDirectionEpsilon ? rs::math::kZero : toTarget / distance;
  aim.y = 0;
  rs::Vector3 barrel = muzzle->forward();
  // Height is dropped from both directions, so the barrel's pitch doesn't count against the aim.
  barrel.y = 0;
  barrel = rs::math::Normalized(barrel);
  // The limit is the distance between two direction vectors, not an angle. For a target at muzzle
  // height the default 0.2 comes to about 11.5 degrees. Closer than forceShootingRange the
  // barrel's direction doesn't matter.
  if (rs::math::Distance(aim, barrel) < attackAngleVariation || distance < forceShootingRange)
    Fire({aim.x, 0, aim.z});
}

void BaseCharacter::Fire(rs::Vector3 nextRotation) {
  currentFireDelay = 0;
  // The waiting shot is used up here; otherwise the next turning call would fire it again.
  characterToShoot.Reset();
  // The curve turns an even draw from -1 to 1 into degrees, so its shape decides how often shots
  // stray far.
  const float aimError = scatterCurve.Evaluate(rs::Random::Range(-1.0f, 1.0f));
  const rs::Vector3 direction = RotateAroundVertical(rs::math::Normalized(nextRotation), aimError);
  if (BulletController* muzzle = bulletController.Get()) {
    // A chance of 0.25 makes about one shot in four critical; with damage 10 and a coefficient of
    // 2 such a shot carries 20. The flag travels with the bullet beside the already multiplied
    // damage.
    const bool isCritical = rs::Random::value() < CriticalChance();
    const float damage = isCritical ? Damage() * criticalDamageCoefficient : Damage();
    muzzle->Fire(direction, damage, this, bulletRange, isCritical);
  }
  if (rs::Animator* animator = UnitAnimator()) animator->SetTrigger(AttackHash());
  if (Gun* gun = weapon.Get()) gun->SpawnShotEffect();
}

void BaseCharacter::RetryWaitingShot() {
  BaseUnit* target = characterToShoot.Get();
  if (!target) {
    characterToShoot.Reset();
    return;
  }
  // A shot kept waiting past the end of the fight, or at a target that died or is landing,
  // would go off at nothing.
  if (!IsInFight() || !target->IsAlive() || !target->CanShoot()) {
    characterToShoot.Reset();
    return;
  }
  // Runs the whole aim check again, so the target stays waiting if the body still hasn't lined up.
  Attack(target);
}

// --- Turning and movement ---

rs::Vector3 BaseCharacter::RotateAroundVertical(rs::Vector3 direction, float degrees) {
  const float radians = degrees * rs::math::kDeg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {direction.x * c - direction.z * s, direction.y, direction.x * s + direction.z * c};
}

rs::Quaternion BaseCharacter::LookRotationOrIdentity(rs::Vector3 direction) {
  // Compares squared lengths, so 1e-10 stands for a length of 0.00001. The result is then
  // identity, not the current heading.
  if (rs::math::SqrMagnitude(direction) < 1e-10f) return rs::math::kIdentity;
  return rs::math::LookRotation(rs::math::Normalized(direction), rs::math::kUp);
}

void BaseCharacter::SetRotation(rs::Vector3 direction, bool isInstance) {
  // Comes before the turn, so the aim is checked against the rotation the unit already has.
  RetryWaitingShot();
  const rs::Quaternion target = LookRotationOrIdentity(direction);
  rs::Rigidbody* body = rigidbody.Get();
  const rs::Quaternion current = body ? body->rotation() : transform()->rotation();
  // Each step covers a share of the remaining turn: a speed of 10 with a step of 0.02 seconds
  // closes a fifth of it, so the turn slows as it nears the target. The factor uses the fixed
  // step, which suits calls made once per physics step.
  const rs::Quaternion next =
      isInstance ? target
                 : rs::math::Slerp(current, target, rotationSpeed * rs::Time::fixedDeltaTime());
  if (body)
    body->SetRotation(next);
  else
    transform()->SetRotation(next);
}

void BaseCharacter::SetBodyRotation(rs::Vector3 direction, bool isInstance) {
  // Retried even for a unit without a rotationTransform, which returns just below.
  RetryWaitingShot();
  rs::Transform* body = rotationTransform.Get();
  if (!body) return;
  // With the initial bodyRotationAngle of 90, a direction of (0, 0, 1) makes the body look along
  // (-1, 0, 0).
  const rs::Quaternion target =
      LookRotationOrIdentity(RotateAroundVertical(direction, bodyRotationAngle));
  body->SetRotation(isInstance ? target
                               : rs::math::Slerp(body->rotation(), target,
                                                 bodyRotationSpeed * rs::Time::fixedDeltaTime()));
}

void BaseCharacter::SetMovementAnimation(float distance) {
  if (rs::Animator* animator = UnitAnimator())
    animator->SetBool(RunHash(), distance > runAnimationTreshhold);
}

// --- Death ---

void BaseCharacter::Kill() {
  // Dying during a descent ends it: a landing would arm a dead unit again.
  PutParachuteAway();
  // Must come before the delayed call below, which uses the same id and would be cancelled with
  // the rest.
  rs::Tweens::Kill(this);
  BaseUnit::Kill();
  if (Gun* gun = weapon.Get()) {
    // The gun leaves the weapon root for the model, or for the unit itself if there is no model;
    // Respawn puts it back.
    gun->transform()->SetParent(model ? model->transform() : transform(), true);
    gun->DropWeapon();
  }
  if (rs::Collider* solid = collider.Get()) solid->SetEnabled(false);
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetConstraints(rs::RigidbodyConstraints::None);
  if (ObjectRagdoll* bones = ragdoll.Get()) {
    bones->EnableRagdoll();
    // Pushes the body backwards, against the way the unit was facing.
    bones->AddForce(-transform()->forward() * deathForce);
  }
  rs::Ref<BaseCharacter> self(this);
  // With the default times the body lies for 5 seconds and sinks for 2, so it is hidden 7 seconds
  // after the kill.
  rs::Tweens::DelayedCall(deadBodyHideTime, [self] {
    if (BaseCharacter* unit = self.Get()) unit->HideDeadBody();
  }).SetId(this);
}

void BaseCharacter::HideDeadBody() {
  // Gun and ragdoll physics are switched off first, so that they don't work against the tween that
  // lowers the body.
  if (Gun* gun = weapon.Get()) gun->SetPhysicsEnabled(false);
  if (ObjectRagdoll* bones = ragdoll.Get()) bones->DisableRagdoll();
  rs::GameObject* body = model.Get();
  if (!body) {
    // Nothing can sink without a model, so the hook runs at once and subclasses still hear that
    // the body is gone.
    OnDeadBodyHide();
    return;
  }
  const rs::Vector3 unitPosition = Position();
  // The effect appears where the body lies now, which may differ from the unit's own position if
  // the ragdoll moved it.
  if (bodyHideEffect.IsSet())
    rs::Instantiate(bodyHideEffect, body->transform()->position(), rs::math::kIdentity);
  rs::Ref<BaseCharacter> self(this);
  rs::Tweens::Move(body->transform(), {unitPosition.x, kSunkBodyHeight, unitPosition.z},
                   deadBodyFallTime)
      .SetId(this)
      .OnComplete([self] {
        BaseCharacter* unit = self.Get();
        if (!unit) return;
        if (rs::GameObject* sunk = unit->model.Get()) sunk->SetActive(false);
        unit->OnDeadBodyHide();
      });
}

// --- Respawn ---

void BaseCharacter::Respawn() {
  PutParachuteAway();
  // Cancels a pending hide or sinking; left running, it would switch off the model of the unit
  // that has just come back.
  rs::Tweens::Kill(this);
  rs::Rigidbody* body = rigidbody.Get();
  if (body) body->SetConstraints(startConstraints);
  if (rs::GameObject* shown = model.Get()) shown->SetActive(true);

  BaseUnit::Respawn();

  if (ObjectRagdoll* bones = ragdoll.Get()) {
    bones->DisableRagdoll();
    bones->ResetBones();
  }
  // Set a second time, so that nothing the base respawn or the ragdoll reset did to the
  // constraints lasts.
  if (body) body->SetConstraints(startConstraints);
  if (rs::Animator* animator = UnitAnimator()) animator->SetTrigger(RespawnHash());
  if (Gun* gun = weapon.Get()) {
    gun->transform()->SetParent(weaponRoot ? weaponRoot.Get() : transform(), false);
    gun->Initialize();
  }

  rs::Vector3 ground = Position();
  ground.y = 0;
  SetPosition(ground);
  rs::GameObject* shown = model.Get();
  // Only the model is lifted; the unit itself already stands on the ground at height 0. With the
  // default offset the model starts 5 units up and drifts down to its local zero.
  if (shown) shown->transform()->SetLocalPosition({0, respawnOffset, 0});

  if (parachuteTemplate.IsSet()) {
    parachute = rs::Pool::SpawnAs<Parashute>(parachuteTemplate, ground, rs::math::kIdentity,
                                             EffectsParent());
    if (Parashute* canopy = parachute.Get()) canopy->Show();
  }

  rs::Ref<BaseCharacter> self(this);
  auto landed = [self] {
    if (BaseCharacter* unit = self.Get()) unit->OnDescentEnded();
  };
  if (!shown) {
    // Without a model there is nothing to lower, but the unit still waits out the same flight time
    // before it lands.
    rs::Tweens::DelayedCall(respawnFlyDuration, landed).SetId(this);
    return;
  }
  rs::Tweens::ShakeRotation(shown->transform(), respawnFlyDuration, respawnRotationStrength,
                            respawnRotationVibrato, respawnRotationRandomness, true)
      .SetId(this);
  rs::Tween descent =
      rs::Tweens::LocalMove(shown->transform(), rs::math::kZero, respawnFlyDuration).SetId(this);
  // A curve without keys would hold the model in the air until the last frame.
  if (flyCurve.length() > 0) descent.SetEase(flyCurve);
  // Landing hangs on the move alone, not on the shake beside it, so it happens once per descent.
  // If Kill cancels the descent, it doesn't happen.
  descent.OnComplete(landed);
}

void BaseCharacter::OnDescentEnded() {
  if (Parashute* canopy = parachute.Get()) {
    // The callback gets a reference of its own, because the member is cleared below while the
    // canopy is still folding. The landing doesn't wait for the folding to finish.
    rs::Ref<Parashute> folded(canopy);
    canopy->Hide([folded] {
      if (Parashute* done = folded.Get(); done && !done->IsDestroyed())
        rs::Pool::Despawn(done->gameObject());
    });
  }
  parachute.Reset();
  OnParachuteLand();
}

void BaseCharacter::PutParachuteAway() {
  Parashute* canopy = parachute.Get();
  // Cleared before the checks, so no path leaves the unit holding a canopy it has given up.
  parachute.Reset();
  // The pool check keeps a canopy that has already gone back from being returned twice.
  if (canopy && !canopy->IsDestroyed() && rs::Pool::IsSpawned(canopy->gameObject()))
    rs::Pool::Despawn(canopy->gameObject());
}

void BaseCharacter::OnParachuteLand() {
  canShoot = true;
}

}  // namespace roadsquad
