#pragma once
// Enemy: a character on the enemy side. For now it carries what its detection trigger drives:
// the list of crowd members it fights and the fight state that follows it. Walking, patrols,
// ambushes and drops come with the enemy kinds.

#include <vector>

#include "game/units/base_character.h"

namespace roadsquad {

class EnemyActivator;

class Enemy : public BaseCharacter {
  RS_COMPONENT(Enemy)

 public:
  rs::Ref<EffectHandler> notificationEffect;  // played when the enemy enters a fight; optional
  rs::Ref<EnemyActivator> enemyActivator;

  void VisitFields(rs::FieldVisitor& v) override;

  void Initialize() override;
  void Kill() override;
  void OnParachuteLand() override;
  // A crowd member is in range and in sight: the first one starts the fight.
  void Activate(BaseUnit* characterToAtack) override;
  // A crowd member left or went out of sight: the last one ends the fight.
  void Deactivate(BaseUnit* characterToAtack) override;

  const std::vector<rs::Ref<BaseUnit>>& CharactersToAtack() const { return charactersToAtack; }
  bool IsTimerStarted() const { return isTimerStarted; }

 protected:
  bool isTimerStarted = false;
  bool isReturning = false;
  bool canPatrol = true;
  std::vector<rs::Ref<BaseUnit>> charactersToAtack;
};

}  // namespace roadsquad
