#pragma once
// EnemyKamikaze: a runner with a bomb. In a fight it runs at the nearest crowd member and,
// once within minDistanceToStop, blows itself up: every object with IAffectedByBullet whose
// collider lies on explosionLayerMask within explosionRadius takes the kamikaze's full Damage
// (at any distance inside the radius, never critical) and the blast's push — its own side
// too when it stands on those layers. It carries no gun (fire rate 0).

#include "engine/physics/layer_mask.h"
#include "game/enemies/enemy.h"
#include "game/units/i_damagable.h"

namespace roadsquad {

class EnemyKamikaze : public Enemy, public IDamagable {
  RS_COMPONENT(EnemyKamikaze)

 public:
  // The blast catches at most this many colliders.
  static constexpr int EXPLOSION_HIT_COLLIDERS_COUNT = 32;

  rs::AssetRef<rs::Template> blastEffect;  // created where it blew up
  float explosionRadius = 0;
  float explosionForce = 0;
  rs::LayerMask explosionLayerMask;
  float bodyForce = 0;  // upward push of the ragdoll
  bool shouldShakeCamera = true;
  float shakeTime = 0.1f;
  float shakeAmplitude = 1.5f;

  void VisitFields(rs::FieldVisitor& v) override;

  // The blast first, then the death.
  void Kill() override;
  // Runs at the nearest crowd member and explodes next to it.
  void CheckMovement() override;

  // IDamagable: what the blast carries.
  float Damage() const override { return BaseCharacter::Damage(); }
  bool IsCritical() const override { return false; }

 private:
  void Blast();

  bool isExploding = false;
};

}  // namespace roadsquad
