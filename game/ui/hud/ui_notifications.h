#pragma once
// UiNotifications: the floating numbers of play: damage over a hit unit and "+amount" over a
// crowd member that picked up currency. One per scene (the game screen makes one when the
// scene has none). Both kinds come from the object pool and sit on the unit's own world
// canvas, so a unit without a canvas shows none.
//
// Hits reach it through BaseUnit::OnDamageNotification (a unit set to show damage numbers
// raises it with the point to show them at); pickups call ShowCollectResourceNotification.
// Pickups of one currency while its notification is up add to that one; another currency
// gets its own.
//
// A big fight hits many units many times a second, so numbers from hits are thinned out: a
// unit shows its first hit at once, and the hits that follow within `damageNumberInterval` are
// added up into the next number it shows; no more than `maxDamageNumbers` are up at a time
// (the rest wait, still adding up, for a place). A critical hit shows at once when there is
// room. Nothing is lost: every point of damage is in some number.
//
// The templates default to the game's own (UI/Hud/...); a scene may name others.

#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class BaseUnit;
class CollectResourceNotification;

class UiNotifications : public rs::Singleton<UiNotifications> {
  RS_COMPONENT(UiNotifications)

 public:
  static constexpr const char* DAMAGE_ITEM_TEMPLATE = "UI/Hud/DamageNotification";
  static constexpr const char* CRIT_DAMAGE_ITEM_TEMPLATE = "UI/Hud/CritDamageNotification";
  static constexpr const char* COLLECT_RESOURCE_TEMPLATE = "UI/Hud/CollectResourceNotification";

  rs::AssetRef<rs::Template> damageItemTemplate{DAMAGE_ITEM_TEMPLATE};
  rs::AssetRef<rs::Template> critDamageItemTemplate{CRIT_DAMAGE_ITEM_TEMPLATE};
  rs::AssetRef<rs::Template> collectResourceTemplate{COLLECT_RESOURCE_TEMPLATE};
  // Seconds between two numbers over the same unit.
  float damageNumberInterval = 0.3f;
  // Damage numbers on screen at once.
  int maxDamageNumbers = 14;

  void ShowDamageNotificationForUnit(BaseUnit* damagedUnit, rs::Transform* spawnTransform,
                                     int damage, bool isCritical);
  void ShowCollectResourceNotification(rs::Transform* parent, rs::Vector3 spawnPosition,
                                       ResourceType resourceType, int amount);
  void RemoveNotificationItem(ResourceType resourceType);

  // The collect notifications that are up, oldest first.
  std::vector<CollectResourceNotification*> CollectResourceNotifications() const;

  void BaseUnit_OnDamageNotification(int damage, bool isCritical, rs::Transform* spawnTransform);

  // Damage numbers up now.
  int LiveDamageNumbers();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A unit's hits since its last number.
  struct PendingDamage {
    rs::Ref<BaseUnit> unit;
    rs::Ref<rs::Transform> spawnTransform;
    double lastShownTime = 0;
    int damage = 0;
    bool isCritical = false;
  };

  void ShowThrottled(BaseUnit* unit, rs::Transform* spawnTransform, int damage, bool isCritical);
  bool ShowNow(BaseUnit* unit, rs::Transform* spawnTransform, int damage, bool isCritical);

  // Drops entries whose notification was destroyed with its canvas.
  void ForgetDestroyed();

  std::vector<rs::Ref<CollectResourceNotification>> collectResourceNotifications;
  std::vector<PendingDamage> pendingDamage;
  std::vector<rs::Ref<rs::GameObject>> liveDamageNumbers;
  bool subscribed = false;
};

}  // namespace roadsquad
