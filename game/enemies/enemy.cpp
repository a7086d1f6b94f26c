#include "game/enemies/enemy.h"

#include <algorithm>

#include "game/units/enemy_activator.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void Enemy::VisitFields(rs::FieldVisitor& v) {
  BaseCharacter::VisitFields(v);
  v.Field("notificationEffect", notificationEffect);
  v.Field("enemyActivator", enemyActivator);
}

void Enemy::Initialize() {
  BaseCharacter::Initialize();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->Initialize(this);
}

void Enemy::Kill() {
  BaseCharacter::Kill();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->KillPlayer();
}

void Enemy::OnParachuteLand() {
  BaseCharacter::OnParachuteLand();
  if (EnemyActivator* activator = enemyActivator.Get()) activator->RespawnPlayer();
}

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
  const bool listed =
      std::any_of(charactersToAtack.begin(), charactersToAtack.end(),
                  [characterToAtack](const rs::Ref<BaseUnit>& e) { return e == characterToAtack; });
  if (!listed) charactersToAtack.emplace_back(characterToAtack);
}

void Enemy::Deactivate(BaseUnit* characterToAtack) {
  if (charactersToAtack.empty()) return;
  // Crowd members destroyed while listed go too; a null unit only does this tidying.
  std::erase_if(charactersToAtack, [characterToAtack](const rs::Ref<BaseUnit>& e) {
    return !e || (characterToAtack && e == characterToAtack);
  });
  if (!charactersToAtack.empty()) return;
  currentFireDelay = 0;
  canPatrol = false;
  isTimerStarted = true;
  isReturning = false;
  SetIsInFight(false);
  SetMovementAnimation(0);
  if (useFirstShotDelay) randomizedFireDelay = firstShotDelay;
}

}  // namespace roadsquad
