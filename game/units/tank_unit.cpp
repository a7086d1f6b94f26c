/*
 * Adds the tank's wreck collider, track marks, shot effect and explosion to the follower's life
 * cycle. Apart from SetRotation, the overrides run the FollowerPlayer version first and then add
 * their part. Track marks stop at Respawn and start again in OnParachuteLand.
 */
#include "game/units/tank_unit.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

int TankUnit::ExplodeHash() {
  // Hashed on the first call and reused by later ones.
  static const int hash = rs::Animator::StringToHash(EXPLODE_KEY);
  return hash;
}

void TankUnit::VisitFields(rs::FieldVisitor& v) {
  FollowerPlayer::VisitFields(v);
  v.Field("shotEffect", shotEffect);
  v.Field("trails", trails);
  v.Field("deathCollider", deathCollider);
}

void TankUnit::Initialize() {
  FollowerPlayer::Initialize();
  // Set after the base Initialize so that the tank's angle is the one left standing.
  bodyRotationAngle = BODY_ROTATION_ANGLE;
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(false);
}

void TankUnit::Kill() {
  FollowerPlayer::Kill();
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(true);
  if (rs::Animator* animator = UnitAnimator()) {
    // Enabled before the trigger is set, in case the animator was switched off.
    animator->SetEnabled(true);
    animator->SetTrigger(ExplodeHash());
  }
}

void TankUnit::Respawn() {
  FollowerPlayer::Respawn();
  for (const auto& trail : trails)
    if (rs::TrailRenderer* marks = trail.Get()) marks->SetEmitting(false);
  if (rs::Collider* wreck = deathCollider.Get()) wreck->SetEnabled(false);
}

void TankUnit::Fire(rs::Vector3 nextRotation) {
  FollowerPlayer::Fire(nextRotation);
  if (EffectHandler* effect = shotEffect.Get()) effect->PlayEffectWithoutDestroy();
}

void TankUnit::SetRotation(rs::Vector3 direction, bool isInstance) {
  // Skips the friendly reversal: the hull faces where it drives, the turret does the aiming.
  BaseCharacter::SetRotation(direction, isInstance);
}

void TankUnit::OnParachuteLand() {
  FollowerPlayer::OnParachuteLand();
  for (const auto& trail : trails) {
    if (rs::TrailRenderer* marks = trail.Get()) {
      // Old points are dropped before emission resumes, so no mark joins the last drive to the
      // landing place.
      marks->Clear();
      marks->SetEmitting(true);
    }
  }
}

}  // namespace roadsquad
