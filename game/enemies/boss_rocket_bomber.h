#pragma once
// BossRocketBomber: the rocket-launcher boss. While alive it keeps turning toward the crowd
// (smoothly, rotationSpeed); each attack picks a random living crowd member, snaps round to
// face it and fires one rocket from its launcher's muzzle, aimed down by fireYRotation (the
// horizontal parts are not normalised first, so a far target is aimed flatter). With no living
// crowd member it stops attacking until it is activated again (zone re-entry or a revive).
//
// On death the launcher drops, the body falls as a ragdoll and, after deadBodyHideTime
// (unscaled), sinks into the ground over deadBodyFallTime; then the boss object is destroyed.
// Its rockets in flight end where they are once it is gone (a bullet without an owner ends).

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/enemies/boss_unit.h"

namespace roadsquad {

class BaseUnit;
class BulletController;
class EffectHandler;
class Gun;
class ObjectRagdoll;

class BossRocketBomber : public BossUnit {
  RS_COMPONENT(BossRocketBomber)

 public:
  // Height the sunk body ends at.
  static constexpr float SUNK_BODY_HEIGHT = -1.0f;

  rs::Ref<ObjectRagdoll> ragdoll;
  rs::Ref<Gun> weapon;
  float rotationSpeed = 0.0f;
  float deadBodyHideTime = 5.0f;
  float deathForce = 100.0f;
  float deadBodyFallTime = 2.0f;
  rs::Ref<BulletController> bulletController;  // the muzzle
  rs::Ref<EffectHandler> fireEffect;           // the launcher's blast, played on every shot
  float bulletDamage = 0.0f;

  // Looks along `direction` (identity for a near-zero one): at once, or one slerp step of
  // rotationSpeed x step length.
  virtual void SetRotation(rs::Vector3 direction, bool isInstance);

  // The aim toward `target` from `from`: (dx, fireYRotation, dz) normalised.
  static rs::Vector3 AimDirection(rs::Vector3 from, rs::Vector3 target, float fireYRotation);

  void StartAttack() override;
  void Kill() override;
  void FixedUpdate() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void HideDeadBody();
  void SetBodyRotation(rs::Quaternion rotation);
};

}  // namespace roadsquad
