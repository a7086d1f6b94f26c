// The upgrade popup and its offers, built from the game's templates: how many offers, which one
// is the ad offer, paying with currency or an ad, and what the offers show.

#include "game/ui/upgrades/upgrade_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/hud/currency_item.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/upgrades/ui_upgraded_parameter.h"
#include "game/ui/upgrades/upgrade_info_bubble.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup_info.h"
#include "game/upgrades/common_objects_data.h"
#include "tests/game/level_upgrades/level_upgrades_test_support.h"

namespace roadsquad {
namespace {

using test::CritChance;
using test::Damage;
using test::Health;
using test::Level;
using test::Money;
using test::Oil;
using test::Spawn;
using CT = CharacterType;

class UpgradePopupTest : public test::LevelUpgradesWorld {
 protected:
  void SetUp() override {
    LevelUpgradesWorld::SetUp();
    StartSdk();
    SetTables({{CT::Soldier, {Level({Money(30)}), Level({Money(50)}), Level({Money(70)})}},
               {CT::Sniper, {Level({Money(40)}), Level({Money(60)})}},
               {CT::Shotgun, {Spawn({Money(25)}), Level({Money(45)})}},
               {CT::RocketBomber, {Level({Money(35)})}}});
    SetBalance(ResourceType::Money, 1000);
  }

  UpgradePopup* OpenPopup(LevelUpgradesController* controller) {
    auto popupTemplate = rs::Resources::Load<rs::Template>("UI/Upgrades/UpgradePopup");
    EXPECT_TRUE(popupTemplate);
    if (!popupTemplate) return nullptr;
    rs::GameObject* copy = rs::Instantiate(*popupTemplate, controller->transform());
    auto* popup = copy->GetComponent<UpgradePopup>();
    auto info = std::make_shared<UpgradePopupInfo>();
    info->levelUpgradesController = controller;
    popup->Show(info);
    StepSeconds(0.6);  // the pop-in animations
    return popup;
  }
  static std::vector<CT> Kinds(UpgradePopup* popup) {
    std::vector<CT> kinds;
    for (UpgradeItem* item : popup->ActiveItems()) kinds.push_back(item->GetCharacterType());
    return kinds;
  }
  static std::vector<bool> ByAds(UpgradePopup* popup) {
    std::vector<bool> modes;
    for (UpgradeItem* item : popup->ActiveItems()) modes.push_back(item->IsByAds());
    return modes;
  }
  static bool ButtonPressable(UpgradeItem* item) {
    return item->claimButton->Button()->interactable();
  }
  static std::string Title(UpgradeItem* item) { return item->upgradeText->text(); }
  // The buy button pressed as the player does.
  void Press(UpgradeItem* item) {
    item->claimButton->Button()->Press();
    StepFrame();
  }
  void WaitForAd() { StepSeconds(0.4); }
};

TEST_F(UpgradePopupTest, OneCurrencyOfferWhileFewPurchasesInTheLevel) {
  LevelUpgradesController* controller = MakeController({CT::Sniper, CT::Soldier}, 1);
  UpgradePopup* popup = OpenPopup(controller);
  EXPECT_EQ(popup->NeededUpgradeCountOnScreen(), 1);
  EXPECT_EQ(Kinds(popup), std::vector<CT>{CT::Sniper});
  EXPECT_EQ(ByAds(popup), std::vector<bool>{false});
  EXPECT_TRUE(RewardedOfferPlaces().empty());
  EXPECT_EQ(popup->UpgradedCharacterTypes(), std::vector<CT>{CT::Sniper});
  EXPECT_EQ(popup->CurrentUpgrades().size(), 1u);
}

// A single offer of the kind remembered for an ad at this building stays an ad offer.
TEST_F(UpgradePopupTest, SingleOfferOfTheRememberedAdKindIsAnAdOffer) {
  LevelUpgradesController* controller = MakeController({CT::Sniper, CT::Soldier}, 1);
  controller->SetUpgradedByAdsCharacterType(CT::Sniper);
  UpgradePopup* popup = OpenPopup(controller);
  EXPECT_EQ(ByAds(popup), std::vector<bool>{true});
  EXPECT_TRUE(RewardedOfferPlaces().empty());  // already on offer here
}

TEST_F(UpgradePopupTest, TwoOffersTheLastForAnAd) {
  LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Sniper, CT::Shotgun});
  UpgradePopup* popup = OpenPopup(controller);
  EXPECT_EQ(Kinds(popup), (std::vector<CT>{CT::Soldier, CT::Sniper}));
  EXPECT_EQ(ByAds(popup), (std::vector<bool>{false, true}));
  EXPECT_EQ(RewardedOfferPlaces(), std::vector<std::string>{"ad_rewarded_upgrade_sniper"});
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::Sniper);
  UpgradeItem* ad = popup->ActiveItems()[1];
  EXPECT_TRUE(ad->freeButtonRoot->activeSelf());
  EXPECT_FALSE(ad->currencyButtonRoot->activeSelf());
  EXPECT_TRUE(ButtonPressable(ad));
}

