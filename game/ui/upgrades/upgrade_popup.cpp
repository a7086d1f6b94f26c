/*
 * Builds and runs the list of upgrade offers in the popup. Show takes the controller from the
 * window info and calls Build, which asks it for offers and hands each to CreateItem; that hooks
 * the item's claim event and has AssignPaymentModes settle which offer an ad pays for. A claim
 * returns through UpgradeItem_OnUpgradeClaimed, which performs the upgrade, drops the bought offer
 * and fills the gap. activeItems, currentUpgrades and upgradedCharacterTypes are parallel lists,
 * so an insert or erase in one must be matched at the same index in the others.
 */
#include "game/ui/upgrades/upgrade_popup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "game/ads/quillo_controller.h"
#include "game/common/animation/base_animation.h"
#include "game/common/custom_debug.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup_info.h"
#include "game/upgrades/level_upgrades_controller.h"

namespace roadsquad {
namespace {

// Offers show the level they take the kind to, counted from 1 for the starting kit: a kind at
// saved level n is offered as level n + 2 ("LEVEL n+1" on screen).
int OfferedLevel(CharacterType type) {
  return SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber + 2;
}

}  // namespace

void UpgradePopup::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(std::move(screenInfo));
  // Read back from the base window because screenInfo has been moved from. Info of another type,
  // or none, leaves the controller of an earlier Show in place.
  if (auto info = std::dynamic_pointer_cast<UpgradePopupInfo>(CurrentWindowInfo()))
    levelUpgradesController = info->levelUpgradesController;
  Build();
  if (BaseAnimation* root = rootAnimation.Get()) {
    rs::Ref<UpgradePopup> self(this);
    root->Show(false, [self] {
      if (!self) return;
      for (UpgradeItem* item : self->ActiveItems()) item->ShowAnimations();
    });
  }
}

void UpgradePopup::Hide(std::function<void()> onComplete, bool isNeedDestroy) {
  // A tap while the panel shrinks away must not buy anything.
  for (UpgradeItem* item : ActiveItems()) item->BlockInput();
  BaseAnimation* root = rootAnimation.Get();
  if (!root) {
    BaseWindow::Hide(std::move(onComplete), isNeedDestroy);
    return;
  }
  rs::Ref<UpgradePopup> self(this);
  // The base hide waits for the animation to end, and a popup destroyed before that skips it.
  // onComplete is moved on from inside the callback, hence mutable.
  root->Hide(false, [self, onComplete = std::move(onComplete), isNeedDestroy]() mutable {
    if (self) self->BaseWindow::Hide(std::move(onComplete), isNeedDestroy);
  });
}

rs::GameObject* UpgradePopup::EmptyItemObject() const {
  return emptyItemObject.Get();
}

LevelUpgradesController* UpgradePopup::Controller() const {
  return levelUpgradesController.Get();
}

int UpgradePopup::NeededUpgradeCountOnScreen() const {
  LevelUpgradesController* controller = levelUpgradesController.Get();
  return controller && controller->IsOneUpgrade() ? 1 : MAX_UPGRADES_COUNT;
}

std::vector<UpgradeItem*> UpgradePopup::ActiveItems() const {
  std::vector<UpgradeItem*> items;
  // Items already destroyed are left out, so an index into this result may differ from one into
  // the parallel lists; IndexOf therefore searches activeItems itself.
  for (const auto& item : activeItems)
    if (UpgradeItem* live = item.Get()) items.push_back(live);
  return items;
}

int UpgradePopup::IndexOf(const UpgradeItem* item) const {
  for (size_t i = 0; i < activeItems.size(); ++i)
    if (activeItems[i].Get() == item) return static_cast<int>(i);
  return -1;
}

void UpgradePopup::ClearOffers() {
  for (auto& item : activeItems)
    if (UpgradeItem* live = item.Get()) {
      live->OnUpgradeClaimed.RemoveAll(this);
      rs::Destroy(live->gameObject());
    }
  activeItems.clear();
  currentUpgrades.clear();
  upgradedCharacterTypes.clear();
  if (rs::GameObject* empty = emptyItemObject.Get()) rs::Destroy(empty);
  emptyItemObject.Reset();
}

