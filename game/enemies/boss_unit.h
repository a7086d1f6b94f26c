#pragma once
// BossUnit: a single strong enemy guarding part of a level (the rocket bomber, the boss tank).
// It does not walk and has no detection trigger: its fight is switched on when the leader point
// enters its BossZone (Activate) and off when it leaves (Deactivate). While active it attacks on
// a timer: the first attack firstAtackDelay seconds after activation, then one every
// atacksDelay seconds, each kind choosing its own attack in StartAttack.
//
// It is a unit like any other: it takes hits whenever it is alive (also outside its fight, and
// it heals back after healDelay out of fight), and dies below 0 health. The level numbers its
// bosses and hands each its saved life at start: a boss saved as dead is hidden at once
// (FakeKill) and still reports its death, so the level can open the way to the finish.
//
//   boss->Initialize(index, /*isAlive=*/true);
//   boss->Activate();            // OnBossActivated(boss, true); attacks start
//   boss->Deactivate();          // pending attacks are cancelled
//
// Bosses default to not respawning (healthSettings.canRespawn false): a boss that came back
// would contradict the saved state. Content may still turn it on. A boss no level initialised
// (one missing from the level's list) neither heals nor attacks: its health store is empty,
// and healing would clamp it to nothing. Its first frame logs a warning.

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "game/flow/timer_service.h"
#include "game/units/base_unit.h"

namespace roadsquad {

class BossUnit : public BaseUnit {
  RS_COMPONENT(BossUnit)

 public:
  static constexpr const char* ATTACK_KEY = "Attack";
  static int AttackHash();

  // A boss fight started (true) or ended (false).
  static inline rs::Event<BossUnit*, bool> OnBossActivated;
  // The boss died; carries its number in the level.
  rs::Event<int> OnKilled;

  float firstAtackDelay = 1.0f;
  float atacksDelay = 2.0f;
  // Vertical part of the aim directions (negative aims down at the crowd).
  float fireYRotation = -0.5f;

  BossUnit();

  int Index() const { return index; }
  bool IsActive() const { return isActive; }
  // Current health over the designer-set hit points; 0 while those are not above 0.
  float HealthPercent() const;
  const TimerService& AttackTimer() const { return timerService; }

  // The unit's own Activate/Deactivate(BaseUnit*) and Initialize() stay reachable.
  using BaseUnit::Activate;
  using BaseUnit::Deactivate;
  using BaseUnit::Initialize;

  // Starts the fight: nothing for a dead boss.
  virtual void Activate();
  virtual void Deactivate();
  // Alive: the unit initialisation; dead in the saved state: FakeKill.
  virtual void Initialize(int index, bool isAlive);
  virtual void ResetHealth();
  // A boss already defeated in the saved state: hidden from the start, death still reported.
  virtual void FakeKill();
  // One attack; each boss kind schedules its next one.
  virtual void StartAttack() {}

  void Kill() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void VisitFields(rs::FieldVisitor& v) override;

 protected:
  // The tween id of a boss's death (the body sinking, the wreck look). Leaving the fight kills
  // the tweens whose id is the boss (its pending shots); the death must play on regardless, or
  // a crowd that walks out of the zone right after the kill leaves the corpse on the road.
  const void* DeathTweenId() const { return &deathTweenId; }

  TimerService timerService;
  bool isActive = false;
  int index = 0;
  bool isInitialized = false;

 private:
  struct DeathKey {};
  DeathKey deathTweenId;
};

}  // namespace roadsquad