// Reopening the popup of the same building keeps the ad kind last and reports no new offer; a
// remembered kind that is no longer offered is forgotten.
TEST_F(UpgradePopupTest, RememberedAdKindGoesLastOrIsForgotten) {
  LevelUpgradesController* controller = MakeController({CT::Sniper, CT::Soldier});
  controller->SetUpgradedByAdsCharacterType(CT::Sniper);
  UpgradePopup* popup = OpenPopup(controller);
  EXPECT_EQ(Kinds(popup), (std::vector<CT>{CT::Soldier, CT::Sniper}));
  EXPECT_EQ(ByAds(popup), (std::vector<bool>{false, true}));
  EXPECT_TRUE(RewardedOfferPlaces().empty());
  rs::Destroy(popup->gameObject());

  controller->SetUpgradedByAdsCharacterType(CT::RocketBomber);
  popup = OpenPopup(controller);
  EXPECT_EQ(Kinds(popup), (std::vector<CT>{CT::Sniper, CT::Soldier}));
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::Soldier);
  EXPECT_EQ(RewardedOfferPlaces(), std::vector<std::string>{"ad_rewarded_upgrade_soldier"});
}

// Paying with currency takes the price from the balance (stored too), records the purchase,
// keeps the ad offer where it was and puts the next offer in the bought one's place.
TEST_F(UpgradePopupTest, CurrencyPurchasePaysRecordsAndRefills) {
  SetBalance(ResourceType::Money, 100);
  LevelUpgradesController* controller =
      MakeController({CT::Soldier, CT::Sniper, CT::Shotgun, CT::RocketBomber});
  UpgradePopup* popup = OpenPopup(controller);
  UpgradeItem* ad = popup->ActiveItems()[1];
  Press(popup->ActiveItems()[0]);

  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 70);
  EXPECT_EQ(SaveManager::GetMoney(), 70);
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Soldier});
  EXPECT_EQ(SavedLevel(CT::Soldier), 1);
  EXPECT_TRUE(popup->WasUpgradeBought());
  EXPECT_EQ(Kinds(popup), (std::vector<CT>{CT::Shotgun, CT::Sniper}));
  EXPECT_EQ(popup->ActiveItems()[1], ad);
  EXPECT_EQ(ByAds(popup), (std::vector<bool>{false, true}));
  EXPECT_EQ(RewardedOfferPlaces().size(), 1u);  // the ad offer did not change
  const auto events = EventsNamed("custom");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["str2"], "money");

  Restart();
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Soldier});
  EXPECT_EQ(SaveManager::GetMoney(), 70);
}

// Short of the price, the buy button is locked and a press changes nothing; it unlocks as soon
// as the balance reaches the price.
TEST_F(UpgradePopupTest, InsufficientCurrencyRefusesUntilTheBalanceCovers) {
  SetBalance(ResourceType::Money, 29);
  LevelUpgradesController* controller = MakeController({CT::Soldier}, 1);
  UpgradePopup* popup = OpenPopup(controller);
  UpgradeItem* offer = popup->ActiveItems()[0];
  EXPECT_FALSE(offer->CanBuy());
  EXPECT_FALSE(ButtonPressable(offer));
  EXPECT_TRUE(offer->claimButton->IsLocked());
  offer->Claim();  // even a press that got through
  StepFrame();
  ASSERT_EQ(popup->ActiveItems(), std::vector<UpgradeItem*>{offer});
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 29);
  EXPECT_TRUE(SaveManager::GetLevelSavedInfo().openedUpgrades.empty());
  EXPECT_EQ(SavedLevel(CT::Soldier), 0);
  EXPECT_FALSE(popup->WasUpgradeBought());

  CurrencyManager::Instance()->AddCurrency(ResourceType::Money, 1);
  EXPECT_TRUE(offer->CanBuy());
  EXPECT_TRUE(ButtonPressable(offer));
  CurrencyManager::Instance()->AddCurrency(ResourceType::Money, -10);
  EXPECT_FALSE(ButtonPressable(offer));
}

