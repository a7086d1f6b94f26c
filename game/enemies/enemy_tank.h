#pragma once
// EnemyTank: an enemy tank. Its turret (rotationTransform) looks along the hull out of a fight
// and at the target in one; it fires shells with a muzzle flash of its own, blows up into a
// wreck (deathCollider, on only while dead) and leaves track marks while it drives.

#include <vector>

#include "game/enemies/enemy.h"

namespace rs {
class TrailRenderer;
}

namespace roadsquad {

class EnemyTank : public Enemy {
  RS_COMPONENT(EnemyTank)

 public:
  // The turret model faces its aim directly.
  static constexpr float BODY_ROTATION_ANGLE = 0;
  static constexpr const char* EXPLODE_KEY = "Explode";
  static int ExplodeHash();

  rs::Ref<EffectHandler> shotEffect;
  std::vector<rs::Ref<rs::TrailRenderer>> trails;  // track marks
  rs::Ref<rs::Collider> deathCollider;             // the wreck

  void VisitFields(rs::FieldVisitor& v) override;

  void FixedUpdate() override;
  void Initialize() override;
  void Respawn() override;
  void Kill() override;
  void Fire(rs::Vector3 nextRotation) override;
  void OnParachuteLand() override;
};

}  // namespace roadsquad
