/*
 * Turns hits and pickups into pooled floating numbers. A hit arrives by broadcast, is traced to
 * its unit and goes through ShowThrottled, which either shows it or adds it to the unit's entry in
 * pendingDamage; Update later shows what has gathered there. Pickups take a separate path with no
 * throttling: one notification per currency stays listed until its callback reports that it is
 * done.
 */
#include "game/ui/hud/ui_notifications.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/pool/pool.h"
#include "game/ui/hud/collect_resource_notification.h"
#include "game/ui/hud/damage_notification_item.h"
#include "game/units/base_unit.h"
#include "game/units/character_data_behaviour.h"

namespace roadsquad {

// Visits the tunable values alone; the pending hits and the lists of live numbers are run-time
// state and stay out.
void UiNotifications::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("damageItemTemplate", damageItemTemplate);
  v.Field("critDamageItemTemplate", critDamageItemTemplate);
  v.Field("collectResourceTemplate", collectResourceTemplate);
  v.Field("damageNumberInterval", damageNumberInterval);
  v.Field("maxDamageNumbers", maxDamageNumbers);
}

void UiNotifications::Awake() {
  BaseUnit::OnDamageNotification.Add(this, &UiNotifications::BaseUnit_OnDamageNotification);
  subscribed = true;
}

// The event is static and outlives this component, so the handler must come off here; the flag
// skips that when Awake never ran.
void UiNotifications::OnDestroy() {
  if (subscribed)
    BaseUnit::OnDamageNotification.Remove(this, &UiNotifications::BaseUnit_OnDamageNotification);
  subscribed = false;
}

void UiNotifications::BaseUnit_OnDamageNotification(int damage, bool isCritical,
                                                    rs::Transform* spawnTransform) {
  // The hit point hangs below the unit that was hit.
  BaseUnit* unit = spawnTransform ? spawnTransform->GetComponentInParent<BaseUnit>() : nullptr;
  ShowThrottled(unit, spawnTransform, damage, isCritical);
}

// Counting also prunes the list, which is why this is not const.
int UiNotifications::LiveDamageNumbers() {
  // A number that went back to the pool is switched off; one destroyed with its canvas is gone.
  std::erase_if(liveDamageNumbers, [](const rs::Ref<rs::GameObject>& ref) {
    rs::GameObject* item = ref.Get();
    return !item || item->IsDestroyed() || !item->activeSelf();
  });
  return static_cast<int>(liveDamageNumbers.size());
}

// True means there was room, not that a number appeared: a unit without a canvas also gets true,
// so its damage is cleared instead of being retried every frame.
bool UiNotifications::ShowNow(BaseUnit* unit, rs::Transform* spawnTransform, int damage,
                              bool isCritical) {
  if (LiveDamageNumbers() >= maxDamageNumbers) return false;
  ShowDamageNotificationForUnit(unit, spawnTransform, damage, isCritical);
  return true;
}

// Keeps one entry per unit. With an interval of 0.3, a hit of 5 at 1.0 s shows at once; hits of 4
// and 3 at 1.1 and 1.2 s gather as 7, which Update shows from 1.3 s on if there is room.
void UiNotifications::ShowThrottled(BaseUnit* unit, rs::Transform* spawnTransform, int damage,
                                    bool isCritical) {
  if (!unit || unit->IsDestroyed() || !spawnTransform) return;
  const double now = rs::Time::time();
  auto entry = std::find_if(pendingDamage.begin(), pendingDamage.end(),
                            [unit](const PendingDamage& p) { return p.unit.Get() == unit; });
  if (entry == pendingDamage.end()) {
    if (ShowNow(unit, spawnTransform, damage, isCritical)) {
      pendingDamage.push_back({rs::Ref<BaseUnit>(unit), rs::Ref<rs::Transform>(spawnTransform),
                               now, 0, false});
      return;
    }
    // No room: it waits as the unit's first number.
    pendingDamage.push_back({rs::Ref<BaseUnit>(unit), rs::Ref<rs::Transform>(spawnTransform),
                             now - damageNumberInterval, damage, isCritical});
    return;
  }
  // The summed number appears at the latest hit's point.
  entry->spawnTransform = spawnTransform;
  // A critical shown here leaves the gathered damage and the interval's start untouched, so
  // earlier hits still get their own number.
  if (isCritical && ShowNow(unit, spawnTransform, damage, true)) return;
  entry->damage += damage;
  // One critical makes the whole sum critical: 4 waiting plus a critical 10 that found no room
  // becomes a critical 14.
  entry->isCritical = entry->isCritical || isCritical;
}

