#include "game/units/player_activator.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/units/base_player.h"
#include "game/units/line_of_sight.h"
#include "game/units/unit_zone.h"

namespace roadsquad {

namespace {

struct Candidate {
  float distance;
  BaseUnit* unit;
};

// Reused every frame by every activator (all on the game thread): no allocation per frame.
std::vector<Candidate>& CandidateScratch() {
  static std::vector<Candidate> scratch;
  return scratch;
}

// The enemy unit behind a collider, when the collider is an enemy's UnitZone.
BaseUnit* EnemyBehind(rs::Collider* other) {
  UnitZone* zone = other ? other->GetComponent<UnitZone>() : nullptr;
  if (!zone || zone->GetUnitType() != UnitType::Enemy) return nullptr;
  return zone->GetBaseUnit();
}

}  // namespace

void PlayerActivator::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("raycastLayerMask", raycastLayerMask);
  v.Field("character", character);
}

void PlayerActivator::Initialize(BasePlayer* unit) {
  character = unit;
}

void PlayerActivator::OnTriggerEnter(rs::Collider* other) {
  // Listed again when already listed: one enemy's zones may enter more than once.
  if (BaseUnit* unit = EnemyBehind(other)) activeEnemies.emplace_back(unit);
}

void PlayerActivator::OnTriggerExit(rs::Collider* other) {
  if (BaseUnit* unit = EnemyBehind(other)) RemoveEnemy(unit);
}

// With two zones of one enemy inside, the first exit leaves one entry and the enemy stays a
// candidate; the second exit removes it.
void PlayerActivator::RemoveEnemy(BaseUnit* unit) {
  auto listed = std::find_if(activeEnemies.begin(), activeEnemies.end(),
                             [unit](const rs::Ref<BaseUnit>& entry) { return entry == unit; });
  if (listed != activeEnemies.end()) activeEnemies.erase(listed);
  // Update returns early once the list is empty, so the last target has to be dropped here.
  if (activeEnemies.empty())
    if (BasePlayer* own = character.Get()) own->SetEnemy(nullptr);
}

void PlayerActivator::Update() {
  if (!isAlive || activeEnemies.empty()) return;
  BasePlayer* own = character.Get();
  if (!own) return;

  // The nearest enemy that can be fought and is in sight, the first in list order on ties.
  // Sight does not change the order, so the candidates are taken nearest first and rays are
  // cast only until one is clear: one ray a frame in open ground instead of one per enemy.
  // The same walk drops the destroyed enemies, which never report their exit (their zones are
  // gone with them), keeping the others in order: one look-up per entry.
  const rs::Vector3 eye = transform()->position();
  const rs::Vector3 from = own->Position();
  std::vector<Candidate>& candidates = CandidateScratch();
  candidates.clear();
  size_t kept = 0;
  for (size_t i = 0; i < activeEnemies.size(); ++i) {
    BaseUnit* candidate = activeEnemies[i].Get();
    if (!candidate) continue;
    if (kept != i) activeEnemies[kept] = activeEnemies[i];
    ++kept;
    if (!candidate->CanShoot()) continue;
    const float distance = rs::math::Distance(from, candidate->Position());
    if (distance < std::numeric_limits<float>::infinity())
      candidates.push_back({distance, candidate});
  }
  activeEnemies.resize(kept);
  if (candidates.empty()) {
    own->SetEnemy(nullptr);
    return;
  }
  // Mostly the nearest is in sight: look at it first, and order the rest only when it is not.
  auto closer = [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; };
  auto first = std::min_element(candidates.begin(), candidates.end(), closer);
  if (LineOfSight::IsClear(eye, *own, *first->unit, raycastLayerMask)) {
    own->SetEnemy(first->unit);
    return;
  }
  candidates.erase(first);
  std::stable_sort(candidates.begin(), candidates.end(), closer);
  BaseUnit* nearest = nullptr;
  for (const Candidate& candidate : candidates)
    if (LineOfSight::IsClear(eye, *own, *candidate.unit, raycastLayerMask)) {
      nearest = candidate.unit;
      break;
    }
  own->SetEnemy(nearest);
}

void PlayerActivator::OnDisable() {
  activeEnemies.clear();
  // The owner may be going away together with this trigger; one already marked destroyed is not
  // called.
  if (BasePlayer* own = character.Get(); own && !own->IsDestroyed()) own->SetEnemy(nullptr);
}

void PlayerActivator::KillPlayer() {
  // The list is kept and trigger events still update it, so targeting can resume from it after
  // RespawnPlayer.
  isAlive = false;
  if (BasePlayer* own = character.Get()) own->SetEnemy(nullptr);
}

void PlayerActivator::RespawnPlayer() {
  // Sets no target itself; the next Update picks one from the list.
  isAlive = true;
}

void PlayerActivator::Deactivate() {
  activeEnemies.clear();
}

}  // namespace roadsquad
