/*
 * Runs one upgrade offer from setup to payment. Awake records the designer's icon position, label
 * sizing and button picture, which Initialize and SetIsByAds later restore, so it has to run
 * before them. Initialize stores the offer, fills the view and ends in currency mode; a following
 * SetIsByAds(true) turns it into an ad offer. Claim then shows a rewarded ad or takes the price,
 * and success raises OnUpgradeClaimed. Balance changes rerun CheckCurrency, and BlockInput closes
 * the offer to further presses.
 */
#include "game/ui/upgrades/upgrade_item.h"

#include <string>
#include <utility>

#include "engine/prefs/preference_store.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ads/quillo_controller.h"
#include "game/common/custom_debug.h"
#include "game/common/extensions.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/ui/buttons/ads_image.h"
#include "game/ui/hud/currency_item.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/upgrades/upgrade_info_bubble.h"
#include "game/upgrades/common_objects_data.h"
#include "game/upgrades/level_upgrades_controller.h"

namespace roadsquad {
namespace {

void SetObjectActive(const rs::Ref<rs::GameObject>& object, bool active) {
  if (rs::GameObject* live = object.Get()) live->SetActive(active);
}

std::string Format(std::string_view pattern, const std::string& value) {
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void UpgradeItem::Awake() {
  // Recorded once as the base position; adding the spawn offset to the icon's current position
  // instead would shift it further at every Initialize.
  if (rs::UiImage* icon = soldierImage.Get())
    if (auto* rect = icon->GetComponent<rs::RectTransform>())
      soldierIconPosition = rect->anchoredPosition();
  if (rs::Text* label = upgradeText.Get()) {
    // A spawn offer forces best fit with its own maximum, so both values are kept for a later
    // level offer. Without best fit, levelTextMaxSize holds the plain font size.
    levelTextBestFit = label->resizeTextForBestFit();
    levelTextMaxSize =
        label->resizeTextForBestFit() ? label->resizeTextMaxSize() : label->fontSize();
  }
  if (CustomButton* buy = claimButton.Get()) {
    normalClaimSprite = buy->normalSprite;
    // With no normalSprite set, the picture already on the button is remembered, so leaving ad
    // mode has something to restore.
    if (normalClaimSprite.empty())
      if (rs::UiImage* face = buy->buttonImage.Get()) normalClaimSprite = face->spritePath();
    if (rs::Button* button = buy->Button())
      button->onClick.Add(this, &UpgradeItem::ClaimButton_OnClick);
  }
  if (CustomButton* info = infoButton.Get())
    if (rs::Button* button = info->Button())
      button->onClick.Add(this, &UpgradeItem::InfoButton_OnClick);
  CurrencyManager::OnCurrencyChanged.Add(this, &UpgradeItem::CurrencyManager_OnCurrencyChanged);
}

void UpgradeItem::OnDestroy() {
  // The event is static and outlives this item; a handler left on it would be called on a
  // destroyed object.
  CurrencyManager::OnCurrencyChanged.RemoveAll(this);
  if (CustomButton* buy = claimButton.Get())
    if (rs::Button* button = buy->Button()) button->onClick.RemoveAll(this);
  if (CustomButton* info = infoButton.Get())
    if (rs::Button* button = info->Button()) button->onClick.RemoveAll(this);
}

void UpgradeItem::Initialize(const UpgradeSettings& settings, int newUpgradeLevel,
                             CharacterType type) {
  upgradeSettings = settings;
  characterType = type;
  const bool isSpawn = settings.upgradeType == UpgradeType::Spawn;
  // Claim shows the ad under this same key, so the badge and the ad refer to one place.
  adsAnalyticKey = std::string(isSpawn ? GET_AD_PLACE_PREFIX : UPGRADE_AD_PLACE_PREFIX) +
                   Extensions::ToSnakeCase(CharacterTypeName(type));
  // The ad badge asks the SDK about this offer's own place.
  if (AdsImage* badge = GetComponentInChildren<AdsImage>(true)) {
    badge->adsPlaceName = adsAnalyticKey;
    badge->CheckAvailability();
  }

  const CommonCharacterData& data = CommonObjectsData::GetCharactersData(type);
  if (rs::UiImage* icon = soldierImage.Get()) {
    icon->SetSpritePath(
        data.GetUpgradeSprite(newUpgradeLevel, AbTestController::IsAlternativeCharacters()));
    // Without a picture for the kind, the template's portrait behind the icon shows.
    icon->SetEnabled(icon->sprite() != nullptr);
    if (icon->sprite()) icon->SetNativeSize();
    if (auto* rect = icon->GetComponent<rs::RectTransform>())
      rect->SetAnchoredPosition(isSpawn
                                    ? soldierIconPosition + offsetForSoldierIconGetCharacterUpgrade
                                    : soldierIconPosition);
  }
  if (rs::Text* label = upgradeText.Get()) {
    if (isSpawn) {
      // The English fallback pattern is "GET {0}", with the localised unit name put in place of
      // {0}.
      label->SetText(LocalizedText(
          "upgrade_get", std::string(GET_TEXT) + "{0}",
          LocalizedCharacterName(static_cast<int>(characterType), data.name)));
      // Long names shrink to fit, never above getSoldierTextSize.
      label->SetResizeTextForBestFit(true);
      label->SetResizeTextMaxSize(getSoldierTextSize);
    } else {
      // The label shows one less than the level passed in: with a saved level of 3 the caller
      // passes 5 and the player reads "LEVEL 4".
      label->SetText(LocalizedText("upgrade_level", LEVEL_TEXT, std::to_string(newUpgradeLevel - 1)));
      label->SetResizeTextForBestFit(levelTextBestFit);
      // Undoes the sizing a spawn offer may have left. A size of 0 means Awake recorded none, and
      // the font is then left alone.
      if (levelTextBestFit)
        label->SetResizeTextMaxSize(levelTextMaxSize);
      else if (levelTextMaxSize > 0)
        label->SetFontSize(levelTextMaxSize);
    }
  }
  // The arrow goes with its children (its glyph), so the whole object is switched.
  if (rs::UiImage* arrow = upgradeImage.Get()) arrow->gameObject()->SetActive(!isSpawn);
  if (CustomButton* info = infoButton.Get()) info->gameObject()->SetActive(!isSpawn);
  // A bubble left open by an earlier level offer would otherwise stay up with its info button
  // hidden.
  if (isSpawn) HideInfo();

  // A level with another price must not keep showing the old one.
  if (settings.price != labelledPrice) DestroyPriceLabels();
  // Each Initialize returns to currency mode, so SetIsByAds(true) has to come after it. This call
  // also rebuilds price labels destroyed just above.
  SetIsByAds(false);
}

void UpgradeItem::SetIsByAds(bool value) {
  isByAds = value;
  CustomButton* buy = claimButton.Get();
  if (value) {
    canBuy = true;
    if (buy) {
      // Unlock brings back the normal picture, so the ad picture is set after it.
      buy->Unlock();
      if (rs::UiImage* face = buy->buttonImage.Get(); face && !adsButtonSprite.empty())
        face->SetSpritePath(adsButtonSprite);
    }
    SetObjectActive(freeButtonRoot, true);
    SetObjectActive(currencyButtonRoot, false);
  } else {
    // Labels are made on the first currency showing and kept through ad mode, so switching back
    // and forth does not duplicate them.
    if (!createdCurrencyItem) CreatePriceLabels();
    if (buy)
      if (rs::UiImage* face = buy->buttonImage.Get(); face && !normalClaimSprite.empty())
        face->SetSpritePath(normalClaimSprite);
    // Runs after the normal picture is set, because it may lock the button and that has to leave
    // the locked picture showing.
    CheckCurrency();
    SetObjectActive(freeButtonRoot, false);
    SetObjectActive(currencyButtonRoot, true);
  }
  // Unlocking above may have made the buy button pressable again, so a blocked offer is blocked
  // once more.
  if (isBlocked) BlockInput();
}

void UpgradeItem::CreatePriceLabels() {
  rs::Transform* root = currencyRoot ? currencyRoot.Get() : transform();
  // A single price entry gets normalTextSize; two or more use smallTextSize.
  const float size = upgradeSettings.price.size() == 1 ? normalTextSize : smallTextSize;
  for (const CurrencyValue& entry : upgradeSettings.price) {
    rs::GameObject* copy = rs::Instantiate(currencyItem, root);
    CurrencyItem* label = copy ? copy->GetComponent<CurrencyItem>() : nullptr;
    if (!label) {
      // A copy without the component is removed instead of staying under the root, and the loop
      // stops because every entry uses the same template.
      if (copy) rs::Destroy(copy);
      CustomDebug::LogError("UpgradeItem: the price label template has no CurrencyItem");
      break;
    }
    label->Initialize(entry, size);
    priceLabels.emplace_back(label);
    // Ends up as the last label made, and tells SetIsByAds that labels exist.
    createdCurrencyItem = label;
  }
  // Initialize compares the next offer's price with this and keeps the labels when they match.
  labelledPrice = upgradeSettings.price;
}

void UpgradeItem::DestroyPriceLabels() {
  for (auto& label : priceLabels)
    if (CurrencyItem* live = label.Get()) rs::Destroy(live->gameObject());
  priceLabels.clear();
  // Has to be emptied with the list, or SetIsByAds would take the labels as still present and make
  // none.
  createdCurrencyItem.Reset();
  labelledPrice.clear();
}

std::vector<CurrencyItem*> UpgradeItem::PriceLabels() const {
  std::vector<CurrencyItem*> labels;
  // A reference may still resolve after its label is marked destroyed, so both are checked.
  for (const auto& label : priceLabels)
    if (CurrencyItem* live = label.Get(); live && !live->IsDestroyed()) labels.push_back(live);
  return labels;
}

void UpgradeItem::CheckCurrency() {
  canBuy = true;
  // Leaves before any locking, so a balance change cannot lock an ad offer.
  if (isByAds) return;
  CurrencyManager* currency = CurrencyManager::Instance();
  // A balance equal to the price is enough: 100 covers 100, 99 does not. An empty price can always
  // be bought.
  for (const CurrencyValue& entry : upgradeSettings.price)
    if (currency->GetCurrency(entry.currencyType) < entry.currencyValue) {
      canBuy = false;
      break;
    }
  if (CustomButton* buy = claimButton.Get()) {
    // canBuy speaks for the balance alone; a blocked offer can have it true and still be locked.
    if (canBuy && !isBlocked)
      buy->Unlock();
    else
      buy->Lock();
  }
}

// The arguments are ignored because a price may span several currencies, so the whole price is
// checked again.
void UpgradeItem::CurrencyManager_OnCurrencyChanged(ResourceType, int) {
  CheckCurrency();
}

void UpgradeItem::ClaimButton_OnClick() {
  Claim();
}

void UpgradeItem::Claim() {
  if (isBlocked) return;
  if (isByAds) {
    // Further presses are dropped until the ad's callback clears the flag, whether the ad
    // succeeded or not.
    if (isAdRunning) return;
    isAdRunning = true;
    // The item may be gone when the ad ends, so the callback holds references and its own copy of
    // the type instead of reading members through `this`.
    rs::Ref<UpgradeItem> self(this);
    rs::Ref<LevelUpgradesController> controller = fallbackController;
    const CharacterType type = characterType;
    QuilloController::ShowRewarded(adsAnalyticKey, [self, controller, type](bool isSuccess) {
      if (self) {
        self->isAdRunning = false;
        if (isSuccess) self->OnUpgradeClaimed(self.Get());
        return;
      }
      // The popup closed while the ad ran: the watched ad still pays out.
      if (!isSuccess || !controller) return;
      // Cleared only when it still names this unit, so another unit's ad offer is left alone.
      if (controller->UpgradedByAdsCharacterType() == type)
        controller->SetUpgradedByAdsCharacterType(CharacterType::None);
      controller->Upgrade(type, true);
    });
    return;
  }
  // Checks the balance again at the moment of payment, so nothing is taken unless every entry is
  // covered.
  CheckCurrency();
  if (!canBuy) return;
  // The price and the bought level are saved together, or neither is: the upgrade is recorded
  // by the popup's handler of OnUpgradeClaimed, so the scope spans it. A kill in between must
  // not keep the payment without what it bought.
  rs::PreferenceTransaction purchase;
  CurrencyManager* currency = CurrencyManager::Instance();
  for (const CurrencyValue& entry : upgradeSettings.price)
    currency->RemoveCurrency(entry.currencyType, entry.currencyValue);
  // Handlers have to record the upgrade before returning; work put off to a later frame would fall
  // outside the transaction.
  OnUpgradeClaimed(this);
}

void UpgradeItem::InfoButton_OnClick() {
  UpgradeInfoBubble* bubble = upgradeInfoBubble.Get();
  // The bubble's own state decides the toggle. Without a bubble this reaches ShowInfo, which
  // changes nothing.
  if (bubble && bubble->IsActive())
    HideInfo();
  else
    ShowInfo();
}

void UpgradeItem::ShowInfo() {
  UpgradeInfoBubble* bubble = upgradeInfoBubble.Get();
  if (!bubble) return;
  bubble->Show(upgradeSettings, characterType);
  SetObjectActive(infoButtonGroup, false);
  SetObjectActive(closeInfoButtonGroup, true);
}

void UpgradeItem::HideInfo() {
  UpgradeInfoBubble* bubble = upgradeInfoBubble.Get();
  // Also fine to call when nothing is open: the button groups return to their closed state either
  // way, which Initialize relies on for spawn offers.
  if (bubble && bubble->IsActive()) bubble->Hide();
  SetObjectActive(infoButtonGroup, true);
  SetObjectActive(closeInfoButtonGroup, false);
}

void UpgradeItem::ShowAnimations() {
  BaseAnimationExtensions::Show(showHideAnimations, false, {});
}

void UpgradeItem::BlockInput() {
  // The flag makes Claim return early and CheckCurrency lock instead of unlock. An ad already
  // running still pays out, since its callback does not look at it.
  isBlocked = true;
  if (CustomButton* buy = claimButton.Get())
    if (rs::Button* button = buy->Button()) button->SetInteractable(false);
  if (CustomButton* info = infoButton.Get())
    if (rs::Button* button = info->Button()) button->SetInteractable(false);
}

CurrencyItem* UpgradeItem::CreatedCurrencyItem() const {
  return createdCurrencyItem.Get();
}

void UpgradeItem::SetFallbackController(LevelUpgradesController* controller) {
  // Claim copies this when the ad starts, so it has to be set before the press to take effect for
  // that ad.
  fallbackController = controller;
}

void UpgradeItem::VisitFields(rs::FieldVisitor& v) {
  // Only designer-set fields are listed; state such as isBlocked, the price labels and the
  // recorded sizes is built at run time.
  Component::VisitFields(v);
  v.Field("currencyRoot", currencyRoot);
  v.Field("currencyItem", currencyItem);
  v.Field("claimButton", claimButton);
  v.Field("soldierImage", soldierImage);
  v.Field("offsetForSoldierIconGetCharacterUpgrade", offsetForSoldierIconGetCharacterUpgrade);
  v.Field("upgradeImage", upgradeImage);
  v.Field("upgradeText", upgradeText);
  v.Field("getSoldierTextSize", getSoldierTextSize);
  v.Field("freeButtonRoot", freeButtonRoot);
  v.Field("currencyButtonRoot", currencyButtonRoot);
  v.Field("adsButtonSprite", adsButtonSprite);
  v.Field("smallTextSize", smallTextSize);
  v.Field("normalTextSize", normalTextSize);
  v.Field("infoButton", infoButton);
  v.Field("infoButtonGroup", infoButtonGroup);
  v.Field("closeInfoButtonGroup", closeInfoButtonGroup);
  v.Field("upgradeInfoBubble", upgradeInfoBubble);
  v.Field("showHideAnimations", showHideAnimations);
}

}  // namespace roadsquad
