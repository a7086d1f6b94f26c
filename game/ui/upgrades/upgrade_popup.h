#pragma once
// UpgradePopup: the panel over an upgrade building listing one or two offers (UpgradeItem), one
// unit kind each. While the player has bought fewer upgrades in the level than the controller's
// threshold there is one offer, afterwards two. With two, the last is offered for a rewarded ad
// and the first for currency; the kind offered for an ad stays the same (and in the same place)
// when the popup of the same building opens again. A bought offer is replaced by a fresh one in
// its place (a new ad offer goes to the end), and when nothing is left to offer the empty item
// shows instead.
//
// The building creates it under its own world-space canvas and shows it with an
// UpgradePopupInfo; hiding plays the root animation first.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/character_type.h"
#include "game/ui/base_window.h"
#include "game/upgrades/upgrade_settings.h"

namespace roadsquad {

class BaseAnimation;
class LevelUpgradesController;
class UpgradeItem;

class UpgradePopup : public BaseWindow {
  RS_COMPONENT(UpgradePopup)

 public:
  static constexpr int MAX_UPGRADES_COUNT = 2;

  rs::AssetRef<rs::Template> upgradeItem;
  rs::Ref<rs::Transform> upgradeItemsRoot;
  rs::AssetRef<rs::Template> emptyItem;
  rs::Ref<BaseAnimation> rootAnimation;
  // Told after each purchase whether it was paid by an ad.
  std::function<void(bool)> onUpgradeBought;

  // Shows the window and builds the offers from the info's controller.
  void Show(WindowInfoPtr screenInfo) override;
  // Locks the offers, plays the root animation's hide side, then hides the window.
  void Hide(std::function<void()> onComplete, bool isNeedDestroy) override;

  int NeededUpgradeCountOnScreen() const;
  // The offers in screen order, with their settings and kinds (parallel lists).
  std::vector<UpgradeItem*> ActiveItems() const;
  const std::vector<UpgradeSettings>& CurrentUpgrades() const { return currentUpgrades; }
  const std::vector<CharacterType>& UpgradedCharacterTypes() const {
    return upgradedCharacterTypes;
  }
  bool WasUpgradeBought() const { return wasUpgradeBought; }
  // The empty item when nothing is offered, else null.
  rs::GameObject* EmptyItemObject() const;
  LevelUpgradesController* Controller() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  void Build();
  void ClearOffers();
  // Creates an offer at `position` (the end when none) and gives every offer its payment mode.
  void CreateItem(const UpgradeSettings& settings, int newUpgradeLevel, CharacterType type,
                  std::optional<int> position);
  void AssignPaymentModes();
  void ShowEmptyItemIfNothingOffered();
  void RemoveOfferAt(int index);
  int IndexOf(const UpgradeItem* item) const;
  void UpgradeItem_OnUpgradeClaimed(UpgradeItem* item);

  std::vector<rs::Ref<UpgradeItem>> activeItems;
  bool wasUpgradeBought = false;
  rs::Ref<LevelUpgradesController> levelUpgradesController;
  std::vector<UpgradeSettings> currentUpgrades;
  std::vector<CharacterType> upgradedCharacterTypes;
  rs::Ref<rs::GameObject> emptyItemObject;
};

}  // namespace roadsquad
