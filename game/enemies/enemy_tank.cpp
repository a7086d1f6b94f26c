/*
 * Adds turret aiming, a muzzle flash, track marks and a wreck to the common enemy, with the base
 * method run first in each override that extends one. The wreck collider goes off in Initialize,
 * on in Kill and off again in Respawn. Track marks stop at Respawn and resume only at
 * OnParachuteLand.
 */
#include "game/enemies/enemy_tank.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "game/units/base_player.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

int EnemyTank::ExplodeHash() {
  static const int hash = rs::Animator::StringToHash(EXPLODE_KEY);
  return hash;
}

void EnemyTank::VisitFields(rs::FieldVisitor& v) {
  Enemy::VisitFields(v);
  v.Field("shotEffect", shotEffect);
  v.Field("trails", trails);
  v.Field("deathCollider", deathCollider);
}

void EnemyTank::Initialize() {
  Enemy::Initialize();
  bodyRotationAngle = BODY_ROTATION_ANGLE;
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(false);
}

void EnemyTank::FixedUpdate() {
  Enemy::FixedUpdate();
  if (!isEnemyEnabled || !isAlive) return;
  if (!IsInFight()) {
    SetBodyRotation(transform()->forward(), false);
    return;
  }
  if (!Player()) return;
  rs::Vector3 toTarget = PlayerPosition() - Position();
  // Dropping the height keeps the turret level: a target at (3, 2, 4) from the tank gives the
  // direction (3, 0, 4). One straight above gives no direction, and the turret keeps its last one.
  toTarget.y = 0;
  if (rs::math::SqrMagnitude(toTarget) > 1e-10f) SetBodyRotation(toTarget, false);
}

void EnemyTank::Fire(rs::Vector3 nextRotation) {
  Enemy::Fire(nextRotation);
  if (EffectHandler* effect = shotEffect.Get()) effect->PlayEffectWithoutDestroy();
}

void EnemyTank::Kill() {
  // A second Kill on a dead tank must not set off the explosion animation again.
  if (!isAlive) return;
  Enemy::Kill();
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(true);
  if (rs::Animator* animator = UnitAnimator()) {
    animator->SetEnabled(true);
    animator->SetTrigger(ExplodeHash());
  }
}

void EnemyTank::Respawn() {
  Enemy::Respawn();
  // The tank comes down by parachute, and the drop must not draw tracks through the air.
  for (const auto& trail : trails)
    if (rs::TrailRenderer* marks = trail.Get()) marks->SetEmitting(false);
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(false);
}

void EnemyTank::OnParachuteLand() {
  Enemy::OnParachuteLand();
  for (const auto& trail : trails) {
    if (rs::TrailRenderer* marks = trail.Get()) {
      // Old marks are wiped before emission resumes, so the new track starts at the landing point.
      marks->Clear();
      marks->SetEmitting(true);
    }
  }
}

}  // namespace roadsquad
