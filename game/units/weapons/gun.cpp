/*
 * Switches a gun between held and thrown, and manages its muzzle flash. SetPhysicsEnabled is the
 * shared switch: Initialize turns it off, and DropWeapon turns it on before pushing the body. The
 * flash is made on first need: SpawnShotEffect goes through ActivateObject, which keeps a flash
 * still parented to the gun, so later shots reuse it until DeactivateObject gives it back.
 */
#include "game/units/weapons/gun.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/pool/pool.h"
#include "game/common/extensions.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void Gun::Initialize() {
  SetPhysicsEnabled(false);
  if (rs::Rigidbody* body = rigidbody.Get()) {
    body->SetVelocity(rs::math::kZero);
    body->SetAngularVelocity(rs::math::kZero);
  }
  // These are local values, so the gun must already be parented to the hand; without a parent it
  // would jump to the world origin.
  transform()->SetLocalPositionAndRotation(rs::math::kZero, rs::math::kIdentity);
}

void Gun::SetPhysicsEnabled(bool isOn) {
  if (rs::Rigidbody* body = rigidbody.Get()) {
    body->SetIsKinematic(!isOn);
    body->SetUseGravity(isOn);
  }
  if (rs::Collider* shape = collider.Get()) shape->SetEnabled(isOn);
}

void Gun::DropWeapon() {
  // Forces do not move a kinematic body, so it has to become dynamic before the pushes below.
  SetPhysicsEnabled(true);
  rs::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  // A scatterAngle of 30 gives a turn between -15 and 15 degrees. The turned forward vector is
  // negated later, which centres the spread on straight back.
  const float angle = rs::Random::Range(-scatterAngle / 2.0f, scatterAngle / 2.0f);
  const rs::Vector3 direction = Extensions::RotatePointByYAxis(
      rs::math::Normalized(transform()->forward()), angle * rs::math::kDeg2Rad);
  body->AddForce(-direction * dropForce, rs::ForceMode::Force);
  body->AddForce(rs::math::kUp * dropUpForce, rs::ForceMode::Force);
  body->AddTorque(torgue, rs::ForceMode::Force);
}

void Gun::ActivateObject() {
  // A flash the pool took back (or that was moved off the gun) is no longer ours.
  if (EffectHandler* flash = createdShotEffect.Get();
      flash && flash->transform()->parent() != transform())
    createdShotEffect.Reset();
  if (createdShotEffect || !shotEffectTemplate.IsSet()) return;
  EffectHandler* flash = rs::Pool::SpawnAs<EffectHandler>(
      shotEffectTemplate, transform()->position(), transform()->rotation());
  if (!flash) return;
  // Parenting comes first because the offset and rotation set next are relative to the gun.
  flash->transform()->SetParent(transform(), false);
  flash->transform()->SetLocalPositionAndRotation(effectOffset, rs::math::Euler(eulerAngles));
  createdShotEffect = flash;
}

void Gun::SpawnShotEffect() {
  ActivateObject();
  if (EffectHandler* flash = createdShotEffect.Get()) flash->PlayEffect(false, false);
}

void Gun::DeactivateObject() {
  if (EffectHandler* flash = createdShotEffect.Get()) rs::Pool::Despawn(flash->gameObject());
  createdShotEffect.Reset();
}

void Gun::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rigidbody", rigidbody);
  v.Field("collider", collider);
  v.Field("shotEffectTemplate", shotEffectTemplate);
  v.Field("effectOffset", effectOffset);
  v.Field("eulerAngles", eulerAngles);
  v.Field("scatterAngle", scatterAngle);
  v.Field("dropForce", dropForce);
  v.Field("dropUpForce", dropUpForce);
  v.Field("torgue", torgue);
}

}  // namespace roadsquad
