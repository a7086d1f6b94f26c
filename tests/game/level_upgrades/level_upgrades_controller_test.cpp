// The level's upgrade offers: their order, which kinds qualify, and what a purchase records.

#include "game/upgrades/level_upgrades_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/level_saved_info.h"
#include "game/units/player_controller.h"
#include "game/upgrades/upgrade_building.h"
#include "tests/game/level_upgrades/level_upgrades_test_support.h"

namespace roadsquad {
namespace {

using test::Level;
using test::Money;
using test::Spawn;
using CT = CharacterType;

// Checks which kinds the controller offers by joining them into one string, so that order, repeats
// and omissions show in a single comparison. The case tables write purchases and levels to the
// saved state, make a controller, ask it and destroy it before the next case. The later tests buy
// through Upgrade, restart, and read back the saved purchases, the levels and the reported events.
// The last one needs no purchase and follows the remembered ad kind from building to building.
std::string Names(const std::vector<CT>& types) {
  std::string text;
  // The brackets matter: + binds tighter than ?:, so without them the first name would be lost.
  for (CT type : types) text += (text.empty() ? "" : ",") + CharacterTypeName(type);
  return text;
}

class LevelUpgradesControllerTest : public test::LevelUpgradesWorld {
 protected:
  void SetUp() override {
    LevelUpgradesWorld::SetUp();
    StartSdk();
    // Three levels for every kind, each with its own price so offers can be told apart.
    SetTables({{CT::Soldier, {Spawn({Money(10)}), Level({Money(11)}), Level({Money(12)})}},
               {CT::Sniper, {Level({Money(20)}), Level({Money(21)}), Level({Money(22)})}},
               {CT::Shotgun, {Level({Money(30)}), Level({Money(31)}), Level({Money(32)})}},
               {CT::RocketBomber, {Spawn({Money(40)}), Level({Money(41)}), Level({Money(42)})}}});
  }
  // Writes a new record for the level, so purchases left by an earlier case do not add up with
  // these.
  static void SetOpened(std::vector<CT> opened) {
    LevelSavedInfo saved("level_1");
    saved.openedUpgrades = std::move(opened);
    SaveManager::SetLevelSavedInfo(saved);
  }
};

// The designer's order, minus what this level's purchases used up, then the kinds of the
// infinity sequence that left it and are still under their cap.
TEST_F(LevelUpgradesControllerTest, SequenceUsesUpPurchasesThenAddsKindsUnderTheirCap) {
  struct Case {
    const char* name;
    std::vector<CT> opened;
    int soldierLevel;
    const char* expected;
  };
  // With both soldiers bought, Soldier, Soldier, Sniper shrinks to Sniper. Soldier then returns
  // from the infinity sequence because level 2 is under its cap of 5, and RocketBomber joins at 0
  // under 2. Sniper is not added twice, and Shotgun at 0 is not under its cap of 0. In the last
  // case Tank removes nothing, and the bought Sniper does not come back because it has no cap.
  const Case cases[] = {
      {"nothing bought", {}, 0, "Soldier,Soldier,Sniper,RocketBomber"},
      {"one soldier bought", {CT::Soldier}, 1, "Soldier,Sniper,RocketBomber"},
      {"both soldiers bought", {CT::Soldier, CT::Soldier}, 2, "Sniper,Soldier,RocketBomber"},
      {"soldier at its cap", {CT::Soldier, CT::Soldier}, 5, "Sniper,RocketBomber"},
      {"a kind not in the list bought", {CT::Tank, CT::Sniper}, 0, "Soldier,Soldier,RocketBomber"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOpened(c.opened);
    SetSavedLevel(CT::Soldier, c.soldierLevel);
    LevelUpgradesController* controller = MakeController({CT::Soldier, CT::Soldier, CT::Sniper});
    controller->infinityUpgradeSequence = {CT::Soldier, CT::Sniper, CT::RocketBomber, CT::Shotgun};
    // Sniper has no cap entry; Shotgun's cap is its current level.
    controller->maxUpgradeLevelByCharacter = {
        {CT::Soldier, 5}, {CT::RocketBomber, 2}, {CT::Shotgun, 0}};
    EXPECT_EQ(Names(controller->UpgradesSequence()), c.expected);
    rs::Destroy(controller->gameObject());
  }
}

TEST_F(LevelUpgradesControllerTest, DefaultInfinitySequence) {
  // Built directly, without MakeController, so the member's own default is what gets compared.
  LevelUpgradesController defaults;
  EXPECT_EQ(Names(defaults.infinityUpgradeSequence), "Soldier,Sniper,RocketBomber,Shotgun");
}

TEST_F(LevelUpgradesControllerTest, OffersFollowTheSequenceAndItsRules) {
  struct Case {
    const char* name;
    std::vector<CT> sequence;
    bool canBeTheSameType;
    CT excluded;
    int count;
    int sniperLevel;
    const char* expected;
  };
  // A kind qualifies while the table has a row for its saved level: rows exist for 0, 1 and 2, so
  // a Sniper at 3 is skipped, and Tank has no rows at all. Fewer offers than asked may come back,
  // as when Sniper is excluded and Soldier alone remains. With repeats allowed, Sniper and Tank
  // give Sniper twice, but Sniper and Soldier give one of each.
  const Case cases[] = {
      {"designer order",
       {CT::Shotgun, CT::Sniper, CT::Soldier},
       false,
       CT::None,
       2,
       0,
       "Shotgun,Sniper"},
      {"one asked", {CT::Shotgun, CT::Sniper}, false, CT::None, 1, 0, "Shotgun"},
      {"fully upgraded kind skipped",
       {CT::Sniper, CT::Soldier, CT::Shotgun},
       false,
       CT::None,
       2,
       3,
       "Soldier,Shotgun"},
      {"excluded kind never offered",
       {CT::Sniper, CT::Sniper, CT::Soldier},
       false,
       CT::Sniper,
       2,
       0,
       "Soldier"},
      {"a kind once when kinds may not repeat",
       {CT::Soldier, CT::Soldier, CT::Sniper},
       false,
       CT::None,
       2,
       0,
       "Soldier,Sniper"},
      {"kinds may repeat",
       {CT::Soldier, CT::Soldier, CT::Sniper},
       true,
       CT::None,
       2,
       0,
       "Soldier,Soldier"},
      {"two kinds with repeats allowed",
       {CT::Sniper, CT::Soldier},
       true,
       CT::None,
       2,
       0,
       "Sniper,Soldier"},
      {"one upgradable kind offered twice",
       {CT::Sniper, CT::Tank},
       true,
       CT::None,
       2,
       0,
       "Sniper,Sniper"},
      {"nothing upgradable", {CT::Tank}, true, CT::None, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, zero included, because the level 3 of the fully upgraded case would
    // otherwise carry over into the next ones.
    SetSavedLevel(CT::Sniper, c.sniperLevel);
    LevelUpgradesController* controller = MakeController(c.sequence, 0, c.canBeTheSameType);
    std::vector<CT> types = {CT::Tank};  // stale contents are replaced
    std::vector<UpgradeSettings> offers = controller->GetUiUpgrades(c.count, types, c.excluded);
    EXPECT_EQ(Names(types), c.expected);
    ASSERT_EQ(offers.size(), types.size());
    // Offers and kinds run in parallel. When a kind is offered twice, both entries hold its
    // current upgrade, not the current one and the one after.
    for (size_t i = 0; i < offers.size(); ++i)
      EXPECT_EQ(offers[i], *controller->GetCharacterUpgrade(types[i])) << "offer " << i;
    rs::Destroy(controller->gameObject());
  }
}

TEST_F(LevelUpgradesControllerTest, OneOfferUntilEnoughPurchasesInTheLevel) {
  // The threshold is 2: no purchase or one still means a single offer, and the second ends it. The
  // kind does not matter, since Sniper counts without being in the sequence. One controller serves
  // all three checks, so the saved list has to be read at each call.
  LevelUpgradesController* controller = MakeController({CT::Soldier}, 2);
  SetOpened({});
  EXPECT_TRUE(controller->IsOneUpgrade());
  SetOpened({CT::Soldier});
  EXPECT_TRUE(controller->IsOneUpgrade());
  SetOpened({CT::Soldier, CT::Sniper});
  EXPECT_FALSE(controller->IsOneUpgrade());
}

// A purchase is in the level's saved state at once, raises the kind's saved level, and is
// reported with the new level, the kind and how it was paid.
TEST_F(LevelUpgradesControllerTest, PurchaseIsSavedAppliedAndReported) {
  rs::GameObject::Create("Crowd")->AddComponent<PlayerController>();
  // RocketBomber starts at 1 and Sniper at 0, so the new levels 2 and 1 differ and a mix-up
  // between the kinds would show.
  SetSavedLevel(CT::RocketBomber, 1);
  LevelUpgradesController* controller = MakeController({CT::RocketBomber, CT::Sniper});
  // The flag says how the upgrade was paid: true is reported as "ads", false as "money".
  controller->Upgrade(CT::RocketBomber, true);
  controller->Upgrade(CT::Sniper, false);

  Restart();
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades,
            (std::vector<CT>{CT::RocketBomber, CT::Sniper}));
  EXPECT_EQ(SavedLevel(CT::RocketBomber), 2);
  EXPECT_EQ(SavedLevel(CT::Sniper), 1);
  const auto events = EventsNamed("custom");
  ASSERT_EQ(events.size(), 2u);
  // The sequence number is copied from the event itself and so is not checked, while comparing the
  // whole object makes any extra or missing field fail.
  EXPECT_EQ(events[0], (nlohmann::json{{"seq", events[0]["seq"]},
                                       {"event", "custom"},
                                       {"name", "upgrade_character"},
                                       {"int1", 2},
                                       {"int2", 0},
                                       {"str1", "rocket_bomber"},
                                       {"str2", "ads"}}));
  EXPECT_EQ(events[1]["int1"], 1);
  EXPECT_EQ(events[1]["str1"], "sniper");
  EXPECT_EQ(events[1]["str2"], "money");
}

// After a restart the bought kind's designer entry stays used up: it is not offered again.
TEST_F(LevelUpgradesControllerTest, BoughtOfferIsNotOfferedAgainAfterRestart) {
  SetOpened({});
  LevelUpgradesController* controller = MakeController({CT::Sniper, CT::Shotgun, CT::Soldier});
  controller->Upgrade(CT::Sniper, false);
  rs::Destroy(controller->gameObject());
  StepFrame();

  Restart();
  LevelUpgradesController* next = MakeController({CT::Sniper, CT::Shotgun, CT::Soldier});
  std::vector<CT> types;
  // Taking the bought Sniper out of Sniper, Shotgun, Soldier leaves the two expected kinds. Sniper
  // is only at level 1 and still has a row priced 21, so it is the purchase that keeps it out, not
  // a lack of upgrades.
  next->GetUiUpgrades(2, types, CT::None);
  EXPECT_EQ(Names(types), "Shotgun,Soldier");
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Sniper});
}

// The ad offer of a building is remembered until the crowd walks into another building.
TEST_F(LevelUpgradesControllerTest, RememberedAdKindBelongsToTheCurrentBuilding) {
  LevelUpgradesController* controller = MakeController({});
  auto* first = rs::GameObject::Create("First")->AddComponent<UpgradeBuilding>();
  auto* second = rs::GameObject::Create("Second")->AddComponent<UpgradeBuilding>();
  controller->ChangeCurrentBuilding(first);
  controller->SetUpgradedByAdsCharacterType(CT::Sniper);
  // Entering the same building again must not clear the kind; only a change to a different one
  // resets it to None.
  controller->ChangeCurrentBuilding(first);
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::Sniper);
  controller->ChangeCurrentBuilding(second);
  EXPECT_EQ(controller->UpgradedByAdsCharacterType(), CT::None);
  EXPECT_EQ(controller->CurrentBuilding(), second);
}

}  // namespace
}  // namespace roadsquad
