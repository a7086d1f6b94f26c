#include "game/enemies/boss_unit.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"

namespace roadsquad {

int BossUnit::AttackHash() {
  static const int hash = rs::Animator::StringToHash(ATTACK_KEY);
  return hash;
}

BossUnit::BossUnit() {
  healthSettings.healthPoints = 100.0f;
  healthSettings.healDelay = 5.0f;
  healthSettings.healingTime = 10.0f;
  // A defeated boss stays defeated; the saved state says so too.
  healthSettings.canRespawn = false;
}

float BossUnit::HealthPercent() const {
  const float maximum = healthSettings.healthPoints;
  return maximum > 0 ? currentHealth / maximum : 0.0f;
}

void BossUnit::Initialize(int bossIndex, bool alive) {
  index = bossIndex;
  isInitialized = true;
  if (alive)
    Initialize();
  else
    FakeKill();
}

void BossUnit::Activate() {
  if (!isAlive) return;
  SetIsHealing(false);
  currentHealDelay = 0;
  isActive = true;
  SetIsInFight(true);
  timerService.StartTimer(firstAtackDelay, [this] { StartAttack(); });
  OnBossActivated(this, true);
}

void BossUnit::Deactivate() {
  isActive = false;
  SetIsInFight(false);
  timerService.StopTimer();
  // Pending shots of an attack pattern go with the fight.
  rs::Tweens::Kill(this);
  OnBossActivated(this, false);
}

void BossUnit::ResetHealth() {
  currentHealth = HealthPoints();
}

void BossUnit::Kill() {
  // A second death would report the boss twice (and pay its chest twice).
  if (!isAlive) return;
  Deactivate();
  if (rs::Collider* solid = collider.Get()) solid->SetEnabled(false);
  BaseUnit::Kill();
  OnKilled(index);
}

void BossUnit::FakeKill() {
  Deactivate();
  canShoot = false;
  if (rs::Collider* solid = collider.Get()) solid->SetEnabled(false);
  isAlive = false;
  isInFight = false;
  SetIsHealing(false);
  currentHealth = 0;
  OnKilled(index);
  gameObject()->SetActive(false);
}

void BossUnit::Start() {
  if (!isInitialized)
    rs::Log::Warning(gameObject()->name(),
                     ": a boss no level initialised (is it in the level's boss list?)");
}

void BossUnit::OnDestroy() {
  rs::Tweens::Kill(DeathTweenId());
  BaseUnit::OnDestroy();
}

void BossUnit::FixedUpdate() {
  if (!isInitialized) return;
  BaseUnit::FixedUpdate();
  if (isActive) timerService.Update();
}

void BossUnit::VisitFields(rs::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("firstAtackDelay", firstAtackDelay);
  v.Field("atacksDelay", atacksDelay);
  v.Field("fireYRotation", fireYRotation);
  // Older level files give the boss's hit points at the top level; it is the same value as
  // healthSettings.healthPoints, kept so those levels keep their bosses' strength.
  v.Field("healthPoints", healthSettings.healthPoints);
}

}  // namespace roadsquad
