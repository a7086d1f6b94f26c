#pragma once
// Enemy: a character on the enemy side, placed by designers along the road. It sleeps (hidden
// and frozen) until the camera's view box reaches it, fights while its detection trigger sees
// crowd members (chasing the nearest living one to minDistanceToStop and shooting it), waits
// delayBeforeReturn after losing them, walks back to its post and patrols again. Dying drops
// its resources; it respawns by parachute at its post, only while awake when
// respawnOnlyIfVisible. An ambush enemy hides under the ground until the leader point enters
// its ambushChecker, then drops in by parachute.
//
// Everything happens in the physics step, and only while the enemy is switched on:
//
//   enemy->Enter();                  // the view box reached it (CameraBounds)
//   enemy->Activate(soldier);        // its trigger sees a crowd member: the fight starts
//   enemy->Deactivate(soldier);      // the last one gone: the return timer runs
//
// Patrol points are offsets from the post (their local positions); the first walk goes to
// point 1 and point 0 comes last in each round.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/enemies/resource_settings.h"
#include "game/level_objects/triggers/i_triggered_by_camera_bounds.h"
#include "game/units/base_character.h"
#include "game/upgrades/unit_replace_parameters.h"

namespace roadsquad {

class BasePlayer;
class CollisionChecker;
class EnemyActivator;

class Enemy : public BaseCharacter, public ITriggeredByCameraBounds {
  RS_COMPONENT(Enemy)

 public:
  static constexpr float RESOURCE_SPAWN_OFFSET = 0.2f;  // drops appear this high above it

  // --- Designer-set fields ---
  float speedCoefficient = 0;  // metres walked per physics step
  float minDistanceToStop = 5;
  float delayBeforeReturn = 2;
  float spawnOffset = 0.2f;                   // arrival tolerance at the post and patrol points
  rs::Ref<EffectHandler> notificationEffect;  // played when the enemy enters a fight; optional
  std::vector<rs::Ref<rs::Transform>> patrolPoints;
  float patrolDelay = 0;
  rs::Ref<EnemyActivator> enemyActivator;
  bool respawnOnlyIfVisible = false;
  bool isAmbush = false;
  rs::Ref<CollisionChecker> ambushChecker;
  std::vector<ResourceSettings> resources;
  float dropUpForce = 0;
  float dropSideForce = 0;

  void VisitFields(rs::FieldVisitor& v) override;

  // --- Camera bounds ---
  // The view box may meet several colliders of one enemy (its body, its zone, its detection
  // trigger): the enemy wakes with the first and sleeps when the last has left.
  void Enter() override;
  void Exit() override;

  // --- Operations ---
  virtual bool IsTimerStarted() const { return isTimerStarted; }
  // Switched on: shown, its trigger working, its step running. Off: hidden and frozen.
  virtual void SetEnemyEnabled(bool isOn);
  // One step of fixed length speedCoefficient toward `targetPosition`, turning that way.
  virtual void Move(rs::Vector3 targetPosition);
  // In a fight: chase the nearest crowd member up to minDistanceToStop.
  virtual void CheckMovement();
  // The patrol walk and the pauses at its points.
  virtual void CheckPatrol();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Initialize() override;
  void Kill() override;
  void Respawn() override;
  // A crowd member is in range and in sight: the first one starts the fight.
  void Activate(BaseUnit* characterToAtack) override;
  // A crowd member left or went out of sight: the last one ends the fight.
  void Deactivate(BaseUnit* characterToAtack) override;
  void OnParachuteLand() override;
  void OnDeadBodyHide() override;

  // --- Target ---
  // The nearest living crowd member (first on ties), looked up once per frame. Without a crowd
  // controller in the scene, the nearest living member among those the trigger lists.
  BasePlayer* Player();
  void SetPlayer(BasePlayer* value);
  // The target's position, or zero when there is none.
  rs::Vector3 PlayerPosition();

  // --- State ---
  const std::vector<rs::Ref<BaseUnit>>& CharactersToAtack() const { return charactersToAtack; }
  bool IsEnemyEnabled() const { return isEnemyEnabled; }
  bool IsReturning() const { return isReturning; }
  bool CanPatrol() const { return canPatrol; }
  bool CanMove() const { return canMove; }
  bool CanRespawnPending() const { return canRespawn_; }
  bool IsInsideCameraBounds() const { return cameraBoundsContacts > 0; }
  rs::Vector3 SpawnPosition() const { return spawnPosition; }
  rs::Vector3 TargetPosition() const { return targetPosition; }
  int PatrolPositionIndex() const { return patrolPositionIndex; }
  float PatrolPauseTime() const { return patrolPauseTime; }

  // The placement settings an editor tool hands to the enemy that replaces this one.
  UnitReplaceParameters GetUnitReplaceParameters() const;
  void SetUnitReplaceParameters(const UnitReplaceParameters& parameters);

 protected:
  // Leaves the fight without touching the animator (the crowd has nobody left alive).
  void LeaveFightDirectly() { isInFight = false; }
  // No target: the whole crowd is dead, which ends the fight at once. Without a crowd
  // controller nothing is known about the crowd and the trigger alone rules the fight.
  void OnNoTarget();
  void DropResources();
  // The last listed crowd member is gone: out of the fight, the return timer runs.
  void EndFight();
  // The leader point entered the ambush trigger.
  void AmbushChecker_OnTriggerEnterEvent(rs::Collider* other);
  // The character respawn placed at the post.
  void RespawnAtPost();
  // Whether the unit is in charactersToAtack.
  bool IsListedToAttack(const BaseUnit* unit);
  // The enemy's visible parts (the model) and its detection trigger.
  void ShowParts(bool isOn);

  bool isTimerStarted = false;
  bool isReturning = false;
  bool canPatrol = true;
  bool canMove = true;
  rs::Vector3 spawnPosition{0.0f};
  int patrolPositionIndex = 0;
  rs::Vector3 targetPosition{0.0f};
  float patrolPauseTime = 0;
  std::vector<rs::Ref<BaseUnit>> charactersToAtack;
  // A respawn is owed and waits for the camera bounds or the ambush trigger (BaseUnit already
  // has a CanRespawn switch of its own, hence the underscore).
  bool canRespawn_ = false;
  size_t listedSearchStart = 0;  // where IsListedToAttack looks first
  rs::Ref<BasePlayer> player;
  uint64_t playerFrame = UINT64_MAX;  // the frame the cached player was looked up in
  bool isEnemyEnabled = false;

 private:
  // How many of the enemy's colliders the view box holds. Kept from before the first frame, so
  // that a box that got there first is not forgotten by the start-up's switching off.
  int cameraBoundsContacts = 0;
  bool hasStarted = false;
  bool isBodyHidden = false;  // the dead body sank: switching on must not show it again
  rs::Ref<CollisionChecker> subscribedChecker;
};

}  // namespace roadsquad
