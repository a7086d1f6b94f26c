/*
 * Carries one pooled shot from launch to its return to the pool. Initialize readies it and Fire
 * launches it; after that Update and OnCollisionEnter can each end the flight, and canCollide lets
 * only the first of them through. Both endings take the same path: Explode when shouldExplode is
 * set, then DestroyBullet with the delay from DestroyDelayAfterEnd. Delayed steps are tweens
 * tagged with the bullet itself, so OnDespawned can cancel them before the object is reused.
 */
#include "game/units/weapons/bullet.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/common/haptics/haptics_manager.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"
#include "game/camera/camera_controller.h"
#include "game/units/base_unit.h"
#include "game/units/i_affected_by_bullet.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

namespace {

// Takes an effect from the pool and lets it go back by itself.
void PlayPooledEffect(const rs::AssetRef<rs::Template>& effect, rs::Vector3 position,
                      rs::Quaternion rotation) {
  if (!effect.IsSet()) return;
  rs::GameObject* copy = rs::Pool::Spawn(effect, position, rotation);
  if (!copy) return;
  if (EffectHandler* handler = copy->GetComponent<EffectHandler>())
    handler->PlayEffect(true, true);
  else
    rs::Pool::Despawn(copy, Bullet::LOOSE_EFFECT_LIFETIME);
}

}  // namespace

BaseUnit* Bullet::Shooter() const {
  return shooter_.Get();
}

void Bullet::Awake() {
  if (!rigidbody) rigidbody = GetComponent<rs::Rigidbody>();
}

// Must run before Fire on a reused bullet, because the last ending left canCollide false and
// Update and OnCollisionEnter do nothing until it is true again.
void Bullet::Initialize(BaseUnit* shooter, bool critical) {
  shooter_ = shooter;
  isCritical = critical;
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetRotation(transform()->rotation());
  if (shouldExplode && !hitAfterExplodeColliders)
    hitAfterExplodeColliders =
        std::make_unique<std::array<rs::Collider*, EXPLODE_HIT_COLLIDERS_COUNT>>();
  if (EffectHandler* trail = trailEffect.Get()) trail->Clear();
  canCollide = true;
}

void Bullet::Fire(rs::Vector3 direction, float damage, BaseUnit* character, float range) {
  owner = character;
  bulletRange = range;
  hitDamage = damage;
  if (rs::Rigidbody* body = rigidbody.Get()) {
    // FinishDestroy leaves a reused body kinematic, and forces do not move a kinematic body, so
    // this comes before the push. Mass cancels out: with force 1000 and a physics step of 0.02 s
    // the bullet gains 20 m/s whatever it weighs.
    body->SetIsKinematic(false);
    body->AddForce(direction * force * body->mass(), rs::ForceMode::Force);
  }
  HapticsManager::Haptic(rs::HapticKind::Selection);
  if (EffectHandler* trail = trailEffect.Get()) trail->PlayEffectWithoutDestroy();
}

// Changes only the unit the range is measured from; Shooter still returns the unit given to
// Initialize.
void Bullet::SetOwner(BaseUnit* unit) {
  owner = unit;
}

void Bullet::Update() {
  if (!canCollide) return;
  BaseUnit* unit = owner.Get();
  // The distance is taken to where the owner stands now, not to the launch point, so a moving
  // owner shifts the limit during the flight.
  if (!unit || unit->IsDestroyed() ||
      rs::math::Distance(unit->Position(), transform()->position()) > bulletRange)
    EndFlight();
}

void Bullet::EndFlight() {
  canCollide = false;
  if (shouldExplode) Explode(transform()->position());
  DestroyBullet(DestroyDelayAfterEnd());
}

void Bullet::OnCollisionEnter(const rs::Collision& collision) {
  if (!canCollide) return;
  canCollide = false;

  const bool hasContact = collision.contactCount() > 0;
  const rs::Vector3 point = hasContact ? collision.GetContact(0).point : transform()->position();
  if (hitEffectTemplate.IsSet()) {
    // Without a contact the zero normal leaves the effect unrotated.
    const rs::Vector3 normal = hasContact ? collision.GetContact(0).normal : rs::math::kZero;
    // The designers' impact effects are authored for the normal read as Euler angles.
    PlayPooledEffect(hitEffectTemplate, point, rs::math::Euler(normal));
  }

  // An explosive bullet deals no direct hit: what it touched is hurt only if the blast's own
  // overlap query catches it.
  if (shouldExplode) {
    Explode(point);
  } else if (collision.gameObject) {
    if (auto* target = collision.gameObject->GetComponent<IAffectedByBullet>())
      target->BulletCollided(hitDamage, isCritical);
  }
  DestroyBullet(DestroyDelayAfterEnd());
}

