/*
 * Runs a drop in two stages: DropResources starts the animation and effect and schedules
 * SpawnResources, which creates the items, throws them and reports the drop. The throw direction
 * is worked out once and shared by every later drop. While the delay runs only the pending flag is
 * set; the drop time changes when the items come out, so subclasses have to look at both to know
 * whether a drop has begun.
 */
#include "game/level_objects/resources/base_chest.h"

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "game/common/haptics/haptics_manager.h"
#include "engine/tween/tween.h"
#include "game/common/extensions.h"
#include "game/level_objects/resources/chest_clock.h"
#include "game/level_objects/resources/resource.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

int BaseChest::OpenHashKey() {
  static const int hash = rs::Animator::StringToHash(OPEN);
  return hash;
}

void BaseChest::Awake() {
  ComputeThrowDirection();
}

void BaseChest::ComputeThrowDirection() {
  // Runs from Awake and again from DropResources, so a drop has its direction even if Awake has
  // not run yet. The first result stays: moving directionPoint or changing scatterAngle afterwards
  // has no effect.
  if (hasThrowDirection) return;
  hasThrowDirection = true;
  rs::Vector3 direction{0.0f};
  if (rs::Transform* point = directionPoint.Get())
    direction = rs::math::Normalized(point->position() - transform()->position());
  // Height is dropped so the throw stays level, which can leave the vector shorter than 1: (0.6,
  // 0.8, 0) becomes (0.6, 0, 0). SpawnResources normalizes it again to (1, 0, 0), otherwise a high
  // directionPoint would weaken the push.
  dropRotation = {direction.x, 0.0f, direction.z};
  // Items scatter to both sides of the main direction: a scatterAngle of 60 gives -30 to 30
  // degrees.
  halfScatterAngle = scatterAngle * 0.5f;
}

void BaseChest::Initialize(int chestIndex, DateTime dropTime) {
  index = chestIndex;
  lastDropTime = dropTime;
}

void BaseChest::FireOpen() {
  if (rs::Animator* animator = openAnimator.Get()) animator->SetTrigger(OpenHashKey());
}

void BaseChest::DropResources() {
  ComputeThrowDirection();
  FireOpen();
  if (EffectHandler* effect = dropEffect.Get()) effect->PlayEffect(false, false);
  // Set before the delay starts, because BossChest reads it to turn down a second touch while the
  // drop time is still unstamped.
  isDropPending = true;
  rs::Ref<BaseChest> self(this);
  rs::Tweens::DelayedCall(
      resourcesDropDelay,
      [self] {
        if (self) self->SpawnResources();
      },
      true)
      .SetId(this);
}

void BaseChest::SpawnResources() {
  // The dropped amounts are credited to the stored balances and the drop time saved in one
  // commit: a kill in between would otherwise credit the drop again after the restart (or
  // save the drop without its currency).
  rs::PreferenceTransaction drop;
  isDropPending = false;
  HapticsManager::Haptic(rs::HapticKind::LightImpact);
  // Forgets the items of the previous drop without destroying them; they stay in the level until
  // picked up.
  droppedResources.clear();
  rs::Transform* point = dropPoint ? dropPoint.Get() : transform();
  const rs::Vector3 spawnAt = point->position() + rs::math::kUp * RESOURCE_SPAWN_OFFSET;
  const rs::Vector3 mainDirection = rs::math::Normalized(dropRotation);
  // Items are numbered across all entries, so the stagger never overlaps when entries hold
  // different counts (with equal counts this is entry index x count + item index).
  int itemNumber = 0;
  for (size_t k = 0; k < resourcesToDrop.size(); ++k) {
    const ResourceToDrop& entry = resourcesToDrop[k];
    const rs::Template* original = entry.resourceToDrop.Get();
    if (!original) {
      if (entry.resourcesToDrop > 0)
        rs::Log::Warning(gameObject()->name(), ": drop entry ", k, " has no resource template");
      // A skipped entry still uses up its numbers: if the first entry asks for 3 items but has no
      // template, the next entry starts at 3, which is a delay of 0.03 s with a resourcePickDelay
      // of 0.01. A negative count adds nothing.
      itemNumber += std::max(entry.resourcesToDrop, 0);
      continue;
    }
    for (int i = 0; i < entry.resourcesToDrop; ++i, ++itemNumber) {
      const float angle = rs::Random::Range(-halfScatterAngle, halfScatterAngle);
      const rs::Vector3 direction =
          Extensions::RotatePointByYAxis(mainDirection, angle * rs::math::kDeg2Rad);
      Resource* item = rs::InstantiateAs<Resource>(*original, spawnAt, rs::math::kIdentity);
      if (!item) continue;
      if (rs::Rigidbody* body = item->Rigidbody()) {
        const float force = dropForce.RandomValue();
        body->AddForce({direction.x * force, dropUpForce, direction.z * force},
                       rs::ForceMode::Impulse);
      }
      item->Initialize(entry.resourceAmount);
      // Added on top of the magnet's own flyDelay: with 0.5 s there and a step of 0.01, item 3
      // starts flying after 0.53 s.
      item->IncreaseFlyDelay(resourcePickDelay * static_cast<float>(itemNumber));
      droppedResources.emplace_back(item);
    }
  }
  // Stamped before the event, so a listener that asks LastDropTime gets the same moment it is
  // handed.
  lastDropTime = ChestClock::Now();
  OnResourcesDropped(index, lastDropTime);
}

void BaseChest::OnDestroy() {
  // The delayed drop carries this chest as its id, so it is cancelled here.
  rs::Tweens::Kill(this);
}

void BaseChest::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("resourcesToDrop", resourcesToDrop);
  v.Field("dropPoint", dropPoint);
  v.Field("directionPoint", directionPoint);
  v.Field("scatterAngle", scatterAngle);
  v.Field("dropForce", dropForce);
  v.Field("dropUpForce", dropUpForce);
  v.Field("openAnimator", openAnimator);
  v.Field("resourcesDropDelay", resourcesDropDelay);
  v.Field("dropEffect", dropEffect);
  v.Field("resourcePickDelay", resourcePickDelay);
}

}  // namespace roadsquad
