#include "game/enemies/boss_unit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void BossUnit::Initialize(int bossIndex, bool alive) {
  index = bossIndex;
  if (alive) {
    isAlive = true;
    ResetHealth();
  } else {
    FakeKill();
  }
}

void BossUnit::Activate() {
  if (!isAlive) return;
  isActive = true;
  timerService.StartTimer(firstAtackDelay, [this] { StartAttack(); });
  OnBossActivated(this, true);
}

void BossUnit::Deactivate() {
  isActive = false;
  timerService.StopTimer();
  rs::Tweens::Kill(this);
  OnBossActivated(this, false);
}

void BossUnit::ResetHealth() {
  currentHealth = healthPoints;
}

void BossUnit::MarkDead() {
  if (auto* collider = GetComponent<rs::Collider>()) collider->SetEnabled(false);
  isAlive = false;
  currentHealth = 0.0f;
}

void BossUnit::Kill() {
  Deactivate();
  MarkDead();
  OnKilled(index);
}

void BossUnit::FakeKill() {
  Deactivate();
  MarkDead();
  OnKilled(index);
  gameObject()->SetActive(false);
}

void BossUnit::FixedUpdate() {
  if (isActive) timerService.Update();
}

void BossUnit::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("firstAtackDelay", firstAtackDelay);
  v.Field("atacksDelay", atacksDelay);
  v.Field("fireYRotation", fireYRotation);
  v.Field("healthPoints", healthPoints);
}

}  // namespace roadsquad
