#pragma once
// Bullet: a physical shot from the object pool. BulletController launches it with one push of
// its rigid body; it flies under physics until it touches a collider or gets further than its
// range from the unit that fired it, and ends exactly once, by whichever comes first (contact
// arrives in the physics step, the range check runs every frame; canCollide keeps them apart).
//
// A plain bullet hits what it touched through IAffectedByBullet. An explosive one (rocket,
// shell) explodes instead, at the contact point or, at the end of its range, where it is: after
// explodeDelay (a warning effect meanwhile) every IAffectedByBullet whose collider lies within
// explosionRadius on explosionLayerMask takes damage scaled by damageCurve over distance /
// radius, then a push. The blast gathers colliders into one preallocated 20-slot buffer per
// bullet; colliders past the first 20 the physics query returns are left out. The bullet goes
// back to the pool at once (plain) or after explodeDelay + bulletDestroyDelay (explosive).
//
// Impact, warning and blast effects come from the pool too and go back by themselves: through
// their EffectHandler when they have one, else after LOOSE_EFFECT_LIFETIME seconds.

#include <array>
#include <limits>
#include <memory>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/spawn_listener.h"
#include "game/units/i_damagable.h"

namespace roadsquad {

class BaseUnit;
class EffectHandler;

class Bullet : public rs::Component, public IDamagable, public rs::SpawnListener {
  RS_COMPONENT(Bullet)

 public:
  static constexpr int EXPLODE_HIT_COLLIDERS_COUNT = 20;
  // How long an effect without an EffectHandler stays out before it goes back to the pool.
  static constexpr float LOOSE_EFFECT_LIFETIME = 3.0f;

  rs::Ref<rs::Rigidbody> rigidbody;
  float force = 0.0f;  // launch strength: leaves at force * physics step metres per second
  rs::AssetRef<rs::Template> hitEffectTemplate;  // EffectHandler template, optional
  bool shouldExplode = false;
  rs::Ref<EffectHandler> trailEffect;  // optional
  float explosionRadius = 0.0f;
  float explosionForce = 0.0f;
  rs::LayerMask explosionLayerMask;
  float explodeDelay = 0.0f;                    // seconds between the trigger and the blast
  float bulletDestroyDelay = 0.0f;              // extra lifetime after the blast
  rs::AssetRef<rs::Template> preExplodeEffect;  // made when a delayed blast is armed
  rs::AssetRef<rs::Template> explodeEffect;     // made at the blast
  rs::AnimationCurve damageCurve = rs::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  bool shouldShakeCamera = false;
  float shakeTime = 0.1f;
  float shakeAmplitude = 1.5f;
  float hitDamage = 0.0f;
  float bulletRange = std::numeric_limits<float>::max();
  rs::Ref<BaseUnit> owner;  // the unit whose distance limits the flight
  bool isCritical = false;
  // The blast buffer, made on first use by an explosive bullet and kept for every later shot.
  std::unique_ptr<std::array<rs::Collider*, EXPLODE_HIT_COLLIDERS_COUNT>> hitAfterExplodeColliders;
  bool canCollide = true;  // false once the bullet has ended

  BaseUnit* Shooter() const;

  // IDamagable.
  float Damage() const override { return hitDamage; }
  bool IsCritical() const override { return isCritical; }

  // Ready for a new shot: shooter and critical flag, body turned like the object, trail
  // cleared, not ended.
  void Initialize(BaseUnit* shooter, bool isCritical);
  // Launches along `direction` (unit length) with one push of force * mass.
  void Fire(rs::Vector3 direction, float damage, BaseUnit* character, float bulletRange);
  void SetDamage(float damage) { hitDamage = damage; }
  void SetOwner(BaseUnit* unit);
  // Back to the pool now, or after `delay` seconds of game time.
  void DestroyBullet(float delay);
  // Arms the blast at `contactPoint`: now, or after explodeDelay with the warning effect.
  void Explode(rs::Vector3 contactPoint);
  // The blast itself: damage and push to everything caught, blast effect, camera shake.
  void ExplosionDamage(rs::Vector3 contactPoint);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const rs::Collision& collision) override;
  void OnDespawned() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  // Ends the flight where the bullet is (out of range, or its owner is gone).
  void EndFlight();
  // How long an ended bullet stays before it goes back to the pool.
  float DestroyDelayAfterEnd() const;
  void FinishDestroy();

  rs::Ref<BaseUnit> shooter_;
};

}  // namespace roadsquad
