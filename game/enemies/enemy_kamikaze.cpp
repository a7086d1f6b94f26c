#include "game/enemies/enemy_kamikaze.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/common/haptics/haptics_manager.h"
#include "engine/pool/pool.h"
#include "game/camera/camera_controller.h"
#include "game/units/base_player.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/object_ragdoll.h"

namespace roadsquad {

namespace {

// A blast effect without an EffectHandler goes back to the pool after this long.
constexpr float kLooseBlastLifetime = 3.0f;

}  // namespace

void EnemyKamikaze::VisitFields(rs::FieldVisitor& v) {
  Enemy::VisitFields(v);
  v.Field("blastEffect", blastEffect);
  v.Field("explosionRadius", explosionRadius);
  v.Field("explosionForce", explosionForce);
  v.Field("explosionLayerMask", explosionLayerMask);
  v.Field("bodyForce", bodyForce);
  v.Field("shouldShakeCamera", shouldShakeCamera);
  v.Field("shakeTime", shakeTime);
  v.Field("shakeAmplitude", shakeAmplitude);
}

void EnemyKamikaze::CheckMovement() {
  if (!IsInFight() || !isAlive || !CanShoot()) return;
  BasePlayer* target = Player();
  if (!target) {
    OnNoTarget();
    return;
  }
  const rs::Vector3 at = target->Position();
  if (rs::math::Distance(Position(), at) > minDistanceToStop)
    Move(at);
  else
    Kill();
}

void EnemyKamikaze::Kill() {
  // A blast that catches another kamikaze sets it off, and its blast may catch this one
  // again: one explosion each.
  if (!isAlive || isExploding) return;
  isExploding = true;
  Blast();
  isExploding = false;
  if (!isAlive) return;
  Enemy::Kill();
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetConstraints(rs::RigidbodyConstraints::None);
  if (ObjectRagdoll* bones = ragdoll.Get()) bones->AddForce(rs::math::kUp * bodyForce);
}

void EnemyKamikaze::Blast() {
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  const rs::Vector3 center = Position();
  std::array<rs::Collider*, EXPLOSION_HIT_COLLIDERS_COUNT> buffer{};
  const int count =
      rs::Physics::OverlapSphereNonAlloc(center, explosionRadius, buffer.data(),
                                         EXPLOSION_HIT_COLLIDERS_COUNT, explosionLayerMask.value);
  // Hits kill units and switch objects off: walk checked handles.
  std::array<rs::Ref<rs::Collider>, EXPLOSION_HIT_COLLIDERS_COUNT> caught;
  for (int i = 0; i < count; ++i) caught[i] = buffer[i];
  const float damage = Damage();
  for (int i = 0; i < count; ++i) {
    rs::Collider* collider = caught[i].Get();
    if (!collider || collider->IsDestroyed() || !collider->gameObject()) continue;
    auto* target = collider->gameObject()->GetComponent<IAffectedByBullet>();
    // Its own body is in the blast too; hitting it would blow it up a second time.
    if (!target || target == static_cast<IAffectedByBullet*>(this)) continue;
    target->BulletCollided(damage, false);
    target->Explode(explosionForce, center, explosionRadius);
  }

  if (blastEffect.IsSet()) {
    if (rs::GameObject* effect = rs::Pool::Spawn(blastEffect, center, transform()->rotation())) {
      if (EffectHandler* handler = effect->GetComponent<EffectHandler>())
        handler->PlayEffect(true, true);
      else
        rs::Pool::Despawn(effect, kLooseBlastLifetime);
    }
  }
  if (shouldShakeCamera)
    if (CameraController* cameras = CameraController::InstanceIfExists())
      cameras->ShakeCurrentCamera(shakeTime, shakeAmplitude);
}

}  // namespace roadsquad
