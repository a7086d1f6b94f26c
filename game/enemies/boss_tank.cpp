/*
 * Runs the tank's attack cycle: RandomAttack picks a pattern, the pattern schedules its shots as
 * delayed calls, and the shots restart the boss timer, which calls RandomAttack again. Most aiming
 * goes through nextShootRotation: patterns only write it, and FixedUpdate swings the main turret
 * toward it. The small turret follows the crowd only while canRotateSmallTurret is set, during a
 * special attack's wind-up. Delayed attack calls carry the tank as tween id so they can be
 * cancelled together, and each tests its Ref before touching the tank. Initialize must run before
 * the first draw, since it sums the weights.
 */
#include "game/enemies/boss_tank.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/pool.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/units/base_character.h"
#include "game/units/player_controller.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"

namespace roadsquad {
namespace {

rs::Vector3 NormalizedOrForward(rs::Vector3 v) {
  // A zero vector cannot be normalised. It does occur: with no crowd, CrowdPosition returns the
  // tank's own position and the difference is zero.
  return rs::math::SqrMagnitude(v) < 1e-10f ? rs::math::kForward : rs::math::Normalized(v);
}

void PlayTrigger(rs::Animator* animator, const char* key) {
  if (animator) animator->SetTrigger(rs::Animator::StringToHash(key));
}

// A shell or bomb from the pool, launched from `at` along its own forward (or dropped).
Bullet* SpawnShell(const rs::AssetRef<rs::Template>& shell, rs::Vector3 at, rs::Quaternion rotation,
                   BaseUnit* shooter) {
  // An unset template or a failed spawn gives nullptr, so callers test the result before setting
  // damage or launching.
  if (!shell.IsSet()) return nullptr;
  Bullet* spawned = rs::Pool::SpawnAs<Bullet>(shell, at, rotation);
  if (!spawned) return nullptr;
  spawned->Initialize(shooter, false);
  spawned->SetOwner(shooter);
  return spawned;
}

void Launch(Bullet* shell, float speed) {
  if (rs::Rigidbody* body = shell->rigidbody.Get()) {
    // Must come before the velocity, because a kinematic body is not moved by one.
    body->SetIsKinematic(false);
    body->SetVelocity(shell->transform()->forward() * speed);
  }
}

}  // namespace

void BossTank::Initialize() {
  BossUnit::Initialize();
  // The rest direction is the hull's forward at this moment, not the turret's; Kill sends the
  // turret back to it.
  startTurretRotation = nextShootRotation = transform()->forward();
  const bool hasSpecial = canUseForwardAtack || canUseBombAttack;
  // The minimum keeps the loop inside a list shorter than the pattern count: with a special on, 4
  // entries are wanted, but a list of 2 sums just 2. The sum is taken once, so weights changed
  // later need another Initialize.
  const size_t counted =
      std::min(attackWeights.size(), static_cast<size_t>(BOSS_ATTACKS_COUNT + (hasSpecial ? 1 : 0)));
  summaryWeight = 0;
  for (size_t i = 0; i < counted; ++i) summaryWeight += attackWeights[i].weight;
}

rs::Vector3 BossTank::CrowdPosition() const {
  PlayerController* crowd = PlayerController::Current();
  // Without a crowd the distance measured in RandomAttack is 0, so any meleeAtackRange above 0
  // selects the melee pattern.
  return crowd ? crowd->Position() : Position();
}

void BossTank::SetRotation(rs::Transform* node, rs::Vector3 direction, bool isInstance) const {
  if (!node) return;
  const rs::Quaternion target = BaseCharacter::LookRotationOrIdentity(direction);
  if (isInstance) {
    node->SetRotation(target);
    return;
  }
  // Turns by a share of the remaining angle: rotationSpeed 4 with a 0.02 s step covers 8 percent
  // of it each step.
  node->SetRotation(
      rs::math::Slerp(node->rotation(), target, rotationSpeed * rs::Time::fixedDeltaTime()));
}

void BossTank::FixedUpdate() {
  BossUnit::FixedUpdate();
  // There is no isAlive test here, which lets the turret go on swinging to its rest direction
  // after Kill.
  SetRotation(turret.Get(), nextShootRotation, false);
  if (!canRotateSmallTurret) return;
  if (rs::Transform* small = specialTurret.Get()) {
    rs::Vector3 toCrowd = CrowdPosition() - small->position();
    // Dropping the height difference keeps the small turret level while it follows the crowd.
    toCrowd.y = 0;
    SetRotation(small, toCrowd, false);
  }
}

void BossTank::StartAttack() {
  RandomAttack();
}

void BossTank::RestartTimer() {
  timerService.StartTimer(atacksDelay, [this] { RandomAttack(); });
}

void BossTank::RandomAttack() {
  if (rs::math::Distance(CrowdPosition(), Position()) < meleeAtackRange) {
    MeleeAttack();
    return;
  }
  switch (GetAttackType()) {
    case BossAtackType::VerticalAtack:
      VerticalAttack();
      return;
    case BossAtackType::HorizontalAtack:
      HorizontalAttack();
      return;
    case BossAtackType::RectangleAtack:
      RectangleAttack();
      return;
    // The forward attack wins when both specials are on; the bomb is used only with
    // canUseForwardAtack off.
    case BossAtackType::SpecialAtack:
      // With neither special switched on the tank falls silent until its next activation.
      if (canUseForwardAtack)
        ForwardAttack();
      else if (canUseBombAttack)
        BombAttack();
      return;
  }
}

BossAtackType BossTank::GetAttackType() const {
  return AttackTypeFor(rs::Random::Range(0.0f, summaryWeight));
}

BossAtackType BossTank::AttackTypeFor(float r) const {
  float sum = 0;
  for (const BossAttackWeight& entry : attackWeights) {
    // With weights 50, 30 and 20, r = 60 passes the first entry (50) and stops at the second (80).
    // The entry's own type is returned, not its place in the list. An entry of weight 0 is never
    // drawn, as it cannot lift the sum above r. With just these three entries, r = 100 exceeds no
    // sum and ends in the fallback below.
    sum += entry.weight;
    if (sum > r) return entry.bossAtackType;
  }
  return BossAtackType::HorizontalAtack;
}

void BossTank::VerticalAttack() {
  // The direction is fixed when the pattern starts, so the line does not bend after a crowd that
  // moves. With atacksOffset 3 the shots land about 3, 6 and 9 units out when the crowd is level
  // with the tank.
  const rs::Vector3 d = NormalizedOrForward(CrowdPosition() - Position());
  nextShootRotation = d;
  rs::Ref<BossTank> self(this);
  // The count must be at least 1, since only a shot restarts the timer. With fireDelay 0.5 and
  // atacksDelay 3, three shots fall at 0.5, 1 and 1.5 s and the next pattern starts at 4.5 s.
  // atacksDelay has to be longer than fireDelay, or the timer runs out between two shots.
  for (int k = 0; k < verticalAtacksCount; ++k) {
    const float step = static_cast<float>(k + 1) * atacksOffset;
    rs::Tweens::DelayedCall(
        fireDelay * static_cast<float>(k + 1),
        [self, d, step] {
          BossTank* tank = self.Get();
          if (!tank) return;
          const rs::Vector3 at = tank->Position();
          // The height 0.1 is a world height here, while RectangleAttack adds 0.1 to the tank's
          // own height.
          tank->Fire({at.x + d.x * step, 0.1f, at.z + d.z * step});
          tank->RestartTimer();
        },
        false)
        .SetId(this);
  }
}

void BossTank::HorizontalAttack() {
  positions.clear();
  // Points lie evenly on both sides of the crowd along the world x axis, whichever way the tank
  // faces. A count of 5 gives e = 2 and offsets -2 to 2; a count of 4 gives e = 1 and so three
  // points.
  const int e = (horizontalAtacksCount - 1) / 2;
  const rs::Vector3 crowd = CrowdPosition();
  for (int i = -e; i <= e; ++i)
    positions.push_back(crowd + rs::Vector3{atacksOffset * static_cast<float>(i), 0, 0});
  Attack();
}

void BossTank::RectangleAttack() {
  positions.clear();
  const rs::Vector3 at = Position();
  // Each point draws x and z separately as offsets from the tank; the y values of the borders are
  // not used.
  for (int i = 0; i < rectangleAtacksCount; ++i)
    positions.push_back(
        {at.x + rs::Random::Range(randomAtackBorders.minValue.x, randomAtackBorders.maxValue.x),
         at.y + 0.1f,
         at.z + rs::Random::Range(randomAtackBorders.minValue.z, randomAtackBorders.maxValue.z)});
  Attack();
}

void BossTank::MeleeAttack() {
  positions.clear();
  const rs::Vector3 at = Position();
  // The offsets are added along world axes, so they do not turn with the tank, and they are shot
  // in list order.
  for (const rs::Vector3& offset : meleeAtackPoints) positions.push_back(at + offset);
  Attack();
}

void BossTank::Attack() {
  // Content must give every pattern a point; an empty one only waits for the next pattern.
  if (positions.empty()) {
    RestartTimer();
    return;
  }
  // The turret starts toward the first point at once and, after each shot, toward the next, which
  // gives it one fireDelay to swing round.
  nextShootRotation = NormalizedOrForward(positions[0] - Position());
  rs::Ref<BossTank> self(this);
  const std::vector<rs::Vector3> shots = positions;
  for (size_t k = 0; k < shots.size(); ++k) {
    // Target and next point are captured by value, so a later pattern may refill `positions` while
    // these calls are still waiting.
    const rs::Vector3 target = shots[k];
    const bool hasNext = k + 1 < shots.size();
    const rs::Vector3 next = hasNext ? shots[k + 1] : target;
    rs::Tweens::DelayedCall(
        fireDelay * static_cast<float>(k + 1),
        [self, target, hasNext, next] {
          BossTank* tank = self.Get();
          if (!tank) return;
          tank->Fire(target);
          if (hasNext) tank->nextShootRotation = NormalizedOrForward(next - tank->Position());
          tank->RestartTimer();
        },
        false)
        .SetId(this);
  }
}

void BossTank::Fire(rs::Vector3 position) {
  // The marker outlasts the shell's release: with bulletSpawnDelay 2 it is removed after 3 s, one
  // second after the shell appears above it.
  if (const rs::Template* marker = targetEffect.Get()) {
    if (rs::GameObject* placed = rs::Instantiate(*marker, position, rs::math::kIdentity))
      rs::Destroy(placed, bulletSpawnDelay + MARKER_LINGER);
  }
  OnTargetMarked(position);
  if (EffectHandler* flash = shootEffect.Get()) flash->PlayEffectWithoutDestroy();
  if (rs::Animator* animator = UnitAnimator()) animator->SetTrigger(AttackHash());
  if (rs::Transform* muzzle = bulletPosition.Get()) {
    if (Bullet* shot = SpawnShell(bullet, muzzle->position(), muzzle->rotation(), this)) {
      // The visible shot carries no damage of its own.
      shot->SetDamage(0);
      Launch(shot, bulletForce);
      shot->DestroyBullet(bulletDestroyDelay);
    }
  }
  rs::Ref<BossTank> self(this);
  rs::Tweens::DelayedCall(
      bulletSpawnDelay,
      [self, position] {
        if (BossTank* tank = self.Get()) tank->DropFallingShell(position);
      },
      false)
      .SetId(this);
}

void BossTank::DropFallingShell(rs::Vector3 position) {
  // Launch drives a shell along its own forward, so facing down sends it straight at the marker.
  // The up hint is kForward because kUp would be parallel to the view direction and leave the roll
  // undefined.
  const rs::Quaternion down = rs::math::LookRotation(-rs::math::kUp, rs::math::kForward);
  if (Bullet* shell =
          SpawnShell(bullet, position + rs::Vector3{0, bulletSpawnHeight, 0}, down, this)) {
    shell->SetDamage(bulletDamage);
    Launch(shell, bulletForce);
  }
  OnShellDropped(position);
}

void BossTank::ForwardAttack() {
  if (EffectHandler* windUp = specialAtackEffect.Get()) windUp->PlayEffectWithoutDestroy();
  canRotateSmallTurret = true;
  rs::Ref<BossTank> self(this);
  rs::Tweens::DelayedCall(
      specialAtackDelay,
      [self] {
        BossTank* tank = self.Get();
        if (!tank) return;
        tank->canRotateSmallTurret = false;
        PlayTrigger(tank->UnitAnimator(), TURRET_ATTACK_KEY);
        if (BulletController* muzzle = tank->bulletController.Get()) {
          const rs::Vector3 from = muzzle->transform()->position();
          // The crowd is read when the wind-up ends, so the fan goes to where it is now, not where
          // it was when the attack began.
          const rs::Vector3 crowd = tank->CrowdPosition();
          muzzle->Fire({crowd.x - from.x, tank->fireYRotation, crowd.z - from.z}, tank->bulletDamage,
                       tank, tank->bulletRange, false);
        }
        tank->RestartTimer();
      },
      false)
      .SetId(this);
}

void BossTank::BombAttack() {
  canRotateSmallTurret = true;
  if (EffectHandler* windUp = specialAtackEffect.Get()) windUp->PlayEffectWithoutDestroy();
  rs::Ref<BossTank> self(this);
  rs::Tweens::DelayedCall(
      specialAtackDelay,
      [self] {
        BossTank* tank = self.Get();
        if (!tank) return;
        // The small turret stops following at the moment of the shot.
        tank->canRotateSmallTurret = false;
        PlayTrigger(tank->UnitAnimator(), TURRET_ATTACK_KEY);
        if (rs::Transform* start = tank->bombStartPosition.Get())
          if (Bullet* bomb = SpawnShell(tank->bombTemplate, start->position(), start->rotation(), tank)) {
            Launch(bomb, tank->bulletForce);
            bomb->DestroyBullet(tank->bulletDestroyDelay);
          }
        rs::Tweens::DelayedCall(
            tank->bulletSpawnDelay,
            [self] {
              BossTank* later = self.Get();
              if (!later) return;
              // The crowd is read again when the bomb appears: with specialAtackDelay 1 and
              // bulletSpawnDelay 2, that is its position 3 s after the attack began.
              const rs::Vector3 above =
                  later->CrowdPosition() + rs::Vector3{0, later->bulletSpawnHeight, 0};
              // Unlike a falling shell, this bomb faces up and is not passed to Launch, so it gets
              // no starting velocity here.
              const rs::Quaternion up = rs::math::LookRotation(rs::math::kUp, rs::math::kForward);
              if (Bullet* bomb = SpawnShell(later->bombTemplate, above, up, later))
                bomb->SetDamage(later->specialDamage);
            },
            false)
            .SetId(tank);
        // Runs before the falling bomb appears, so atacksDelay counts from the small turret's
        // shot.
        tank->RestartTimer();
      },
      false)
      .SetId(this);
}

void BossTank::Deactivate() {
  BossUnit::Deactivate();
  // A cancelled wind-up never reaches the line that clears this flag, so it is cleared here too.
  canRotateSmallTurret = false;
}

void BossTank::Kill() {
  if (!isAlive) return;
  BossUnit::Kill();
  PlayTrigger(UnitAnimator(), DEATH_KEY);
  // This only sets the goal; FixedUpdate does the turning.
  nextShootRotation = startTurretRotation;
  if (!meshRenderer.Get() || materialsToSwap.empty()) return;
  rs::Ref<BossTank> self(this);
  rs::Tweens::DelayedCall(
      materialSwapDelay,
      [self] {
        if (BossTank* tank = self.Get()) tank->SwapToWreckMaterials();
      },
      true)
      .SetId(DeathTweenId());
}

void BossTank::SwapToWreckMaterials() {
  rs::Renderer* body = meshRenderer.Get();
  if (!body) return;
  std::vector<rs::MaterialPtr> materials;
  // Starting from the current list keeps the slots that no swap names.
  for (const auto& slot : body->sharedMaterials) materials.push_back(slot.Shared());
  for (const MaterialToSwap& swap : materialsToSwap) {
    if (swap.index < 0) continue;
    // An index past the end grows the list: index 3 on a body with 2 slots makes 4 and leaves slot
    // 2 empty unless another swap fills it. When two swaps name the same index, the later one
    // stays.
    if (static_cast<size_t>(swap.index) >= materials.size())
      materials.resize(static_cast<size_t>(swap.index) + 1);
    materials[static_cast<size_t>(swap.index)] = swap.material.Shared();
  }
  body->SetSharedMaterials(std::move(materials));
}

void BossTank::OnDestroy() {
  // Cancels the waiting shots and special attacks by the id they were given.
  rs::Tweens::Kill(this);
  BossUnit::OnDestroy();
}

void BossTank::VisitFields(rs::FieldVisitor& v) {
  // The names are the keys that data is matched by, so their spelling ("Atack") has to stay in
  // step with the content. Run-time state such as summaryWeight is left out, as Initialize works
  // it out again.
  BossUnit::VisitFields(v);
  v.Field("turret", turret);
  v.Field("shootEffect", shootEffect);
  v.Field("targetEffect", targetEffect);
  v.Field("bullet", bullet);
  v.Field("bulletPosition", bulletPosition);
  v.Field("meshRenderer", meshRenderer);
  v.Field("materialsToSwap", materialsToSwap);
  v.Field("materialSwapDelay", materialSwapDelay);
  v.Field("bulletDamage", bulletDamage);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("bulletForce", bulletForce);
  v.Field("fireDelay", fireDelay);
  v.Field("bulletDestroyDelay", bulletDestroyDelay);
  v.Field("bulletSpawnDelay", bulletSpawnDelay);
  v.Field("bulletSpawnHeight", bulletSpawnHeight);
  v.Field("meleeAtackPoints", meleeAtackPoints);
  v.Field("meleeAtackRange", meleeAtackRange);
  v.Field("verticalAtacksCount", verticalAtacksCount);
  v.Field("horizontalAtacksCount", horizontalAtacksCount);
  v.Field("atacksOffset", atacksOffset);
  v.Field("rectangleAtacksCount", rectangleAtacksCount);
  v.Field("randomAtackBorders", randomAtackBorders);
  v.Field("canDrawGizmos", canDrawGizmos);
  v.Field("attackWeights", attackWeights);
  v.Field("canUseForwardAtack", canUseForwardAtack);
  v.Field("canUseBombAttack", canUseBombAttack);
  v.Field("specialTurret", specialTurret);
  v.Field("specialAtackDelay", specialAtackDelay);
  v.Field("specialAtackEffect", specialAtackEffect);
  v.Field("bombTemplate", bombTemplate);
  v.Field("bombStartPosition", bombStartPosition);
  v.Field("specialDamage", specialDamage);
  v.Field("bulletController", bulletController);
  v.Field("bulletRange", bulletRange);
}

}  // namespace roadsquad