// Every currency of a price must be covered.
TEST_F(UpgradePopupTest, EveryPriceEntryMustBeCovered) {
  SetTables({{CT::Soldier, {Level({Money(30), Oil(5)})}}});
  SetBalance(ResourceType::Money, 100);
  SetBalance(ResourceType::Oil, 4);
  UpgradePopup* popup = OpenPopup(MakeController({CT::Soldier}, 1));
  UpgradeItem* offer = popup->ActiveItems()[0];
  EXPECT_FALSE(offer->CanBuy());
  CurrencyManager::Instance()->AddCurrency(ResourceType::Oil, 1);
  ASSERT_TRUE(offer->CanBuy());
  Press(offer);
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 70);
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Oil), 0);
  EXPECT_EQ(SavedLevel(CT::Soldier), 1);
}

// The ad offer pays out only when the ad was watched to its end: then the purchase is made and
// a new ad offer appears at the end, reported as a new rewarded offer.
TEST_F(UpgradePopupTest, AdOfferUpgradesOnlyOnReward) {
  SetBalance(ResourceType::Money, 0);
  LevelUpgradesController* controller =
      MakeController({CT::Soldier, CT::Sniper, CT::Shotgun, CT::RocketBomber});
  UpgradePopup* popup = OpenPopup(controller);
  UpgradeItem* currencyOffer = popup->ActiveItems()[0];
  Press(popup->ActiveItems()[1]);
  EXPECT_TRUE(rs::PublisherSdk::IsAdShowing());
  EXPECT_TRUE(SaveManager::GetLevelSavedInfo().openedUpgrades.empty());
  Press(popup->ActiveItems()[1]);  // a second press while the ad runs asks for nothing
  WaitForAd();

  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Sniper});
  EXPECT_EQ(SavedLevel(CT::Sniper), 1);
  EXPECT_EQ(EventsNamed("rewarded").size(), 1u);
  EXPECT_EQ(EventsNamed("rewarded")[0]["place"], "ad_rewarded_upgrade_sniper");
  EXPECT_EQ(Kinds(popup), (std::vector<CT>{CT::Soldier, CT::Shotgun}));
  EXPECT_EQ(popup->ActiveItems()[0], currencyOffer);
  EXPECT_EQ(ByAds(popup), (std::vector<bool>{false, true}));
  EXPECT_EQ(RewardedOfferPlaces(),
            (std::vector<std::string>{"ad_rewarded_upgrade_sniper", "ad_rewarded_get_shotgun"}));
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::Shotgun);
  const auto events = EventsNamed("custom");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["str2"], "ads");
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 0);
}

TEST_F(UpgradePopupTest, AdClosedEarlyOrUnavailableGivesNothing) {
  for (const char* ads : {R"({"rewardedSucceeds": false, "rewardedDurationSeconds": 0.2})",
                          R"({"rewardedAvailable": false})"}) {
    SCOPED_TRACE(ads);
    rs::PublisherSdk::Reset();
    SetAds(ads);
    StartSdk();
    LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Sniper});
    UpgradePopup* popup = OpenPopup(controller);
    UpgradeItem* ad = popup->ActiveItems()[1];
    Press(ad);
    WaitForAd();
    EXPECT_TRUE(SaveManager::GetLevelSavedInfo().openedUpgrades.empty());
    EXPECT_EQ(SavedLevel(CT::Sniper), 0);
    ASSERT_EQ(popup->ActiveItems().size(), 2u);
    EXPECT_EQ(popup->ActiveItems()[1], ad);
    EXPECT_FALSE(ad->IsAdRunning());  // it may be pressed again
    rs::Destroy(controller->gameObject());
    StepFrame();
  }
}

// The watched ad pays out even when the crowd walked off and the popup closed meanwhile.
TEST_F(UpgradePopupTest, AdWatchedAfterThePopupClosedStillUpgrades) {
  LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Sniper});
  UpgradePopup* popup = OpenPopup(controller);
  Press(popup->ActiveItems()[1]);
  rs::Ref<UpgradePopup> closed(popup);
  rs::Destroy(popup->gameObject());
  StepFrame();
  ASSERT_FALSE(closed);
  WaitForAd();
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Sniper});
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::None);
}

