#pragma once
// BossUnit: a boss guarding part of a level. The level numbers its bosses and hands each its
// saved life at start: a boss saved as dead is removed at once (FakeKill) and still reports its
// death, so the level can open the way to the finish. A boss fight switches the boss on
// (Activate: its attack timer runs) and off (Deactivate); its death (Kill) is saved by the
// level manager through the level.
//
// The unit core (health settings, hits, healing) and the attacks of the boss kinds join from
// the unit and boss issues; this base keeps the health points, the timer and the events.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "game/flow/timer_service.h"

namespace roadsquad {

class BossUnit : public rs::Component {
  RS_COMPONENT(BossUnit)

 public:
  static constexpr const char* ATTACK_KEY = "Attack";

  // A boss fight started (true) or ended (false).
  static inline rs::Event<BossUnit*, bool> OnBossActivated;
  // The boss died; carries its number in the level.
  rs::Event<int> OnKilled;

  float firstAtackDelay = 1.0f;
  float atacksDelay = 2.0f;
  float fireYRotation = -0.5f;
  float healthPoints = 100.0f;

  int Index() const { return index; }
  bool IsAlive() const { return isAlive; }
  bool IsActive() const { return isActive; }
  float CurrentHealth() const { return currentHealth; }
  float HealthPercent() const { return healthPoints > 0 ? currentHealth / healthPoints : 0.0f; }

  virtual void Activate();
  virtual void Deactivate();
  virtual void Initialize(int index, bool isAlive);
  virtual void ResetHealth();
  // A boss already defeated in the saved state: gone from the start, death still reported.
  virtual void FakeKill();
  virtual void Kill();
  virtual void StartAttack() {}

  void VisitFields(rs::FieldVisitor& v) override;
  void FixedUpdate() override;

 protected:
  TimerService timerService;
  bool isActive = false;
  bool isAlive = true;
  float currentHealth = 100.0f;
  int index = 0;

 private:
  void MarkDead();
};

}  // namespace roadsquad
