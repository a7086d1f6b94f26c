#pragma once
// BossChest: a chest that drops once, when the leader point touches it after the level's main
// boss has been killed (the level activates every boss chest then). A chest that dropped
// before a restart starts opened and stays shut.

#include "engine/core/field_visitor.h"
#include "game/level_objects/resources/base_chest.h"

namespace roadsquad {

class BossChest : public BaseChest {
  RS_COMPONENT(BossChest)

 public:
  void Activate() { isActive = true; }
  bool IsActive() const { return isActive; }

  void Initialize(int index, DateTime dropTime) override;
  void OnTriggerEnter(rs::Collider* other) override;

 private:
  bool isActive = false;
};

}  // namespace roadsquad