// With repeats allowed and one kind left, both offers are that kind; buying one moves the
// other on to the next level, with the next level's price on its button.
TEST_F(UpgradePopupTest, RemainingOfferOfTheBoughtKindMovesToItsNextLevel) {
  SetTables({{CT::Soldier, {Level({Money(30)}), Level({Money(50)}), Level({Money(70)})}}});
  LevelUpgradesController* controller = MakeController({CT::Soldier}, 0, true);
  UpgradePopup* popup = OpenPopup(controller);
  ASSERT_EQ(Kinds(popup), (std::vector<CT>{CT::Soldier, CT::Soldier}));
  UpgradeItem* currencyOffer = popup->ActiveItems()[0];
  Press(popup->ActiveItems()[1]);
  WaitForAd();

  ASSERT_EQ(SavedLevel(CT::Soldier), 1);
  ASSERT_FALSE(popup->ActiveItems().empty());
  EXPECT_EQ(popup->ActiveItems()[0], currencyOffer);
  EXPECT_EQ(Title(currencyOffer), "LEVEL 2");
  ASSERT_EQ(currencyOffer->PriceLabels().size(), 1u);
  EXPECT_EQ(currencyOffer->PriceLabels()[0]->text->text(), "50");
  EXPECT_EQ(popup->CurrentUpgrades()[0].price[0].currencyValue, 50);
}

// A kind that cannot be upgraded any further leaves; with nothing left the empty item shows.
TEST_F(UpgradePopupTest, EmptyItemWhenNothingIsLeft) {
  SetTables({{CT::RocketBomber, {Level({Money(35)})}}});
  LevelUpgradesController* controller = MakeController({CT::RocketBomber}, 1);
  UpgradePopup* popup = OpenPopup(controller);
  ASSERT_EQ(popup->ActiveItems().size(), 1u);
  EXPECT_EQ(popup->EmptyItemObject(), nullptr);
  Press(popup->ActiveItems()[0]);
  EXPECT_TRUE(popup->ActiveItems().empty());
  EXPECT_NE(popup->EmptyItemObject(), nullptr);

  rs::Destroy(popup->gameObject());
  popup = OpenPopup(controller);
  EXPECT_TRUE(popup->ActiveItems().empty());
  EXPECT_NE(popup->EmptyItemObject(), nullptr);
}

TEST_F(UpgradePopupTest, PriceLabelsOnePerCurrencySmallerWhenSeveral) {
  SetTables({{CT::Soldier, {Level({Money(30), Oil(5)})}}, {CT::Sniper, {Level({Money(40)})}}});
  LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Sniper, CT::Sniper});
  controller->SetUpgradedByAdsCharacterType(CT::Soldier);  // puts Sniper first, paid in Money
  UpgradePopup* popup = OpenPopup(controller);
  ASSERT_EQ(Kinds(popup), (std::vector<CT>{CT::Sniper, CT::Soldier}));
  UpgradeItem* single = popup->ActiveItems()[0];
  ASSERT_EQ(single->PriceLabels().size(), 1u);
  EXPECT_EQ(single->PriceLabels()[0]->text->fontSize(), static_cast<int>(single->normalTextSize));
  EXPECT_EQ(single->PriceLabels()[0]->text->text(), "40");

  rs::Destroy(popup->gameObject());
  controller->SetUpgradedByAdsCharacterType(CT::Sniper);
  popup = OpenPopup(controller);
  ASSERT_EQ(Kinds(popup), (std::vector<CT>{CT::Soldier, CT::Sniper}));
  UpgradeItem* two = popup->ActiveItems()[0];
  const auto labels = two->PriceLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->Value(), Money(30));
  EXPECT_EQ(labels[1]->Value(), Oil(5));
  EXPECT_EQ(labels[1]->text->text(), "5");
  for (CurrencyItem* label : labels)
    EXPECT_EQ(label->text->fontSize(), static_cast<int>(two->smallTextSize));
  EXPECT_EQ(two->CreatedCurrencyItem(), labels.back());
}