// With explodeDelay 0.5 and bulletDestroyDelay 1 the result is 1.5 s; with bulletDestroyDelay -2
// it is 0.5 s, the moment of the blast. Callers arm the blast before they schedule the hand-back.
float Bullet::DestroyDelayAfterEnd() const {
  if (!shouldExplode) return 0.0f;
  // A negative extra lifetime must not hand the bullet back before its armed blast.
  return std::max(0.0f, explodeDelay) + std::max(0.0f, bulletDestroyDelay);
}

void Bullet::Explode(rs::Vector3 contactPoint) {
  if (explodeDelay > 0.0f) {
    PlayPooledEffect(preExplodeEffect, transform()->position(), rs::math::kIdentity);
    // The point is captured by value, so the damage stays centred on the trigger point even if the
    // bullet moves during the delay.
    rs::Tweens::DelayedCall(explodeDelay, [this, contactPoint] {
      ExplosionDamage(contactPoint);
    }).SetId(this);
  } else {
    ExplosionDamage(contactPoint);
  }
}

void Bullet::ExplosionDamage(rs::Vector3 contactPoint) {
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  if (!hitAfterExplodeColliders)
    hitAfterExplodeColliders =
        std::make_unique<std::array<rs::Collider*, EXPLODE_HIT_COLLIDERS_COUNT>>();
  auto& buffer = *hitAfterExplodeColliders;
  const int count =
      rs::Physics::OverlapSphereNonAlloc(contactPoint, explosionRadius, buffer.data(),
                                         EXPLODE_HIT_COLLIDERS_COUNT, explosionLayerMask.value);

  // Hits may kill units and switch objects off; checked handles keep the walk safe.
  std::array<rs::Ref<rs::Collider>, EXPLODE_HIT_COLLIDERS_COUNT> caught;
  // The raw pointers are copied before the first hit is dealt, and the buffer is then emptied so
  // that it keeps no stale colliders between shots.
  for (int i = 0; i < count; ++i) caught[i] = buffer[i];
  buffer.fill(nullptr);

  for (int i = 0; i < count; ++i) {
    rs::Collider* collider = caught[i].Get();
    if (!collider || collider->IsDestroyed() || !collider->gameObject()) continue;
    rs::GameObject* object = collider->gameObject();
    auto* target = object->GetComponent<IAffectedByBullet>();
    if (!target) continue;
    // A zero radius still catches what touches the centre: full strength, no division by 0.
    const float ratio =
        explosionRadius > 0.0f
            ? rs::math::Distance(contactPoint, object->transform()->position()) / explosionRadius
            : 0.0f;
    // Distance runs to the object's origin, not to the nearest point of its collider: at radius 4,
    // an origin 3 away gives 0.75, and a large object whose edge is caught can give more than 1.
    // The default curve is 1 at both ends, which means no falloff until a template sets one.
    const float factor = damageCurve.Evaluate(ratio);
    target->BulletCollided(factor * hitDamage, isCritical);
    target->Explode(explosionForce, contactPoint, explosionRadius);
  }

  PlayPooledEffect(explodeEffect, transform()->position(), rs::math::kIdentity);
  if (shouldShakeCamera)
    CameraController::Instance()->ShakeCurrentCamera(shakeTime, shakeAmplitude);
}

void Bullet::DestroyBullet(float delay) {
  if (delay > 0.0f) {
    rs::Tweens::DelayedCall(delay, [this] { FinishDestroy(); }).SetId(this);
  } else {
    FinishDestroy();
  }
}

void Bullet::FinishDestroy() {
  // Stops physics from moving the body while it waits in the pool; Fire makes it dynamic again.
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
  rs::Pool::Despawn(gameObject());
}

void Bullet::OnDespawned() {
  // Pending blasts and hand-backs belong to this flight, not to the next one.
  rs::Tweens::Kill(this);
}

// The stored hitDamage and bulletRange are only starting values, since Fire overwrites both.
// Owner, shooter, critical flag and canCollide belong to a single shot and are not visited.
void Bullet::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rigidbody", rigidbody);
  v.Field("force", force);
  v.Field("hitEffectTemplate", hitEffectTemplate);
  v.Field("shouldExplode", shouldExplode);
  v.Field("trailEffect", trailEffect);
  v.Field("explosionRadius", explosionRadius);
  v.Field("explosionForce", explosionForce);
  v.Field("explosionLayerMask", explosionLayerMask);
  v.Field("explodeDelay", explodeDelay);
  v.Field("bulletDestroyDelay", bulletDestroyDelay);
  v.Field("preExplodeEffect", preExplodeEffect);
  v.Field("explodeEffect", explodeEffect);
  v.Field("damageCurve", damageCurve);
  v.Field("shouldShakeCamera", shouldShakeCamera);
  v.Field("shakeTime", shakeTime);
  v.Field("shakeAmplitude", shakeAmplitude);
  v.Field("hitDamage", hitDamage);
  v.Field("bulletRange", bulletRange);
}

}  // namespace roadsquad
