#include "game/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "game/common/custom_debug.h"
#include "game/level_objects/resources/resource.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/units/base_player.h"
#include "game/units/enemy_activator.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/weapons/gun.h"

namespace roadsquad {

namespace {

// Below this length a direction counts as none.
constexpr float kDirectionEpsilon = 0.00001f;
// An ambush enemy waits this far below its post until it drops in.
constexpr float kAmbushHideDepth = 2.0f;

}  // namespace

void Enemy::VisitFields(rs::FieldVisitor& v) {
  BaseCharacter::VisitFields(v);
  v.Field("speedCoefficient", speedCoefficient);
  v.Field("minDistanceToStop", minDistanceToStop);
  v.Field("delayBeforeReturn", delayBeforeReturn);
  v.Field("spawnOffset", spawnOffset);
  v.Field("notificationEffect", notificationEffect);
  v.Field("patrolPoints", patrolPoints);
  v.Field("patrolDelay", patrolDelay);
  v.Field("enemyActivator", enemyActivator);
  v.Field("respawnOnlyIfVisible", respawnOnlyIfVisible);
  v.Field("isAmbush", isAmbush);
  v.Field("ambushChecker", ambushChecker);
  v.Field("resources", resources);
  v.Field("dropUpForce", dropUpForce);
  v.Field("dropSideForce", dropSideForce);
}

// --- Start-up ---

void Enemy::Start() {
  hasStarted = true;
  spawnPosition = Position();
  targetPosition = spawnPosition;
  canPatrol = !patrolPoints.empty();
  // Code that built the enemy may have set it up already; a second set-up would undo its
  // changes (health, parameters).
  if (!isInitialized) Initialize();
  // Asleep until the view box reaches it, unless the box got there before this first frame.
  SetEnemyEnabled(IsInsideCameraBounds());

  if (!isAmbush) return;
  if (rs::GameObject* shown = model.Get()) {
    rs::Transform* parts = shown->transform();
    parts->SetPosition(parts->position() - rs::Vector3{0, kAmbushHideDepth, 0});
  }
  canRespawn_ = true;
  canShoot = false;
  if (CollisionChecker* checker = ambushChecker.Get()) {
    checker->gameObject()->SetActive(true);
    checker->OnTriggerEnterEvent.Add(this, &Enemy::AmbushChecker_OnTriggerEnterEvent);
    subscribedChecker = checker;
  } else {
    CustomDebug::LogWarning(gameObject()->name(), ": an ambush enemy without an ambush trigger");
  }
  if (EnemyActivator* activator = enemyActivator.Get()) activator->KillPlayer();
  isTimerStarted = false;
}

void Enemy::OnDestroy() {
  if (CollisionChecker* checker = subscribedChecker.Get())
    checker->OnTriggerEnterEvent.RemoveAll(this);
  subscribedChecker.Reset();
  BaseCharacter::OnDestroy();
}

void Enemy::Initialize() {
  BaseCharacter::Initialize();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->Initialize(this);
}

// --- Switching on and off ---

// Before the first frame the contacts are only counted: the start-up applies them.
void Enemy::Enter() {
  ++cameraBoundsContacts;
  if (hasStarted && (cameraBoundsContacts == 1 || !isEnemyEnabled)) SetEnemyEnabled(true);
}

void Enemy::Exit() {
  if (cameraBoundsContacts > 0) --cameraBoundsContacts;
  if (hasStarted && cameraBoundsContacts == 0) SetEnemyEnabled(false);
}

void Enemy::ShowParts(bool isOn) {
  rs::GameObject* parts = model.Get();
  if (!parts)
    if (rs::Animator* animator = UnitAnimator()) parts = animator->gameObject();
  // Hiding the enemy's own object would take its collider out of the view box for good.
  if (parts && parts != gameObject() && !(isOn && isBodyHidden)) parts->SetActive(isOn);
  if (EnemyActivator* activator = enemyActivator.Get())
    if (activator->gameObject() != gameObject()) activator->gameObject()->SetActive(isOn);
}

void Enemy::SetEnemyEnabled(bool isOn) {
  isEnemyEnabled = isOn;
  ShowParts(isOn);
  if (!isOn && !charactersToAtack.empty()) {
    // Waking up later in a fight with nobody listed would send it after the crowd from
    // anywhere: the fight ends here and it walks back to its post once awake.
    charactersToAtack.clear();
    EndFight();
  }
  if (isOn && canRespawn_ && !isAmbush) Respawn();
  if (Gun* gun = weapon.Get()) {
    if (isOn)
      gun->ActivateObject();
    else
      gun->DeactivateObject();
  }
}

// --- Target ---

BasePlayer* Enemy::Player() {
  const uint64_t frame = rs::Time::frameCount();
  if (playerFrame != frame) {
    player.Reset();
    playerFrame = frame;
  }
  if (BasePlayer* cached = player.Get(); cached && cached->IsAlive()) return cached;
  player.Reset();

  const rs::Vector3 own = Position();
  if (PlayerController* crowd = PlayerController::Current()) {
    BasePlayer* nearest = crowd->NearestAliveCharacter(own);
    player = nearest;
    return nearest;
  }
  // No crowd controller (a test bench, a sandbox): the crowd is what the trigger sees.
  BasePlayer* nearest = nullptr;
  float nearestDistance = 0;
  for (const rs::Ref<BaseUnit>& entry : charactersToAtack) {
    auto* unit = dynamic_cast<BasePlayer*>(entry.Get());
    if (!unit || unit->IsDestroyed() || !unit->IsAlive()) continue;
    const float distance = rs::math::Distance(own, unit->Position());
    if (!nearest || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  }
  player = nearest;
  return nearest;
}

void Enemy::SetPlayer(BasePlayer* value) {
  player = value;
  playerFrame = rs::Time::frameCount();
}

rs::Vector3 Enemy::PlayerPosition() {
  BasePlayer* target = Player();
  return target ? target->Position() : rs::math::kZero;
}

// --- Fight ---

void Enemy::Activate(BaseUnit* characterToAtack) {
  BaseCharacter::Activate(characterToAtack);
  if (!characterToAtack) return;
  if (charactersToAtack.empty()) {
    isTimerStarted = false;
    isReturning = false;
    currentFireDelay = 0;
    canPatrol = false;
    SetIsInFight(true);
    if (EffectHandler* effect = notificationEffect.Get()) effect->PlayEffectWithoutDestroy();
  }
  if (!IsListedToAttack(characterToAtack)) charactersToAtack.emplace_back(characterToAtack);
}

bool Enemy::IsListedToAttack(const BaseUnit* unit) {
  // The trigger asks for every member in range every frame, in its own order, which is the
  // order they were listed in here: the search starts after the last one found, so in a
  // standing fight each answer is the first entry looked at. By handle, without looking each
  // entry up: a live unit and a handle name the same object exactly when their ids match.
  const rs::ObjectId wanted = unit->id();
  const size_t count = charactersToAtack.size();
  if (listedSearchStart >= count) listedSearchStart = 0;
  for (size_t n = 0, i = listedSearchStart; n < count; ++n, i = i + 1 == count ? 0 : i + 1)
    if (charactersToAtack[i].id() == wanted) {
      listedSearchStart = i + 1;
      return true;
    }
  return false;
}

void Enemy::Deactivate(BaseUnit* characterToAtack) {
  if (charactersToAtack.empty()) return;
  // Crowd members destroyed while listed go too; a null unit only does this tidying.
  std::erase_if(charactersToAtack, [characterToAtack](const rs::Ref<BaseUnit>& e) {
    return !e || (characterToAtack && e == characterToAtack);
  });
  if (!charactersToAtack.empty()) return;
  EndFight();
}

void Enemy::EndFight() {
  currentFireDelay = 0;
  canPatrol = false;
  isTimerStarted = true;
  isReturning = false;
  SetIsInFight(false);
  SetMovementAnimation(0);
  if (useFirstShotDelay) randomizedFireDelay = firstShotDelay;
}

// --- Step ---

void Enemy::FixedUpdate() {
  if (!isEnemyEnabled) return;
  const float step = rs::Time::fixedDeltaTime();
  BaseCharacter::FixedUpdate();  // healing and the respawn timer
  // A dead enemy lies still; one waiting in hiding for its ambush keeps still too.
  if (!isAlive || (isAmbush && canRespawn_)) return;

  CheckMovement();

  if (IsTimerStarted()) {
    currentFireDelay += step;
    if (currentFireDelay > delayBeforeReturn) {
      isTimerStarted = false;
      isReturning = true;
      currentFireDelay = 0;
    }
  }

  if (isReturning) {
    Move(targetPosition);
    if (rs::math::Distance(Position(), targetPosition) < spawnOffset) {
      isReturning = false;
      patrolPauseTime = 0;
      canMove = true;
      canPatrol = !patrolPoints.empty();
      SetMovementAnimation(0);
    }
  }

  CheckPatrol();

  // A unit still landing (or a bandit still talking) neither aims nor fires.
  if (!IsInFight() || !CanShoot()) return;
  BasePlayer* target = Player();
  if (!target) return;
  rs::Vector3 toTarget = target->Position() - Position();
  toTarget.y = 0;
  if (rs::math::SqrMagnitude(toTarget) > kDirectionEpsilon * kDirectionEpsilon)
    SetRotation(toTarget, false);
  if (currentFireDelay > randomizedFireDelay) {
    Attack(target);
    currentFireDelay = 0;
    randomizedFireDelay = GetRandomizedFireDelay();
  } else {
    currentFireDelay += step;
  }
}

void Enemy::CheckMovement() {
  if (!IsInFight() || !CanShoot()) return;
  BasePlayer* target = Player();
  if (!target) {
    OnNoTarget();
    return;
  }
  const rs::Vector3 at = target->Position();
  if (rs::math::Distance(Position(), at) > minDistanceToStop)
    Move(at);
  else
    SetMovementAnimation(0);
}

void Enemy::OnNoTarget() {
  if (PlayerController::Current()) LeaveFightDirectly();
}

void Enemy::Move(rs::Vector3 target) {
  const rs::Vector3 from = Position();
  const rs::Vector3 delta = target - from;
  const float length = rs::math::Magnitude(delta);
  const rs::Vector3 direction = length <= kDirectionEpsilon ? rs::math::kZero : delta / length;
  // A step never passes the target: a walker faster than twice the arrival tolerance would
  // otherwise jump back and forth over its post for ever.
  const float stepLength = std::min(speedCoefficient, length);
  const rs::Vector3 next = from + direction * stepLength;
  if (rs::Rigidbody* body = rigidbody.Get())
    body->MovePosition(next);
  else
    transform()->SetPosition(next);

  const rs::Vector3 flat{direction.x, 0, direction.z};
  if (rs::math::SqrMagnitude(flat) > kDirectionEpsilon * kDirectionEpsilon)
    SetRotation(flat, false);
  const rs::Vector3 now = Position();
  SetMovementAnimation(rs::math::Distance(now, lastPosition));
  lastPosition = now;
}

void Enemy::CheckPatrol() {
  if (!canPatrol || patrolPoints.empty()) return;
  if (canMove) Move(targetPosition);
  if (patrolPauseTime > patrolDelay) {
    patrolPositionIndex = (patrolPositionIndex + 1) % static_cast<int>(patrolPoints.size());
    rs::Transform* point = patrolPoints[patrolPositionIndex].Get();
    targetPosition = spawnPosition + (point ? point->localPosition() : rs::math::kZero);
    canMove = true;
    patrolPauseTime = 0;
  } else if (rs::math::Distance(Position(), targetPosition) < spawnOffset) {
    canMove = false;
    if (patrolPauseTime == 0) SetMovementAnimation(0);
    patrolPauseTime += rs::Time::fixedDeltaTime();
  } else {
    patrolPauseTime = 0;
  }
}

// --- Death and respawn ---

void Enemy::Kill() {
  // Dying twice would drop the resources twice.
  if (!isAlive) return;
  DropResources();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->KillPlayer();
  charactersToAtack.clear();
  canPatrol = false;
  isTimerStarted = false;
  isReturning = false;
  if (EffectHandler* effect = notificationEffect.Get()) effect->StopEffect();
  BaseCharacter::Kill();
}

void Enemy::DropResources() {
  const rs::Vector3 at = Position() + rs::Vector3{0, RESOURCE_SPAWN_OFFSET, 0};
  for (const ResourceSettings& entry : resources) {
    const int amount = entry.resourceAmount.RandomValue();
    const float roll = rs::Random::value();
    if (amount <= 0 || !(roll < entry.dropChance)) continue;
    const rs::Template* itemTemplate = entry.resource.Get();
    if (!itemTemplate) {
      CustomDebug::LogWarning(gameObject()->name(), ": a drop without a resource template");
      continue;
    }
    Resource* item = rs::InstantiateAs<Resource>(*itemTemplate, at, rs::math::kIdentity);
    if (!item) continue;
    rs::Rigidbody* body = item->Rigidbody();
    if (!body) body = item->GetComponent<rs::Rigidbody>();
    if (body) {
      const rs::Vector3 side = rs::Random::insideUnitSphere();
      body->AddForce({side.x * dropSideForce, dropUpForce, side.z * dropSideForce});
    }
    item->Initialize(amount);
  }
}

void Enemy::Respawn() {
  if ((respawnOnlyIfVisible && !isEnemyEnabled) || isAmbush) {
    // Owed: it drops in when the view box (or, for an ambush, the leader point) comes.
    canRespawn_ = true;
    return;
  }
  RespawnAtPost();
}

void Enemy::RespawnAtPost() {
  BaseCharacter::Respawn();
  SetPosition(spawnPosition);
  lastPosition = spawnPosition;
  canRespawn_ = false;
  isBodyHidden = false;
}

void Enemy::OnParachuteLand() {
  BaseCharacter::OnParachuteLand();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->RespawnPlayer();
  // Back at its post: the patrol goes on where it stopped.
  if (!IsInFight() && !isReturning && !isTimerStarted) {
    canPatrol = !patrolPoints.empty();
    canMove = true;
    patrolPauseTime = 0;
  }
}

void Enemy::OnDeadBodyHide() {
  BaseCharacter::OnDeadBodyHide();
  isBodyHidden = true;
  if (rs::Rigidbody* body = rigidbody.Get())
    body->SetRotation(startRotation);
  else
    transform()->SetRotation(startRotation);
}

// --- Ambush ---

void Enemy::AmbushChecker_OnTriggerEnterEvent(rs::Collider* other) {
  if (!canRespawn_ || !PointToFollow::FromCollider(other)) return;
  SetEnemyEnabled(true);
  RespawnAtPost();
}

// --- Replacement ---

UnitReplaceParameters Enemy::GetUnitReplaceParameters() const {
  return UnitReplaceParameters(patrolPoints, patrolDelay, respawnOnlyIfVisible, isAmbush,
                               ambushChecker, flyCurve);
}

void Enemy::SetUnitReplaceParameters(const UnitReplaceParameters& parameters) {
  patrolPoints = parameters.patrolPoints;
  patrolDelay = parameters.patrolDelay;
  respawnOnlyIfVisible = parameters.respawnOnlyIfVisible;
  isAmbush = parameters.isAmbush;
  ambushChecker = parameters.ambushChecker;
  flyCurve = parameters.flyCurve;
}

}  // namespace roadsquad
