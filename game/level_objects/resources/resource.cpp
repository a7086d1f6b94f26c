/*
 * Carries one item from creation to pick-up. Initialize sets the amount and credits the stored
 * balance, then the first crowd member reported by the collision checker leads to PickUp, which
 * credits the visible balance, shows the feedback and schedules the object's destruction.
 */
#include "game/level_objects/resources/resource.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "game/common/haptics/haptics_manager.h"
#include "game/level_objects/resources/resource_magnet.h"
#include "game/level_objects/resources/unit_from_collider.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/persistence/currency_manager.h"
#include "game/ui/hud/ui_notifications.h"
#include "game/units/base_player.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {
namespace {

// A pick-up effect without an EffectHandler has no way to end itself.
constexpr float LOOSE_EFFECT_LIFETIME = 3.0f;

}  // namespace

void Resource::Awake() {
  // A body assigned in the template wins; the one on this object is only a fallback.
  if (!rigidbody) rigidbody = GetComponent<rs::Rigidbody>();
  if (CollisionChecker* checker = collisionChecker.Get()) {
    checker->OnTriggerEnterEvent.Add(this, &Resource::CollisionChecker_OnTriggerEnterEvent);
    isSubscribed = true;
  }
}

void Resource::OnDestroy() {
  Unsubscribe();
}

void Resource::Unsubscribe() {
  // Reached from both PickUp and OnDestroy; the flag makes the second call do nothing.
  if (!isSubscribed) return;
  if (CollisionChecker* checker = collisionChecker.Get())
    checker->OnTriggerEnterEvent.RemoveAll(this);
  isSubscribed = false;
}

// Call once per item: a second call replaces the amount but adds to the stored balance again, so
// two calls with 5 leave an item worth 5 and 10 credited.
void Resource::Initialize(int count) {
  amount = count;
  CurrencyManager::Instance()->AddCurrencyToPrefs(resourceType, count);
}

void Resource::IncreaseFlyDelay(float delay) {
  if (ResourceMagnet* magnet = resourceMagnet.Get()) magnet->IncreaseDelay(delay);
}

rs::Rigidbody* Resource::Rigidbody() const {
  return rigidbody.Get();
}

void Resource::CollisionChecker_OnTriggerEnterEvent(rs::Collider* other) {
  // The object outlives its pick-up by destroyDelay, so another unit's touch must not pay again.
  if (isPickedUp) return;
  if (BasePlayer* unit = UnitFromCollider<BasePlayer>(other)) PickUp(*unit);
}

void Resource::PickUp(BasePlayer& unit) {
  isPickedUp = true;
  Unsubscribe();
  // Read once, so the effect and the notification appear at the same spot.
  const rs::Vector3 at = unit.Position();
  if (pickUpEffect.IsSet()) {
    if (rs::GameObject* effect = rs::Instantiate(pickUpEffect, at, rs::math::kIdentity)) {
      if (EffectHandler* handler = effect->GetComponent<EffectHandler>())
        handler->PlayEffect(true, false);
      else
        rs::Destroy(effect, LOOSE_EFFECT_LIFETIME);
    }
  }
  // Initialize has already credited the stored balance; this call is the visible half of the same
  // amount.
  CurrencyManager::Instance()->AddCurrency(resourceType, amount);
  // The notification is optional: without a UiNotifications instance the pick-up still pays and
  // finishes.
  if (UiNotifications* notifications = UiNotifications::InstanceIfExists()) {
    CharacterDataBehaviour* data = unit.characterDataBehaviour.Get();
    notifications->ShowCollectResourceNotification(data ? data->CanvasTransform() : nullptr, at,
                                                   resourceType, amount);
  }
  HapticsManager::Haptic(rs::HapticKind::Selection);
  // Hidden at once, since the object itself stays for destroyDelay seconds more.
  if (rs::GameObject* visible = model.Get()) visible->SetActive(false);
  rs::Destroy(gameObject(), destroyDelay);
}

void Resource::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("resourceType", resourceType);
  v.Field("pickUpEffect", pickUpEffect);
  v.Field("rigidbody", rigidbody);
  v.Field("collisionChecker", collisionChecker);
  v.Field("model", model);
  v.Field("destroyDelay", destroyDelay);
  v.Field("resourceMagnet", resourceMagnet);
  v.Field("amount", amount);
}

}  // namespace roadsquad
