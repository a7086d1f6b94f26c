#include "game/units/enemy_activator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/units/line_of_sight.h"
#include "game/units/unit_zone.h"

namespace roadsquad {

namespace {

// The crowd member behind a collider, when the collider is a friendly UnitZone.
BaseUnit* FriendBehind(rs::Collider* other) {
  UnitZone* zone = other ? other->GetComponent<UnitZone>() : nullptr;
  if (!zone || zone->GetUnitType() != UnitType::Friendly) return nullptr;
  return zone->GetBaseUnit();
}

}  // namespace

void EnemyActivator::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("raycastLayerMask", raycastLayerMask);
  v.Field("character", character);
}

void EnemyActivator::Initialize(Enemy* unit) {
  character = unit;
}

void EnemyActivator::OnTriggerEnter(rs::Collider* other) {
  BaseUnit* unit = FriendBehind(other);
  if (!unit) return;
  // One entry per unit lets the single erase in RemoveEnemy drop it completely.
  const bool listed = std::any_of(activeEnemies.begin(), activeEnemies.end(),
                                  [unit](const rs::Ref<BaseUnit>& entry) { return entry == unit; });
  if (!listed) activeEnemies.emplace_back(unit);
}

void EnemyActivator::OnTriggerExit(rs::Collider* other) {
  if (BaseUnit* unit = FriendBehind(other)) RemoveEnemy(unit);
}

void EnemyActivator::RemoveEnemy(BaseUnit* unit) {
  auto listed = std::find_if(activeEnemies.begin(), activeEnemies.end(),
                             [unit](const rs::Ref<BaseUnit>& entry) { return entry == unit; });
  // A unit that isn't listed ends here, so a repeated exit doesn't reach the enemy a second time.
  if (listed == activeEnemies.end()) return;
  // Erase before telling the enemy: Deactivate may change the list, which would leave this
  // iterator invalid.
  activeEnemies.erase(listed);
  if (Enemy* own = character.Get()) own->Deactivate(unit);
}

void EnemyActivator::Update() {
  if (!isAlive) return;
  Enemy* own = character.Get();
  if (!own) return;
  // A destroyed crowd member never reports its exit: drop it, and let the enemy drop it too.
  if (std::erase_if(activeEnemies, [](const rs::Ref<BaseUnit>& entry) { return !entry; }) > 0)
    own->Deactivate(nullptr);

  const rs::Vector3 eye = transform()->position();
  // Answering switches the enemy's fight on or off, never moves it: its position holds.
  const rs::Vector3 from = own->Position();
  // The enemy's answers may change the list (an enemy that hides empties it): walk a copy,
  // kept from frame to frame so the walk allocates nothing.
  walking.assign(activeEnemies.begin(), activeEnemies.end());
  for (const rs::Ref<BaseUnit>& entry : walking) {
    BaseUnit* unit = entry.Get();
    if (!unit) continue;
    if (unit->CanShoot() && LineOfSight::IsClear(eye, from, *unit, raycastLayerMask))
      own->Activate(unit);
    else
      own->Deactivate(unit);
  }
  walking.clear();
}

void EnemyActivator::OnDisable() {
  // The enemy gets no Deactivate call from here, and isAlive keeps its value.
  activeEnemies.clear();
}

void EnemyActivator::KillPlayer() {
  isAlive = false;
  Enemy* own = character.Get();
  if (!own) return;
  // Walks a copy for the same reason as Update: Deactivate may edit activeEnemies during the loop.
  const std::vector<rs::Ref<BaseUnit>> listed = activeEnemies;
  for (const rs::Ref<BaseUnit>& entry : listed)
    if (BaseUnit* unit = entry.Get()) own->Deactivate(unit);
}

void EnemyActivator::RespawnPlayer() {
  isAlive = true;
  Enemy* own = character.Get();
  if (!own) return;
  const std::vector<rs::Ref<BaseUnit>> listed = activeEnemies;
  for (const rs::Ref<BaseUnit>& entry : listed)
    if (BaseUnit* unit = entry.Get()) own->Activate(unit);
}

void EnemyActivator::Deactivate() {
  activeEnemies.clear();
}

}  // namespace roadsquad
