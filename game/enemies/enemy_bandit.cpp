/*
 * Walks a bandit to its place and holds it there until the ambush ends in a fight or a payment.
 * Initialize stores the goal and the callback, FixedUpdate calls Move while canMove is set, and
 * Move clears canMove on arrival. ActivateFight opens the gate that CanShoot checks;
 * DeactivateFight shuts the detection trigger down and empties the target list.
 */
#include "game/enemies/enemy_bandit.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/animation/base_animation.h"
#include "game/units/enemy_activator.h"

namespace roadsquad {

int EnemyBandit::DialogueHash() {
  static const int hash = rs::Animator::StringToHash(DIALOGUE_KEY);
  return hash;
}

int EnemyBandit::BanditIdleHash() {
  static const int hash = rs::Animator::StringToHash(BANDIT_IDLE_KEY);
  return hash;
}

void EnemyBandit::VisitFields(rs::FieldVisitor& v) {
  Enemy::VisitFields(v);
  v.Field("dialogueBarAnimation", dialogueBarAnimation);
}

// The base start-up leaves an enemy switched off, so switching on has to come after it.
void EnemyBandit::Start() {
  Enemy::Start();
  SetEnemyEnabled(true);
}

void EnemyBandit::Initialize(rs::Transform* moveTransform, bool canShowBubble,
                             std::function<void(EnemyBandit*)> onCompleteIn) {
  if (canShowBubble) {
    if (BaseAnimation* bubble = dialogueBarAnimation.Get()) {
      bubble->gameObject()->SetActive(true);
      bubble->Show(false, nullptr);
    }
  }
  isFightActive = false;
  // Without a transform the goal is where the bandit already stands: the distance is 0, so the
  // next Move counts as an arrival.
  movePosition = moveTransform ? moveTransform->position() : Position();
  onComplete = std::move(onCompleteIn);
  canMove = true;
}

void EnemyBandit::FixedUpdate() {
  Enemy::FixedUpdate();
  if (!isEnemyEnabled || !isAlive) return;
  if (canMove) Move(movePosition);
}

void EnemyBandit::Move(rs::Vector3 target) {
  // With the default spawnOffset of 0.2, a bandit 0.5 away takes another step and one 0.1 away has
  // arrived.
  if (rs::math::Distance(Position(), target) > spawnOffset) {
    Enemy::Move(target);
    return;
  }
  // The callback may clear or replace itself: call a copy.
  if (auto arrived = onComplete) arrived(this);
  canMove = false;
  SetMovementAnimation(0);
}

void EnemyBandit::HideBubble() {
  BaseAnimation* bubble = dialogueBarAnimation.Get();
  if (!bubble || !bubble->gameObject()->activeSelf()) return;
  // The object may be gone when the hide finishes, so the callback keeps a checked handle instead
  // of a pointer.
  rs::Ref<rs::GameObject> shown(bubble->gameObject());
  bubble->Hide(false, [shown] {
    if (rs::GameObject* object = shown.Get()) object->SetActive(false);
  });
}

void EnemyBandit::ActivateFight() {
  HideBubble();
  isFightActive = true;
}

void EnemyBandit::DeactivateFight() {
  HideBubble();
  if (EnemyActivator* activator = enemyActivator.Get()) {
    activator->Deactivate();
    activator->SetEnabled(false);
  }
  charactersToAtack.clear();
  // A calmed bandit stands at ease instead of holding its fight pose.
  if (IsInFight()) SetIsInFight(false);
}

void EnemyBandit::SetBanditAnimation(bool isMain) {
  if (rs::Animator* animator = UnitAnimator())
    animator->SetTrigger(isMain ? DialogueHash() : BanditIdleHash());
}

}  // namespace roadsquad
