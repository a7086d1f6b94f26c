#pragma once
// PlayerActivator: a crowd member's detection trigger. It lists the enemy units whose UnitZone
// is inside it (a zone entering twice is listed twice) and every frame hands its unit the
// nearest one that can be fought and is in clear sight (no collider of raycastLayerMask on the
// line between them), or none.
//
// It sits on a trigger collider below its unit; its unit tells it when it dies (KillPlayer)
// and when it lands again after a respawn (RespawnPlayer).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"

namespace roadsquad {

class BasePlayer;
class BaseUnit;

class PlayerActivator : public rs::Component {
  RS_COMPONENT(PlayerActivator)

 public:
  rs::LayerMask raycastLayerMask;  // layers that block the line of sight
  rs::Ref<BasePlayer> character;

  void VisitFields(rs::FieldVisitor& v) override;

  void Initialize(BasePlayer* unit);
  // Removes one listing of the unit; with the list then empty the unit loses its target.
  void RemoveEnemy(BaseUnit* unit);
  // The unit died: no more targets until RespawnPlayer.
  void KillPlayer();
  void RespawnPlayer();
  // Forgets every listed enemy.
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
};

}  // namespace roadsquad