void UpgradePopup::Build() {
  wasUpgradeBought = false;
  ClearOffers();
  LevelUpgradesController* controller = levelUpgradesController.Get();
  if (!controller) {
    CustomDebug::LogWarning("UpgradePopup: shown without a LevelUpgradesController");
    ShowEmptyItemIfNothingOffered();
    return;
  }
  std::vector<CharacterType> types;
  // types is filled alongside the returned settings: types[i] is the kind of upgrades[i], and the
  // code below relies on equal lengths.
  std::vector<UpgradeSettings> upgrades =
      controller->GetUiUpgrades(NeededUpgradeCountOnScreen(), types, CharacterType::None);

  // The kind offered for an ad here before stays the ad offer, in the last place.
  const CharacterType adType = controller->UpgradedByAdsCharacterType();
  if (adType != CharacterType::None) {
    auto found = std::find(types.begin(), types.end(), adType);
    if (found != types.end()) {
      const size_t index = static_cast<size_t>(found - types.begin());
      // Both lists are swapped alike to stay in step. With two offers and the ad kind at index 0,
      // the two trade places; at index 1 nothing changes.
      std::swap(types[index], types.back());
      std::swap(upgrades[index], upgrades.back());
    } else {
      // That kind is no longer on offer, so it is forgotten and AssignPaymentModes can choose and
      // record a new one.
      controller->SetUpgradedByAdsCharacterType(CharacterType::None);
    }
  }
  for (size_t i = 0; i < upgrades.size(); ++i)
    CreateItem(upgrades[i], OfferedLevel(types[i]), types[i], std::nullopt);
  ShowEmptyItemIfNothingOffered();
}

void UpgradePopup::CreateItem(const UpgradeSettings& settings, int newUpgradeLevel,
                              CharacterType type, std::optional<int> position) {
  rs::Transform* root = upgradeItemsRoot ? upgradeItemsRoot.Get() : transform();
  rs::GameObject* copy = rs::Instantiate(upgradeItem, root);
  UpgradeItem* item = copy ? copy->GetComponent<UpgradeItem>() : nullptr;
  if (!item) {
    CustomDebug::LogError("UpgradePopup: the offer template has no UpgradeItem");
    if (copy) rs::Destroy(copy);
    return;
  }
  const int count = static_cast<int>(activeItems.size());
  // A position at or past the end counts as none. With one offer left, position 0 inserts in front
  // of it and position 1 appends.
  if (position && *position >= 0 && *position < count) {
    const int index = *position;
    // Its place among the siblings is the place of the offer it goes in front of.
    if (UpgradeItem* next = activeItems[index].Get())
      copy->transform()->SetSiblingIndex(next->transform()->GetSiblingIndex());
    activeItems.insert(activeItems.begin() + index, rs::Ref<UpgradeItem>(item));
    currentUpgrades.insert(currentUpgrades.begin() + index, settings);
    upgradedCharacterTypes.insert(upgradedCharacterTypes.begin() + index, type);
  } else {
    activeItems.emplace_back(item);
    currentUpgrades.push_back(settings);
    upgradedCharacterTypes.push_back(type);
  }
  item->Initialize(settings, newUpgradeLevel, type);
  item->SetFallbackController(levelUpgradesController.Get());
  item->OnUpgradeClaimed.Add(this, &UpgradePopup::UpgradeItem_OnUpgradeClaimed);
  item->ShowAnimations();
  // Run after each creation because a new last offer takes the ad over from the one before it.
  AssignPaymentModes();
}

void UpgradePopup::AssignPaymentModes() {
  std::vector<UpgradeItem*> items = ActiveItems();
  if (items.empty()) return;
  for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->SetIsByAds(false);
  LevelUpgradesController* controller = levelUpgradesController.Get();
  const CharacterType adType =
      controller ? controller->UpgradedByAdsCharacterType() : CharacterType::None;
  UpgradeItem* last = items.back();
  // A lone offer costs currency, unless its kind was already the ad offer, as when the popup opens
  // again.
  if (items.size() == 1 && last->GetCharacterType() != adType) {
    last->SetIsByAds(false);
    return;
  }
  last->SetIsByAds(true);
  // Tracked and recorded just when the ad kind changes, so rebuilding the popup with the same ad
  // offer does not count it again.
  if (last->GetCharacterType() != adType) {
    QuilloController::TrackRewardedOffer(last->AdsAnalyticKey());
    if (controller) controller->SetUpgradedByAdsCharacterType(last->GetCharacterType());
  }
}