// "LEVEL n" for the level after the next, counted from the starting kit; "GET <name>" for a
// new unit, without the arrow and the info button.
TEST_F(UpgradePopupTest, OfferTextsAndIcons) {
  SetTables({{CT::Sniper, {Level({Money(1)}), Level({Money(2)}), Level({Money(3)})}},
             {CT::Shotgun, {Spawn({Money(25)})}}});
  SetSavedLevel(CT::Sniper, 2);
  auto& sniper = CommonObjectsData::Instance()->charactersData[CT::Sniper];
  sniper.isDifferentUpgradeIcons = true;
  sniper.upgradeIconsByUpgradeLevel = {{2, {"Icons/SniperTwo", "Icons/SniperTwoAlt"}},
                                       {4, {"Icons/SniperFour", "Icons/SniperFourAlt"}}};
  LevelUpgradesController* controller = MakeController({CT::Sniper, CT::Shotgun});
  UpgradePopup* popup = OpenPopup(controller);
  ASSERT_EQ(Kinds(popup), (std::vector<CT>{CT::Sniper, CT::Shotgun}));

  UpgradeItem* level = popup->ActiveItems()[0];
  EXPECT_EQ(Title(level), "LEVEL 3");
  EXPECT_EQ(level->soldierImage->spritePath(), "Icons/SniperFour");
  EXPECT_TRUE(level->upgradeImage->gameObject()->activeSelf());
  EXPECT_TRUE(level->infoButton->gameObject()->activeSelf());
  EXPECT_EQ(level->AdsAnalyticKey(), "ad_rewarded_upgrade_sniper");

  UpgradeItem* get = popup->ActiveItems()[1];
  EXPECT_EQ(Title(get), "GET " + CommonObjectsData::GetCharactersData(CT::Shotgun).name);
  EXPECT_FALSE(get->upgradeImage->gameObject()->activeSelf());
  EXPECT_FALSE(get->infoButton->gameObject()->activeSelf());
  EXPECT_LE(get->upgradeText->resizeTextMaxSize(), get->getSoldierTextSize);
  EXPECT_EQ(get->AdsAnalyticKey(), "ad_rewarded_get_shotgun");
  EXPECT_EQ(RewardedOfferPlaces(), std::vector<std::string>{"ad_rewarded_get_shotgun"});
}

TEST_F(UpgradePopupTest, ParameterTexts) {
  struct Case {
    CharacterParameterType type;
    float current, next;
    const char* currentText;
    const char* addedText;
  };
  const Case cases[] = {
      {CharacterParameterType::CriticalChance, 0.1f, 0.15f, "10%", "+5"},
      {CharacterParameterType::CriticalChance, 0.05f, 0.2f, "5%", "+15"},
      {CharacterParameterType::CriticalChance, 0.333f, 0.4f, "33%", "+6"},
      {CharacterParameterType::Damage, 10.0f, 12.5f, "10", "+2.5"},
      {CharacterParameterType::Damage, 12.9f, 15.0f, "12", "+2.1"},
      {CharacterParameterType::Health, 100.0f, 115.0f, "100", "+15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentText);
    EXPECT_EQ(UiUpgradedParameter::CurrentValueText(c.type, c.current), c.currentText);
    EXPECT_EQ(UiUpgradedParameter::AddedValueText(c.type, c.current, c.next), c.addedText);
  }
}

// The bubble lists the offered level's parameters against the kind's saved values; its rows are
// made once and show the next level's changes after the offer moved on.
TEST_F(UpgradePopupTest, InfoBubbleRowsMadeOnceAndKeptCurrent) {
  SetTables({{CT::Soldier,
              {Level({Money(30)}, {Damage(12), CritChance(0.15f)}),
               Level({Money(50)}, {Damage(15), CritChance(0.2f)}), Level({Money(70)})}}});
  SetSavedParameters(CT::Soldier, {{CharacterParameterType::Damage, 10},
                                   {CharacterParameterType::CriticalChance, 0.1f}});
  LevelUpgradesController* controller = MakeController({CT::Soldier}, 0, true);
  UpgradePopup* popup = OpenPopup(controller);
  UpgradeItem* offer = popup->ActiveItems()[0];
  UpgradeInfoBubble* bubble = offer->upgradeInfoBubble.Get();
  EXPECT_FALSE(bubble->IsActive());
  EXPECT_EQ(bubble->CreatedRowCount(), 0);

  offer->infoButton->Button()->Press();
  StepSeconds(0.3);
  ASSERT_TRUE(bubble->IsActive());
  EXPECT_FALSE(offer->infoButtonGroup->activeSelf());
  EXPECT_TRUE(offer->closeInfoButtonGroup->activeSelf());
  auto rows = bubble->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->parameterNameText->text(),
            CommonObjectsData::GetParameterData(CharacterParameterType::Damage).name);
  EXPECT_EQ(rows[0]->currentValueText->text(), "10");
  EXPECT_EQ(rows[0]->addedValueText->text(), "+2");
  EXPECT_EQ(rows[1]->currentValueText->text(), "10%");
  EXPECT_EQ(rows[1]->addedValueText->text(), "+5");

  offer->infoButton->Button()->Press();
  EXPECT_FALSE(bubble->IsActive());
  EXPECT_TRUE(offer->infoButtonGroup->activeSelf());

  // The ad offer is bought: this offer moves on to level 2 of the kind.
  SetSavedParameters(CT::Soldier, {{CharacterParameterType::Damage, 12},
                                   {CharacterParameterType::CriticalChance, 0.15f}});
  Press(popup->ActiveItems()[1]);
  WaitForAd();
  ASSERT_EQ(popup->ActiveItems()[0], offer);
  offer->ShowInfo();
  EXPECT_EQ(bubble->CreatedRowCount(), 2);
  rows = bubble->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->currentValueText->text(), "12");
  EXPECT_EQ(rows[0]->addedValueText->text(), "+3");
  EXPECT_EQ(rows[1]->addedValueText->text(), "+5");
}

