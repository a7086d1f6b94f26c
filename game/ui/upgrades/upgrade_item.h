#pragma once
// UpgradeItem: one offer of the upgrade popup: a unit kind's next upgrade level. A level
// upgrade reads "LEVEL n" and has an info button opening a bubble with the parameter changes; a
// new unit reads "GET " and the kind's name. A currency offer shows its price (one label per
// currency) and its buy button is locked while any currency falls short, following every
// balance change; an ad offer is always pressable and pays out only when the rewarded ad was
// watched. Either way a paid offer raises OnUpgradeClaimed, and the popup performs the upgrade.
//
//   item->Initialize(settings, savedLevel + 2, CharacterType::Sniper);  // "LEVEL <savedLevel+1>"
//   item->SetIsByAds(true);
//   item->OnUpgradeClaimed.Add(this, &UpgradePopup::UpgradeItem_OnUpgradeClaimed);

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/common/character_type.h"
#include "game/common/resource_type.h"
#include "game/upgrades/upgrade_settings.h"

namespace rs {
class Text;
class UiImage;
}  // namespace rs

namespace roadsquad {

class CurrencyItem;
class CustomButton;
class LevelUpgradesController;
class UpgradeInfoBubble;

class UpgradeItem : public rs::Component {
  RS_COMPONENT(UpgradeItem)

 public:
  static constexpr const char* GET_AD_PLACE_PREFIX = "ad_rewarded_get_";
  static constexpr const char* UPGRADE_AD_PLACE_PREFIX = "ad_rewarded_upgrade_";
  static constexpr const char* LEVEL_TEXT = "LEVEL {0}";
  static constexpr const char* GET_TEXT = "GET ";

  // The offer has been paid (currency taken, or the ad watched to its end).
  rs::Event<UpgradeItem*> OnUpgradeClaimed;

  // --- Designer-set fields ---
  rs::Ref<rs::Transform> currencyRoot;
  rs::AssetRef<rs::Template> currencyItem;
  rs::Ref<CustomButton> claimButton;
  rs::Ref<rs::UiImage> soldierImage;
  rs::Vector2 offsetForSoldierIconGetCharacterUpgrade{0.0f};
  rs::Ref<rs::UiImage> upgradeImage;
  rs::Ref<rs::Text> upgradeText;
  int getSoldierTextSize = 27;
  rs::Ref<rs::GameObject> freeButtonRoot;
  rs::Ref<rs::GameObject> currencyButtonRoot;
  std::string adsButtonSprite;
  float smallTextSize = 0.0f;
  float normalTextSize = 0.0f;
  rs::Ref<CustomButton> infoButton;
  rs::Ref<rs::GameObject> infoButtonGroup;
  rs::Ref<rs::GameObject> closeInfoButtonGroup;
  rs::Ref<UpgradeInfoBubble> upgradeInfoBubble;
  AnimationList showHideAnimations;

  void Initialize(const UpgradeSettings& settings, int newUpgradeLevel, CharacterType type);
  bool IsByAds() const { return isByAds; }
  void SetIsByAds(bool value);
  // Whether every price entry is covered by the balance; locks or unlocks the buy button.
  void CheckCurrency();
  void ShowInfo();
  void HideInfo();
  // The buy button was pressed.
  void Claim();
  void ShowAnimations();
  // No more presses reach the offer (its popup is closing).
  void BlockInput();

  CharacterType GetCharacterType() const { return characterType; }
  const UpgradeSettings& Settings() const { return upgradeSettings; }
  const std::string& AdsAnalyticKey() const { return adsAnalyticKey; }
  bool CanBuy() const { return canBuy; }
  bool IsAdRunning() const { return isAdRunning; }
  // The price labels, one per price entry, in price order.
  std::vector<CurrencyItem*> PriceLabels() const;
  CurrencyItem* CreatedCurrencyItem() const;
  // Asked to perform the upgrade itself when the ad pays out after the popup has gone.
  void SetFallbackController(LevelUpgradesController* controller);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreatePriceLabels();
  void DestroyPriceLabels();
  void ClaimButton_OnClick();
  void InfoButton_OnClick();
  void CurrencyManager_OnCurrencyChanged(ResourceType type, int amount);

  UpgradeSettings upgradeSettings;
  bool canBuy = true;
  bool isByAds = false;
  bool isAdRunning = false;
  bool isBlocked = false;
  rs::Ref<CurrencyItem> createdCurrencyItem;
  std::vector<rs::Ref<CurrencyItem>> priceLabels;
  // The price the labels show.
  std::vector<CurrencyValue> labelledPrice;
  CharacterType characterType = CharacterType::None;
  std::string adsAnalyticKey;
  rs::Ref<LevelUpgradesController> fallbackController;
  rs::Vector2 soldierIconPosition{0.0f};
  int levelTextMaxSize = 0;
  bool levelTextBestFit = false;
  std::string normalClaimSprite;
};

}  // namespace roadsquad
