// The upgrade building: the leader point opens its popup and closing follows it out; the
// building's canvas takes touches only while a popup is open.

#include "game/upgrades/upgrade_building.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/units/point_to_follow.h"
#include "tests/game/level_upgrades/level_upgrades_test_support.h"

namespace roadsquad {
namespace {

using test::Level;
using test::Money;
using CT = CharacterType;

// Three kinds are on sale and the balance covers every price, so what opens depends on the
// leader's position alone. The leader starts 20 units away, outside the zone of a building at the
// origin.
class UpgradeBuildingTest : public test::LevelUpgradesWorld {
 protected:
  void SetUp() override {
    // Must come first: it sets the content root the templates are loaded from and writes the
    // ads.json that StartSdk() reads.
    LevelUpgradesWorld::SetUp();
    StartSdk();
    SetTables({{CT::Soldier, {Level({Money(30)}), Level({Money(50)})}},
               {CT::Sniper, {Level({Money(40)})}},
               {CT::Shotgun, {Level({Money(45)})}}});
    SetBalance(ResourceType::Money, 1000);
    controller = MakeController({CT::Soldier, CT::Sniper, CT::Shotgun});
    leader =
        rs::InstantiateAs<PointToFollow>(*rs::Resources::Load<rs::Template>("Players/LeaderPoint"),
                                         {0, 0, -20}, rs::math::kIdentity);
    ASSERT_NE(leader, nullptr);
  }

  // The building is placed below the controller's object, so the controller must still exist when
  // this is called.
  UpgradeBuilding* MakeBuilding(rs::Vector3 position) {
    auto buildingTemplate = rs::Resources::Load<rs::Template>("LevelObjects/UpgradeBuilding");
    EXPECT_TRUE(buildingTemplate);
    return rs::InstantiateAs<UpgradeBuilding>(*buildingTemplate, position, rs::math::kIdentity,
                                              controller->transform());
  }
  // The leader jumps rather than walks. Each of the three frames lasts one fixed step, which gives
  // physics the time to notice that it entered or left the zone.
  void WalkTo(rs::Vector3 position) {
    leader->PlaceAt(position);
    StepFrames(3, rs::Time::fixedDeltaTime());
  }
  // Looks at the whole parent chain, so a canvas switched off through a parent also counts as
  // closed.
  static bool CanvasTakesTouches(UpgradeBuilding* building) {
    return building->graphicRaycaster->gameObject()->activeInHierarchy();
  }