void UpgradePopup::ShowEmptyItemIfNothingOffered() {
  if (!activeItems.empty() || emptyItemObject) return;
  rs::Transform* root = upgradeItemsRoot ? upgradeItemsRoot.Get() : transform();
  if (emptyItem.IsSet()) emptyItemObject = rs::Instantiate(emptyItem, root);
}

void UpgradePopup::RemoveOfferAt(int index) {
  if (index < 0 || index >= static_cast<int>(activeItems.size())) return;
  if (UpgradeItem* item = activeItems[index].Get()) {
    item->OnUpgradeClaimed.RemoveAll(this);
    rs::Destroy(item->gameObject());
  }
  activeItems.erase(activeItems.begin() + index);
  currentUpgrades.erase(currentUpgrades.begin() + index);
  upgradedCharacterTypes.erase(upgradedCharacterTypes.begin() + index);
}

void UpgradePopup::UpgradeItem_OnUpgradeClaimed(UpgradeItem* item) {
  LevelUpgradesController* controller = levelUpgradesController.Get();
  const int position = IndexOf(item);
  if (!controller || position < 0) return;
  // Read now, because RemoveOfferAt below destroys the item.
  const bool wasByAds = item->IsByAds();
  const CharacterType type = item->GetCharacterType();
  // Cleared before the refill, so the next ad offer is recorded and tracked anew even if it is of
  // the same kind.
  if (wasByAds) controller->SetUpgradedByAdsCharacterType(CharacterType::None);
  const int countBefore = static_cast<int>(activeItems.size());
  item->OnUpgradeClaimed.RemoveAll(this);
  wasUpgradeBought = true;

  controller->Upgrade(type, wasByAds);
  RemoveOfferAt(position);

  // Other offers of the same kind move on to its next level, or go when there is none.
  for (int i = static_cast<int>(activeItems.size()) - 1; i >= 0; --i) {
    // Going from the end down keeps the indices still to visit valid when RemoveOfferAt erases
    // one.
    UpgradeItem* other = activeItems[i].Get();
    if (!other || upgradedCharacterTypes[i] != type) continue;
    if (const UpgradeSettings* next = controller->GetCharacterUpgrade(type)) {
      // Carried across Initialize, so the new level is paid for in the same way as the old one.
      const bool otherByAds = other->IsByAds();
      other->Initialize(*next, OfferedLevel(type), type);
      other->SetIsByAds(otherByAds);
      currentUpgrades[i] = *next;
    } else {
      RemoveOfferAt(i);
    }
  }

  // Asked after the upgrade, since this purchase may be the one that raises the count from one
  // offer to two.
  const int needed = NeededUpgradeCountOnScreen();
  const int missing = needed - static_cast<int>(activeItems.size());
  if (missing > 0) {
    // The kind still on screen is excluded from the fresh offers; with no offer left, nothing is.
    const CharacterType excluded =
        upgradedCharacterTypes.empty() ? CharacterType::None : upgradedCharacterTypes.front();
    std::vector<CharacterType> types;
    std::vector<UpgradeSettings> upgrades = controller->GetUiUpgrades(missing, types, excluded);
    // With two offers before and two wanted, the fresh one takes the bought one's index: 0 keeps
    // the ad offer last, 1 appends a new ad offer. When the count grows from one to two, both
    // fresh offers are appended.
    int insertAt = countBefore == needed ? position : -1;
    for (size_t i = 0; i < upgrades.size(); ++i) {
      if (insertAt >= 0) {
        CreateItem(upgrades[i], OfferedLevel(types[i]), types[i], insertAt);
        ++insertAt;
      } else {
        CreateItem(upgrades[i], OfferedLevel(types[i]), types[i], std::nullopt);
      }
    }
  }
  ShowEmptyItemIfNothingOffered();
  for (UpgradeItem* offer : ActiveItems()) offer->CheckCurrency();
  // Told last, when the lists already hold the new offers.
  if (onUpgradeBought) onUpgradeBought(wasByAds);
}

void UpgradePopup::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("upgradeItem", upgradeItem);
  v.Field("upgradeItemsRoot", upgradeItemsRoot);
  v.Field("emptyItem", emptyItem);
  v.Field("rootAnimation", rootAnimation);
}

void UpgradePopup::OnDestroy() {
  // Items still alive are unsubscribed, as their claims would otherwise reach a destroyed popup.
  for (auto& item : activeItems)
    if (UpgradeItem* live = item.Get()) live->OnUpgradeClaimed.RemoveAll(this);
  BaseWindow::OnDestroy();
}

}  // namespace roadsquad
