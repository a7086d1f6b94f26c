#include "game/level_objects/resources/boss_chest.h"

#include "game/units/point_to_follow.h"

namespace roadsquad {

void BossChest::Initialize(int chestIndex, DateTime dropTime) {
  BaseChest::Initialize(chestIndex, dropTime);
  if (HasEverDropped()) FireOpen();
}

void BossChest::OnTriggerEnter(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  // The drop time is stamped when the items come out; until then a second touch must wait.
  if (isActive && !HasEverDropped() && !IsDropPending()) DropResources();
}

}  // namespace roadsquad
