#pragma once
// BossTank: the heavy boss. It stands still; its main turret shells the ground where the crowd
// is, in one of three patterns drawn by weight (a line from the tank toward the crowd, a line
// across the crowd, random points in a box around the tank), pounds fixed points around itself
// when the crowd comes closer than meleeAtackRange, and, when switched on, fires a special
// attack from its small turret (a fan of shots straight at the crowd, or a bomb dropped on it).
//
// Every shell shows a target marker where it will land and falls from bulletSpawnHeight above
// it bulletSpawnDelay seconds later, so a crowd that keeps moving can dodge it. The shell that
// leaves the muzzle is only the visible shot; the falling one carries the damage.
//
// Patterns follow one another on the boss timer: the shots of a pattern are delayed calls with
// the tank as tween id (so leaving the boss zone cancels them), and each shot restarts the
// timer with atacksDelay, so the next pattern starts atacksDelay after the last shot.
//
// On death the turret swings back to its rest direction and, after materialSwapDelay (real
// time), the body takes its wreck materials. The wreck stays where it stood.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/min_max_vector3.h"
#include "game/enemies/boss_attack_weight.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/material_to_swap.h"

namespace rs {
class Renderer;
class Transform;
}  // namespace rs

namespace roadsquad {

class BulletController;
class EffectHandler;

class BossTank : public BossUnit {
  RS_COMPONENT(BossTank)

 public:
  static constexpr int BOSS_ATTACKS_COUNT = 3;
  static constexpr const char* DEATH_KEY = "Death";
  static constexpr const char* TURRET_ATTACK_KEY = "TurretAttack";
  // Seconds a landing marker stays after its shell has been released above it.
  static constexpr float MARKER_LINGER = 1.0f;

  // A landing marker was put down (where the shell will land) / a falling shell was released
  // above it. The tests and the autopilot's trace listen.
  rs::Event<rs::Vector3> OnTargetMarked;
  rs::Event<rs::Vector3> OnShellDropped;

  rs::Ref<rs::Transform> turret;
  rs::Ref<EffectHandler> shootEffect;
  rs::AssetRef<rs::Template> targetEffect;
  rs::AssetRef<rs::Template> bullet;
  rs::Ref<rs::Transform> bulletPosition;
  rs::Ref<rs::Renderer> meshRenderer;
  std::vector<MaterialToSwap> materialsToSwap;
  float materialSwapDelay = 0.0f;
  float bulletDamage = 0.0f;
  float rotationSpeed = 0.0f;
  float bulletForce = 0.0f;
  float fireDelay = 0.0f;
  float bulletDestroyDelay = 0.0f;
  float bulletSpawnDelay = 0.0f;
  float bulletSpawnHeight = 0.0f;
  std::vector<rs::Vector3> meleeAtackPoints;
  float meleeAtackRange = 0.0f;
  int verticalAtacksCount = 0;
  int horizontalAtacksCount = 0;
  float atacksOffset = 0.0f;
  int rectangleAtacksCount = 0;
  MinMaxVector3 randomAtackBorders;
  bool canDrawGizmos = false;
  std::vector<BossAttackWeight> attackWeights;
  bool canUseForwardAtack = false;
  bool canUseBombAttack = false;
  rs::Ref<rs::Transform> specialTurret;
  float specialAtackDelay = 1.0f;
  rs::Ref<EffectHandler> specialAtackEffect;
  rs::AssetRef<rs::Template> bombTemplate;
  rs::Ref<rs::Transform> bombStartPosition;
  float specialDamage = 0.0f;
  rs::Ref<BulletController> bulletController;
  float bulletRange = 10.0f;

  using BossUnit::Initialize;
  void Initialize() override;
  void Kill() override;
  void Deactivate() override;
  void StartAttack() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

  // The melee pattern when the crowd is close, else a pattern drawn by weight.
  void RandomAttack();
  // r uniform in [0, summaryWeight]; the first entry whose running sum exceeds r, else
  // HorizontalAtack.
  BossAtackType GetAttackType() const;
  // GetAttackType with a given r (the draw itself, for tests and tools).
  BossAtackType AttackTypeFor(float r) const;
  void VerticalAttack();
  void HorizontalAttack();
  void RectangleAttack();
  void MeleeAttack();
  void ForwardAttack();
  void BombAttack();
  // Shoots the points of `positions` in order, fireDelay apart.
  void Attack();
  // One main-gun shot at `position`: marker, muzzle shell, and the falling shell later.
  void Fire(rs::Vector3 position);
  // Looks `node` along `direction` (identity for a near-zero one): at once, or one slerp step of
  // rotationSpeed x step length.
  void SetRotation(rs::Transform* node, rs::Vector3 direction, bool isInstance) const;

  float SummaryWeight() const { return summaryWeight; }
  const std::vector<rs::Vector3>& Positions() const { return positions; }
  rs::Vector3 NextShootRotation() const { return nextShootRotation; }
  bool CanRotateSmallTurret() const { return canRotateSmallTurret; }

 private:
  rs::Vector3 CrowdPosition() const;
  void RestartTimer();
  void DropFallingShell(rs::Vector3 position);
  void SwapToWreckMaterials();

  rs::Vector3 nextShootRotation{0, 0, 1};
  std::vector<rs::Vector3> positions;
  rs::Vector3 startTurretRotation{0, 0, 1};
  bool canRotateSmallTurret = false;
  float summaryWeight = 0.0f;
};

}  // namespace roadsquad
