// Upgrades in a running level: the popup of a level's building, a purchase kept in the level's
// saved state through the level manager, and the next run offering what comes after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/ui/button.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/upgrades/upgrade_building.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad {
namespace {

using CT = CharacterType;

// Runs the launched game on a fixture level instead of a hand-made controller, so the offers come
// from the level's own content.
class UpgradeLevelFlowTest : public test::FlowTestWorld {
 protected:
  // A resource path without extension; it must match the place the file is copied to in SetUp.
  static constexpr const char* UPGRADE_LEVEL = "Levels/Fixtures/UpgradeFlowLevel";

  void SetUp() override {
    // Has to run before the copy, which writes into the content folder of this world.
    FlowTestWorld::SetUp();
    std::filesystem::copy_file(std::filesystem::path(ROADSQUAD_TEST_FIXTURES).parent_path() /
                                   "game/level_upgrades/fixtures/UpgradeFlowLevel.json",
                               contentDir / "resources/Levels/Fixtures/UpgradeFlowLevel.json");
    SetRemoteLevels({UPGRADE_LEVEL});
  }

  // Looked up on each call, because Restart() leads to a new level and a pointer kept from before
  // would be stale.
  UpgradeBuilding* Building() const {
    return CurrentLevel()->GetComponentInChildren<UpgradeBuilding>();
  }
  // Empty when no popup is open.
  std::vector<CT> Offers() const {
    std::vector<CT> kinds;
    if (UpgradePopup* popup = Building()->Popup())
      for (UpgradeItem* item : popup->ActiveItems()) kinds.push_back(item->GetCharacterType());
    return kinds;
  }
  void WalkIntoBuilding() { DriveLeaderTo(Building()->transform()->position()); }
};

TEST_F(UpgradeLevelFlowTest, PurchaseIsKeptWithTheLevelAndNotOfferedAgain) {
  SaveManager::SetMoney(500);
  Launch();
  WaitForLanding();
  WalkIntoBuilding();
  ASSERT_NE(Building()->Popup(), nullptr);
  EXPECT_EQ(Offers(), (std::vector<CT>{CT::Sniper, CT::Soldier}));
  // Gives the pop-in animation time to play before the button is pressed.
  StepSeconds(0.5);

  UpgradeItem* sniper = Building()->Popup()->ActiveItems()[0];
  ASSERT_FALSE(sniper->IsByAds());
  ASSERT_TRUE(sniper->CanBuy());
  sniper->claimButton->Button()->Press();
  StepFrame();
  // Checked first in the running manager, then in the stored record, which is what the next run
  // reads.
  EXPECT_EQ(Manager()->CurrentLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Sniper});
  EXPECT_EQ(StoredRecord().openedUpgrades, std::vector<CT>{CT::Sniper});
  EXPECT_EQ(StoredRecord().levelName, "upgrade_flow_level");
  // Shotgun takes the place of the bought Sniper, while the ad offer, Soldier, stays last.
  EXPECT_EQ(Offers(), (std::vector<CT>{CT::Shotgun, CT::Soldier}));
  EXPECT_EQ(EventsNamed("custom").size(), 1u);

  Restart();
  EXPECT_EQ(Manager()->CurrentLevelSavedInfo().openedUpgrades, std::vector<CT>{CT::Sniper});
  WaitForLanding();
  WalkIntoBuilding();
  ASSERT_NE(Building()->Popup(), nullptr);
  // The ad kind is not carried into the new run, so Soldier moves to the front and Shotgun becomes
  // the last offer.
  EXPECT_EQ(Offers(), (std::vector<CT>{CT::Soldier, CT::Shotgun}));
  // The message is evaluated on failure only, so front() is not called on an empty list.
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

}  // namespace
}  // namespace roadsquad
