#pragma once
// EnemyActivator: an enemy's detection trigger. It lists the crowd members whose UnitZone is
// inside it (each once) and every frame switches its enemy into the fight for each one that
// can be fought and is in clear sight (Enemy::Activate), and out of it for the others
// (Enemy::Deactivate).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"

namespace roadsquad {

class BaseUnit;
class Enemy;

class EnemyActivator : public rs::Component {
  RS_COMPONENT(EnemyActivator)

 public:
  rs::LayerMask raycastLayerMask;  // layers that block the line of sight
  rs::Ref<Enemy> character;

  void VisitFields(rs::FieldVisitor& v) override;

  void Initialize(Enemy* unit);
  // Removes the unit when listed and switches the enemy out of the fight with it.
  void RemoveEnemy(BaseUnit* unit);
  // The enemy died or went into hiding: out of the fight with everyone listed.
  void KillPlayer();
  // Back in the fight with everyone listed; the next frame's sight check sorts them out.
  void RespawnPlayer();
  // Forgets every listed unit (the enemy is not told).
  void Deactivate();

  bool IsAlive() const { return isAlive; }
  const std::vector<rs::Ref<BaseUnit>>& ActiveEnemies() const { return activeEnemies; }

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  bool isAlive = true;
  std::vector<rs::Ref<BaseUnit>> activeEnemies;
  std::vector<rs::Ref<BaseUnit>> walking;  // the copy Update walks
};

}  // namespace roadsquad
