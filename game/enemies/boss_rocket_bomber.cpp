/*
 * Turns a boss toward the crowd on every physics step while it lives and fires at one random
 * living member per attack. StartAttack re-arms the boss timer with itself, so a single call keeps
 * the attacks going while targets remain. Kill ends this and hands over to two tween steps under
 * DeathTweenId: a wait, then HideDeadBody, which sinks and destroys the object. Those callbacks
 * hold a Ref and test it, because the boss may be gone before they run.
 */
#include "game/enemies/boss_rocket_bomber.h"

#include <limits>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/units/base_character.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"

namespace roadsquad {

rs::Vector3 BossRocketBomber::AimDirection(rs::Vector3 from, rs::Vector3 target,
                                           float fireYRotation) {
  // Only the horizontal parts depend on distance; the heights of both points are ignored. With
  // fireYRotation -1, a target 2 away is aimed at along (2, -1), one 10 away along (10, -1),
  // before normalising. The check compares a squared length, so it catches vectors shorter than
  // 0.00001, which have no usable direction.
  const rs::Vector3 aim{target.x - from.x, fireYRotation, target.z - from.z};
  if (rs::math::SqrMagnitude(aim) < 1e-10f) return rs::math::kForward;
  return rs::math::Normalized(aim);
}

void BossRocketBomber::SetBodyRotation(rs::Quaternion rotation) {
  if (rs::Rigidbody* body = rigidbody.Get())
    body->SetRotation(rotation);
  else
    transform()->SetRotation(rotation);
}

void BossRocketBomber::SetRotation(rs::Vector3 direction, bool isInstance) {
  const rs::Quaternion target = BaseCharacter::LookRotationOrIdentity(direction);
  if (isInstance) {
    SetBodyRotation(target);
    return;
  }
  rs::Rigidbody* body = rigidbody.Get();
  const rs::Quaternion current = body ? body->rotation() : transform()->rotation();
  // The fraction applies to the angle still left, so the turn slows as it closes in. With
  // rotationSpeed 5 and a 0.02 s step it is 0.1: from 90 degrees off, the first step turns 9 and
  // the next 8.1.
  SetBodyRotation(rs::math::Slerp(current, target, rotationSpeed * rs::Time::fixedDeltaTime()));
}

void BossRocketBomber::FixedUpdate() {
  BossUnit::FixedUpdate();
  // A dead boss must not be turned any more, or this would work against the ragdoll.
  if (!isAlive) return;
  if (PlayerController* crowd = PlayerController::Current())
    SetRotation(crowd->Position() - Position(), false);
}

void BossRocketBomber::StartAttack() {
  PlayerController* crowd = PlayerController::Current();
  if (!crowd) return;
  const std::vector<FollowerPlayer*> alive = crowd->AliveFriendlyCharacters();
  // Nobody to shoot: the timer is not restarted until the next activation.
  if (alive.empty()) return;
  // Used directly as an index, so it relies on the integer Range leaving out its upper bound: 3
  // alive gives 0, 1 or 2.
  FollowerPlayer* target = alive[rs::Random::Range(0, static_cast<int>(alive.size()))];
  const rs::Vector3 from = Position();
  const rs::Vector3 at = target->Position();
  SetRotation({at.x - from.x, 0.0f, at.z - from.z}, true);

  const rs::Vector3 aim = AimDirection(from, at, fireYRotation);
  if (BulletController* muzzle = bulletController.Get()) {
    muzzle->transform()->SetRotation(rs::math::LookRotation(aim, rs::math::kUp));
    muzzle->Fire(aim, bulletDamage, this, std::numeric_limits<float>::max(), false);
  }
  if (rs::Animator* animator = UnitAnimator()) animator->SetTrigger(AttackHash());
  if (EffectHandler* blast = fireEffect.Get()) blast->PlayEffectWithoutDestroy();
  timerService.StartTimer(atacksDelay, [this] { StartAttack(); });
}

void BossRocketBomber::Kill() {
  // Tested before the base call, so a second Kill cannot drop the launcher or start the death
  // tween again.
  if (!isAlive) return;
  BossUnit::Kill();
  if (Gun* gun = weapon.Get()) {
    gun->transform()->SetParent(transform(), true);
    gun->DropWeapon();
  }
  // Lifts the locks on the body's movement and rotation so it can topple; the ragdoll is then
  // pushed backwards, against its facing.
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetConstraints(rs::RigidbodyConstraints::None);
  if (ObjectRagdoll* bones = ragdoll.Get()) {
    bones->EnableRagdoll();
    bones->AddForce(-transform()->forward() * deathForce);
  }
  rs::Ref<BossRocketBomber> self(this);
  rs::Tweens::DelayedCall(
      deadBodyHideTime,
      [self] {
        if (BossRocketBomber* boss = self.Get()) boss->HideDeadBody();
      },
      true)
      .SetId(DeathTweenId());
}

void BossRocketBomber::HideDeadBody() {
  // Launcher and ragdoll physics go off first, so they do not work against the tween that lowers
  // the body.
  if (Gun* gun = weapon.Get()) gun->SetPhysicsEnabled(false);
  if (ObjectRagdoll* bones = ragdoll.Get()) bones->DisableRagdoll();
  const rs::Vector3 at = transform()->position();
  rs::Ref<BossRocketBomber> self(this);
  // The end height is a world height, not a distance: a body lying at y 2 sinks 3 units to reach
  // -1.
  rs::Tweens::Move(transform(), {at.x, SUNK_BODY_HEIGHT, at.z}, deadBodyFallTime)
      .SetId(DeathTweenId())
      .OnComplete([self] {
        BossRocketBomber* boss = self.Get();
        if (!boss) return;
        if (rs::Collider* solid = boss->collider.Get()) solid->SetEnabled(true);
        rs::Destroy(boss->gameObject());
      });
}

void BossRocketBomber::VisitFields(rs::FieldVisitor& v) {
  BossUnit::VisitFields(v);
  v.Field("ragdoll", ragdoll);
  v.Field("weapon", weapon);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("deadBodyHideTime", deadBodyHideTime);
  v.Field("deathForce", deathForce);
  v.Field("deadBodyFallTime", deadBodyFallTime);
  v.Field("bulletController", bulletController);
  v.Field("fireEffect", fireEffect);
  v.Field("bulletDamage", bulletDamage);
}

}  // namespace roadsquad