void UiNotifications::Update() {
  if (pendingDamage.empty()) return;
  const double now = rs::Time::time();
  std::erase_if(pendingDamage, [&](PendingDamage& entry) {
    BaseUnit* unit = entry.unit.Get();
    if (!unit || unit->IsDestroyed() || !entry.spawnTransform) return true;
    if (now - entry.lastShownTime < damageNumberInterval) return false;
    if (entry.damage <= 0) return true;  // quiet for a whole interval: forgotten
    // With no room the entry keeps its damage and its old time, so it tries again next frame while
    // further hits add to it.
    if (!ShowNow(unit, entry.spawnTransform.Get(), entry.damage, entry.isCritical)) return false;
    entry.lastShownTime = now;
    entry.damage = 0;
    entry.isCritical = false;
    return false;
  });
}

// Applies neither the interval nor the cap, which the callers above handle; a direct call still
// takes up a place in the count.
void UiNotifications::ShowDamageNotificationForUnit(BaseUnit* damagedUnit,
                                                    rs::Transform* spawnTransform, int damage,
                                                    bool isCritical) {
  if (!damagedUnit || damagedUnit->IsDestroyed() || !spawnTransform) return;
  CharacterDataBehaviour* data = damagedUnit->characterDataBehaviour.Get();
  if (!data || !data->HasCanvas()) return;
  rs::Transform* canvas = data->CanvasTransform();
  if (!canvas) return;
  const rs::Vector3 at = spawnTransform->position();
  auto* item = rs::Pool::SpawnAs<DamageNotificationItem>(
      isCritical ? critDamageItemTemplate : damageItemTemplate, at, rs::math::kIdentity);
  if (!item) return;
  liveDamageNumbers.emplace_back(item->gameObject());
  // Take the canvas's facing and scale, but stay on the hit point.
  item->transform()->SetParent(canvas, false);
  item->transform()->SetPosition(at);
  item->Initialize(damage);
}

void UiNotifications::ForgetDestroyed() {
  std::erase_if(collectResourceNotifications, [](const rs::Ref<CollectResourceNotification>& ref) {
    return !ref.Get() || ref.Get()->IsDestroyed();
  });
}

void UiNotifications::ShowCollectResourceNotification(rs::Transform* parent,
                                                      rs::Vector3 spawnPosition,
                                                      ResourceType resourceType, int amount) {
  // Must come first: the loop below uses each reference without a null check.
  ForgetDestroyed();
  for (const auto& ref : collectResourceNotifications) {
    CollectResourceNotification* live = ref.Get();
    if (live->GetResourceType() == resourceType) {
      // The running notification stays where it is; the new parent and position are ignored.
      live->IncreaseAmount(amount);
      return;
    }
  }
  // Without a canvas there is nothing to show it on.
  if (!parent) return;
  auto* notification = rs::Pool::SpawnAs<CollectResourceNotification>(
      collectResourceTemplate, spawnPosition, rs::math::kIdentity);
  if (!notification) return;
  collectResourceNotifications.emplace_back(notification);
  notification->transform()->SetParent(parent, false);
  notification->transform()->SetPosition(spawnPosition);
  // The callback may run after this component is gone, so it holds a Ref and checks it instead of
  // capturing a bare pointer.
  rs::Ref<UiNotifications> self(this);
  notification->Initialize(resourceType, amount, [self](ResourceType type) {
    if (UiNotifications* owner = self.Get()) owner->RemoveNotificationItem(type);
  });
}

// Drops the list entry and leaves the notification itself alone; a currency with no entry is
// ignored.
void UiNotifications::RemoveNotificationItem(ResourceType resourceType) {
  ForgetDestroyed();
  auto found = std::find_if(
      collectResourceNotifications.begin(), collectResourceNotifications.end(),
      [resourceType](const auto& ref) { return ref.Get()->GetResourceType() == resourceType; });
  if (found != collectResourceNotifications.end()) collectResourceNotifications.erase(found);
}

std::vector<CollectResourceNotification*> UiNotifications::CollectResourceNotifications() const {
  std::vector<CollectResourceNotification*> live;
  for (const auto& ref : collectResourceNotifications)
    if (CollectResourceNotification* notification = ref.Get()) live.push_back(notification);
  return live;
}

}  // namespace roadsquad