  // Plain pointers to scene objects: they are not cleared when the object is destroyed.
  LevelUpgradesController* controller = nullptr;
  PointToFollow* leader = nullptr;
};

TEST_F(UpgradeBuildingTest, LeaderOpensThePopupAndLeavingClosesIt) {
  UpgradeBuilding* building = MakeBuilding({0, 0, 0});
  StepFrame();
  EXPECT_FALSE(CanvasTakesTouches(building));
  EXPECT_EQ(building->Popup(), nullptr);

  WalkTo({0, 0, 0});
  UpgradePopup* popup = building->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(CanvasTakesTouches(building));
  EXPECT_EQ(popup->transform()->parent(), building->upgradePopupParent.Get());
  EXPECT_EQ(popup->transform()->localPosition(), building->popupOffset);
  EXPECT_EQ(controller->CurrentBuilding(), building);
  // Three kinds are in the sequence, but the popup has two places.
  EXPECT_EQ(popup->ActiveItems().size(), 2u);

  // The building forgets the popup on leaving, and a plain pointer cannot tell whether the object
  // still lives. The Ref turns false once it is destroyed.
  rs::Ref<UpgradePopup> open(popup);
  WalkTo({0, 0, -20});
  EXPECT_EQ(building->Popup(), nullptr);  // forgotten at once
  EXPECT_TRUE(open);                      // still shrinking away
  // Long enough for the hide animation to end, which is when the canvas stops taking touches.
  StepSeconds(0.5);
  EXPECT_FALSE(open);
  EXPECT_FALSE(CanvasTakesTouches(building));
}

// Crowd members walking through the zone open nothing.
TEST_F(UpgradeBuildingTest, OnlyTheLeaderPointOpensIt) {
  UpgradeBuilding* building = MakeBuilding({0, 0, 0});
  auto* member = rs::GameObject::Create("Member");
  // Starts outside, so that the later move is a real entry into the zone. With a collider and a
  // body the member can touch the zone as the leader does; it merely is no PointToFollow.
  member->transform()->SetPosition({0, 0, -20});
  member->AddComponent<rs::CapsuleCollider>();
  auto* body = member->AddComponent<rs::Rigidbody>();
  body->SetIsKinematic(true);
  StepFrame();
  member->transform()->SetPosition({0, 1, 0});
  StepFrames(3, rs::Time::fixedDeltaTime());
  EXPECT_EQ(building->Popup(), nullptr);
  EXPECT_FALSE(CanvasTakesTouches(building));
}

// Out and back in: the same ad offer. Another building: the ad kind starts afresh.
TEST_F(UpgradeBuildingTest, AdOfferKeptAtTheSameBuildingOnly) {
  UpgradeBuilding* first = MakeBuilding({0, 0, 0});
  UpgradeBuilding* second = MakeBuilding({40, 0, 0});
  // The building is made current before the ad kind is set, because arriving at a different
  // building drops the remembered kind.
  controller->ChangeCurrentBuilding(first);
  controller->SetUpgradedByAdsCharacterType(CT::Soldier);
  StepFrame();

  WalkTo({0, 0, 0});
  ASSERT_NE(first->Popup(), nullptr);
  EXPECT_EQ(first->Popup()->ActiveItems().back()->GetCharacterType(), CT::Soldier);
  WalkTo({0, 0, -20});
  WalkTo({0, 0, 0});
  ASSERT_NE(first->Popup(), nullptr);
  EXPECT_EQ(first->Popup()->ActiveItems().back()->GetCharacterType(), CT::Soldier);
  // Soldier was already the remembered ad kind, so neither opening counts as a new rewarded offer.
  EXPECT_TRUE(RewardedOfferPlaces().empty());

  WalkTo({0, 0, -20});
  WalkTo({40, 0, 0});
  ASSERT_NE(second->Popup(), nullptr);
  // With Soldier forgotten, the sequence order holds again: Soldier first for money, Sniper last
  // for an ad, and that new offer is the one reported.
  EXPECT_EQ(second->Popup()->ActiveItems().back()->GetCharacterType(), CT::Sniper);
  EXPECT_EQ(RewardedOfferPlaces(), std::vector<std::string>{"ad_rewarded_upgrade_sniper"});
}

// Stepping back in while the last popup still shrinks: the new popup's canvas keeps taking
// touches when the old one finishes hiding.
TEST_F(UpgradeBuildingTest, ReenteringWhileThePopupHidesKeepsTheCanvasTouchable) {
  UpgradeBuilding* building = MakeBuilding({0, 0, 0});
  StepFrame();
  // The three walks follow each other within a few fixed steps, less than the hide animation
  // takes, so the first popup is still shrinking when the second opens.
  WalkTo({0, 0, 0});
  WalkTo({0, 0, -20});
  WalkTo({0, 0, 0});
  ASSERT_NE(building->Popup(), nullptr);
  // Lets the first popup finish hiding; its end must not switch off the canvas the second one now
  // uses.
  StepSeconds(0.5);
  EXPECT_NE(building->Popup(), nullptr);
  EXPECT_TRUE(CanvasTakesTouches(building));
}

TEST_F(UpgradeBuildingTest, WithoutAControllerNothingOpens) {
  // The frame completes the removal before the building is made, so there is no controller left
  // for it to find.
  rs::Destroy(controller->gameObject());
  StepFrame();
  // MakeBuilding() cannot be used here, as it reads the transform of the controller just
  // destroyed.
  auto buildingTemplate = rs::Resources::Load<rs::Template>("LevelObjects/UpgradeBuilding");
  auto* building = rs::InstantiateAs<UpgradeBuilding>(*buildingTemplate, rs::Vector3{0, 0, 0},
                                                      rs::math::kIdentity);
  StepFrame();
  WalkTo({0, 0, 0});
  EXPECT_EQ(building->Popup(), nullptr);
  EXPECT_FALSE(CanvasTakesTouches(building));
}

}  // namespace
}  // namespace roadsquad
