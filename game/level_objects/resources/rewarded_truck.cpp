/*
 * Sells the load for an ad and pays it out through the base chest. The leader point's entry makes
 * a popup from a template and fills it with RewardAmounts; the popup's OnRewardGot then leads to
 * DropResources. Leaving, paying out and destroying the truck all go through ClosePopup.
 * rewardPopupPopup marks an open offer, while HasEverDropped and IsDropPending guard both the
 * offer and the payout.
 */
#include "game/level_objects/resources/rewarded_truck.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/component_registry.h"
#include "engine/data/instantiate.h"
#include "engine/data/template.h"
#include "game/level_objects/resources/track_reward_popup.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void RewardedTruck::Start() {
  SetRaycasterActive(false);
}

void RewardedTruck::OnDestroy() {
  // Takes this truck off the popup's event before the truck goes away.
  ClosePopup();
  BaseChest::OnDestroy();
}

void RewardedTruck::SetRaycasterActive(bool isActive) {
  if (rs::GameObject* receiver = graphicRaycaster.Get()) receiver->SetActive(isActive);
}

void RewardedTruck::Initialize(int chestIndex, DateTime dropTime) {
  BaseChest::Initialize(chestIndex, dropTime);
  if (!AbTestController::IsRewardTruckAvailable()) {
    gameObject()->SetActive(false);
    return;
  }
  // A load that is already gone gets the same look DropResources gives it: cargo hidden, glow
  // stopped.
  if (HasEverDropped()) {
    for (const auto& cargo : visualResources)
      if (rs::GameObject* shown = cargo.Get()) shown->SetActive(false);
    if (EffectHandler* glow = glowEffect.Get()) glow->StopEffect();
  } else if (EffectHandler* glow = glowEffect.Get()) {
    glow->PlayLoopingEffect(true);
  }
}

namespace {

// The currency of a dropped item, read from its template's Resource without making one.
ResourceType CurrencyOf(const rs::Template* item) {
  ResourceType found = ResourceType::None;
  if (!item || item->roots().empty()) return found;
  const rs::TemplateObject& root = item->objects()[static_cast<size_t>(item->roots()[0])];
  for (const rs::TemplateComponent& component : root.components) {
    if (component.type->name != "Resource") continue;
    // Layers are read in order and a later one overwrites an earlier one: value 1 in the first
    // layer and 2 in the second yield 2. A layer without the field, or with an unknown name,
    // leaves the earlier result standing.
    for (const rs::TemplateFieldLayer& layer : component.layers) {
      if (!layer.fields) continue;
      auto value = layer.fields->find("resourceType");
      if (value == layer.fields->end()) continue;
      if (value->is_number_integer()) {
        found = static_cast<ResourceType>(value->get<int>());
        continue;
      }
      if (!value->is_string()) continue;
      const std::string name = value->get<std::string>();
      // The index in the name table is cast straight to the enum, so the table has to follow the
      // enum's values from 0 upward.
      for (int i = 0; i < rs::EnumNames<ResourceType>::count; ++i)
        if (name == rs::EnumNames<ResourceType>::values[i]) found = static_cast<ResourceType>(i);
    }
  }
  return found;
}

}  // namespace

OrderedDictionary<ResourceType, int> RewardedTruck::RewardAmounts() const {
  OrderedDictionary<ResourceType, int> amounts;
  for (const ResourceToDrop& entry : resourcesToDrop) {
    const ResourceType type = CurrencyOf(entry.resourceToDrop.Get());
    if (type == ResourceType::None) continue;
    const int* had = amounts.Find(type);
    // Entries of the same currency add up: 3 items of 10, then 2 items of 5, give 30 and then 40.
    amounts.Set(type, (had ? *had : 0) + entry.resourceAmount * entry.resourcesToDrop);
  }
  return amounts;
}

void RewardedTruck::OnTriggerEnter(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other) || rewardPopupPopup || HasEverDropped() ||
      IsDropPending())
    return;
  const rs::Template* look = rewardPopupTemplate.Get();
  if (!look) return;
  SetRaycasterActive(true);
  rs::GameObject* made = rs::Instantiate(*look, upgradePopupParent.Get());
  TrackRewardPopup* popup = made ? made->GetComponent<TrackRewardPopup>() : nullptr;
  // Without the popup component the attempt is undone, and rewardPopupPopup stays empty so that
  // the next entry can try again.
  if (!popup) {
    if (made) rs::Destroy(made);
    SetRaycasterActive(false);
    return;
  }
  popup->transform()->SetLocalPosition(popupOffset);
  rewardPopupPopup = popup;
  popup->Show(RewardAmounts());
  popup->OnRewardGot.Add(this, &RewardedTruck::Popup_OnRewardGot);
}

void RewardedTruck::OnTriggerExit(rs::Collider* other) {
  if (PointToFollow::FromCollider(other)) ClosePopup();
}

void RewardedTruck::ClosePopup() {
  TrackRewardPopup* popup = rewardPopupPopup.Get();
  // Cleared first, so a second call returns at once and the trigger can open a new offer while
  // this popup is still hiding.
  rewardPopupPopup.Reset();
  if (!popup) return;
  popup->OnRewardGot.RemoveAll(this);
  SetRaycasterActive(false);
  // Held by Ref because the object may be gone before the hide animation ends.
  rs::Ref<rs::GameObject> shown(popup->gameObject());
  popup->Hide([shown] {
    if (rs::GameObject* object = shown.Get()) rs::Destroy(object);
  });
}

void RewardedTruck::Popup_OnRewardGot() {
  // Asked again because an ad runs between the offer and this call, and the load must not be paid
  // out twice.
  if (HasEverDropped() || IsDropPending()) return;
  DropResources();
  ClosePopup();
}

void RewardedTruck::DropResources() {
  if (EffectHandler* glow = glowEffect.Get()) glow->StopEffect();
  for (const auto& cargo : visualResources)
    if (rs::GameObject* shown = cargo.Get()) shown->SetActive(false);
  BaseChest::DropResources();
}

void RewardedTruck::VisitFields(rs::FieldVisitor& v) {
  BaseChest::VisitFields(v);
  v.Field("popupOffset", popupOffset);
  v.Field("graphicRaycaster", graphicRaycaster);
  v.Field("rewardPopupTemplate", rewardPopupTemplate);
  v.Field("upgradePopupParent", upgradePopupParent);
  v.Field("glowEffect", glowEffect);
  v.Field("visualResources", visualResources);
}

}  // namespace roadsquad