// The game can be killed after any write that reached the file. Every state the file passes
// through during a purchase is either before it (price still held, nothing bought) or after
// it (price paid, the level and the level's record of it kept): never paid and not bought.
TEST_F(UpgradePopupTest, AKillDuringAPurchaseNeverKeepsThePriceWithoutTheUpgrade) {
  SetTables({{CT::Soldier, {Level({Money(30), Oil(5)})}}});
  SetBalance(ResourceType::Money, 100);
  SetBalance(ResourceType::Oil, 10);
  UpgradePopup* popup = OpenPopup(MakeController({CT::Soldier}, 1));
  UpgradeItem* offer = popup->ActiveItems()[0];
  ASSERT_TRUE(offer->CanBuy());

  struct OnFile {
    int money, oil, soldierLevel;
    size_t openedUpgrades;
    bool operator==(const OnFile&) const = default;
  };
  // Called after every commit, when the store in memory equals what the file holds.
  std::vector<OnFile> commits;
  rs::PreferenceStore::SetCommitListener([&commits] {
    commits.push_back({SaveManager::GetMoney(), SaveManager::GetOil(),
                       SaveManager::GetCharacterUpgradeInfo(CT::Soldier).upgradeLevelNumber,
                       SaveManager::GetLevelSavedInfo().openedUpgrades.size()});
  });
  offer->Claim();
  rs::PreferenceStore::SetCommitListener(nullptr);

  const OnFile before{100, 10, 0, 0};
  const OnFile after{70, 5, 1, 1};
  ASSERT_FALSE(commits.empty());
  for (const OnFile& state : commits)
    EXPECT_TRUE(state == before || state == after)
        << "a kill here keeps Money " << state.money << ", Oil " << state.oil
        << ", Soldier level " << state.soldierLevel << ", " << state.openedUpgrades
        << " upgrades opened in the level";
  EXPECT_EQ(commits.back(), after);

  Restart();
  EXPECT_EQ(SaveManager::GetMoney(), 70);
  EXPECT_EQ(SaveManager::GetOil(), 5);
  EXPECT_EQ(SavedLevel(CT::Soldier), 1);
}

// A parameter the kind has no saved value for yet shows the new value alone.
TEST_F(UpgradePopupTest, InfoBubbleWithoutSavedValue) {
  SetTables({{CT::Sniper, {Level({Money(30)}, {Health(150)})}}});
  UpgradePopup* popup = OpenPopup(MakeController({CT::Sniper}, 1));
  UpgradeItem* offer = popup->ActiveItems()[0];
  offer->ShowInfo();
  auto rows = offer->upgradeInfoBubble->Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->currentValueText->text(), "150");
  EXPECT_EQ(rows[0]->addedValueText->text(), "");
}

// While the popup hides nothing can be bought any more.
TEST_F(UpgradePopupTest, HidingPopupTakesNoPurchase) {
  LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Sniper});
  UpgradePopup* popup = OpenPopup(controller);
  UpgradeItem* offer = popup->ActiveItems()[0];
  bool hidden = false;
  popup->Hide([&] { hidden = true; }, true);
  offer->Claim();
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 1000);
  StepSeconds(0.5);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(SaveManager::GetLevelSavedInfo().openedUpgrades.empty());
}

}  // namespace
}  // namespace roadsquad
