// The set pieces that tie the road to the ads, in the real game scene: the teleport pair and
// its block time, the rewarded truck and its ad (failed, watched, across restarts), and the
// rush mode an ad place offers, which must give back exactly what it changed however it ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/rush_mode/nuke_window.h"
#include "game/rush_mode/rush_mode_unit_component.h"
#include "game/units/weapons/bullet.h"
#include "game/ui/hud/currency_item.h"
#include "game/rush_mode/rush_mode_window.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/units/follower_player.h"
#include "tests/game/set_pieces/set_piece_world.h"

namespace roadsquad::test {
namespace {

using SetPiecesTest = SetPieceWorld;

int CountPlace(const std::vector<nlohmann::json>& events, const std::string& place) {
  int count = 0;
  for (const auto& line : events)
    if (line.value("place", "") == place) ++count;
  return count;
}

TEST_F(SetPiecesTest, ATeleportUsedTwiceInsideItsBlockTimeMovesTheCrowdOnce) {
  SetAds(R"({"durationSeconds": 0.2})");
  LaunchRoad();
  std::vector<bool> teleports;
  const rs::ListenerId listener =
      Teleport::OnTeleported.AddListener([&](bool fromFirst) { teleports.push_back(fromFirst); });
  DriveLeaderTo(FirstArch());
  for (int i = 0; i < 300 && teleports.empty(); ++i) StepFrame();
  ASSERT_EQ(teleports, std::vector<bool>{true});
  EXPECT_LT(rs::math::Distance(Leader()->Position(), SecondArrival()), 0.5f);
  EXPECT_TRUE(Teleporter()->IsTeleportBlocked());
  EXPECT_EQ(CountPlace(EventsNamed("interstitial"), "ad_interstitial_teleport"), 1);

  // Straight into the arrival arch: closed.
  DriveLeaderTo(SecondArch());
  StepSeconds(0.5);
  EXPECT_EQ(teleports.size(), 1u);
  EXPECT_LT(rs::math::Distance(Leader()->Position(), SecondArch()), 0.5f);

  // Once the block time is over, the way back opens.
  StepSeconds(Teleporter()->teleportBlockTime);
  EXPECT_FALSE(Teleporter()->IsTeleportBlocked());
  DriveLeaderTo(SecondArrival());
  DriveLeaderTo(SecondArch());
  for (int i = 0; i < 300 && teleports.size() < 2; ++i) StepFrame();
  EXPECT_EQ(teleports, (std::vector<bool>{true, false}));
  EXPECT_LT(rs::math::Distance(Leader()->Position(), FirstArch() + rs::Vector3{0, 0, -5}), 0.5f);
  Teleport::OnTeleported.RemoveListener(listener);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(SetPiecesTest, TheTruckDropsNothingForAFailedAdAndOnceForAWatchedOneAlsoAcrossARestart) {
  SetAds(R"({"rewardedSucceeds": false, "durationSeconds": 0.2})");
  LaunchRoad();
  RewardedTruck* truck = Truck();
  ASSERT_NE(truck, nullptr);
  DriveLeaderTo(ByTheTruck());
  TrackRewardPopup* popup = truck->Popup();
  ASSERT_NE(popup, nullptr);
  // Money 5 x 10, Oil 3 x 5, Steel 3 x 5: the largest on top, the other two in a row.
  ASSERT_EQ(popup->Items().size(), 3u);
  EXPECT_EQ(popup->Items()[0]->Value(), CurrencyValue(ResourceType::Money, 50));
  EXPECT_EQ(popup->Items()[1]->Value(), CurrencyValue(ResourceType::Oil, 15));
  EXPECT_EQ(popup->Items()[2]->Value(), CurrencyValue(ResourceType::Steel, 15));
  EXPECT_EQ(CountPlace(EventsNamed("rewarded_offer"), "ad_rewarded_resources"), 1);
  popup->claimButton->Press();
  WaitForAd();
  StepSeconds(1);
  EXPECT_FALSE(truck->HasEverDropped());
  EXPECT_EQ(truck->Popup(), popup);  // still offered
  EXPECT_EQ(StoredRecord().buildingsDropTime.Find(2), nullptr);

  SetAds(R"({"rewardedSucceeds": true, "durationSeconds": 0.2})");
  Restart();
  WaitForLanding();
  truck = Truck();
  DriveLeaderTo(ByTheTruck());
  ASSERT_NE(truck->Popup(), nullptr);
  truck->Popup()->claimButton->Press();
  WaitForAd();
  StepSeconds(1);
  EXPECT_TRUE(truck->HasEverDropped());
  EXPECT_NE(StoredRecord().buildingsDropTime.Find(2), nullptr);
  for (const auto& cargo : truck->visualResources) EXPECT_FALSE(cargo->activeSelf());
  const size_t items = truck->DroppedResources().size();
  EXPECT_EQ(items, 11u);
  // Walking away and back offers nothing more.
  DriveLeaderAside();
  DriveLeaderTo(ByTheTruck());
  StepSeconds(0.5);
  EXPECT_EQ(truck->Popup(), nullptr);

  Restart();
  WaitForLanding();
  truck = Truck();
  EXPECT_TRUE(truck->HasEverDropped());
  for (const auto& cargo : truck->visualResources) EXPECT_FALSE(cargo->activeSelf());
  DriveLeaderTo(ByTheTruck());
  StepSeconds(0.5);
  EXPECT_EQ(truck->Popup(), nullptr);
  EXPECT_TRUE(truck->DroppedResources().empty());
}

TEST_F(SetPiecesTest, WithTheTruckSwitchedOffRemotelyItIsGone) {
  nlohmann::json config = nlohmann::json::parse(ReadFile(userDir / "remote_config.json"));
  config["is_reward_truck_available"] = 0;
  WriteFile(userDir / "remote_config.json", config.dump());
  LaunchRoad();
  EXPECT_FALSE(Truck()->gameObject()->activeSelf());
}

class RushModeTest : public SetPieceWorld {
 protected:
  struct UnitState {
    float fireRate;
    bool canBeHurt;
    float followSpeed;
  };
  std::vector<UnitState> Units() const {
    std::vector<UnitState> states;
    for (FollowerPlayer* unit : Crowd()->AllCharacters())
      states.push_back({unit->CurrentFireRate(), unit->CanReceiveDamage(), unit->limitedSpeed});
    return states;
  }
  static RushModeWindow* Window() {
    return dynamic_cast<RushModeWindow*>(WindowManager::Instance()->GetActiveWindow(WindowType::RushMode));
  }
  // Walks into the ad place and takes the offer.
  void StartRush() {
    DriveLeaderTo(AdPlace());
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Rush()->IsOfferOpen());
    EXPECT_EQ(rs::Time::timeScale(), 0.0f);
    Window()->okButton->Button()->Press();
    ASSERT_TRUE(Rush()->IsRushModeStarted());
    EXPECT_EQ(rs::Time::timeScale(), 1.0f);
  }
  static void ExpectSame(const std::vector<UnitState>& now, const std::vector<UnitState>& before) {
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_FLOAT_EQ(now[i].fireRate, before[i].fireRate) << "unit " << i;
      EXPECT_EQ(now[i].canBeHurt, before[i].canBeHurt) << "unit " << i;
      EXPECT_FLOAT_EQ(now[i].followSpeed, before[i].followSpeed) << "unit " << i;
    }
  }
};

TEST_F(RushModeTest, ARushRestoresSpeedVulnerabilityAndFireRateExactly) {
  SetAds(R"({"durationSeconds": 0.2})");
  LaunchRoad();
  const float speed = Crowd()->MainPointSpeed();
  const std::vector<UnitState> before = Units();
  StartRush();
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed * Rush()->speedMultiplier);
  for (FollowerPlayer* unit : Crowd()->AllCharacters()) {
    RushModeUnitComponent* rush = unit->GetComponentInChildren<RushModeUnitComponent>(true);
    ASSERT_NE(rush, nullptr);
    EXPECT_FALSE(unit->CanReceiveDamage());
    EXPECT_FLOAT_EQ(unit->CurrentFireRate(), rush->newFireRate);
    // It keeps up with the faster leader.
    EXPECT_GT(unit->limitedSpeed, 7.0f);
    EXPECT_NE(rush->CreatedEffect(), nullptr);
    EXPECT_NE(rush->CreatedEffect()->transform(), unit->transform());
  }
  const std::vector<rs::Vector3> sizes = [this] {
    std::vector<rs::Vector3> all;
    for (FollowerPlayer* unit : Crowd()->AllCharacters()) all.push_back(unit->transform()->lossyScale());
    return all;
  }();
  StepSeconds(1.0);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const rs::Vector3 now = Crowd()->AllCharacters()[i]->transform()->lossyScale();
    EXPECT_NEAR(now.x, sizes[i].x, 1e-4f) << "unit " << i << " grew";
  }
  EXPECT_EQ(CountPlace(EventsNamed("interstitial"), "ad_interstitial_in_game_place"), 1);
  // Something else speeds the leader up meanwhile: only the rush's part comes off.
  Crowd()->SetMainPointSpeed(Crowd()->MainPointSpeed() + 2);
  StepSeconds(Rush()->time + 0.3);
  EXPECT_FALSE(Rush()->IsRushModeStarted());
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed + 2);
  ExpectSame(Units(), before);
  StepSeconds(0.5);
  EXPECT_EQ(Window(), nullptr);
  // The place does not offer again.
  DriveLeaderAside();
  DriveLeaderTo(AdPlace());
  EXPECT_FALSE(Rush()->IsOfferOpen());
}

TEST_F(RushModeTest, ACrowdWipedOutDuringTheRushGetsEverythingBackAtOnce) {
  SetAds(R"({"durationSeconds": 0.2})");
  LaunchRoad();
  const float speed = Crowd()->MainPointSpeed();
  const std::vector<UnitState> before = Units();
  StartRush();
  StepSeconds(0.5);
  KillWholeCrowd();
  EXPECT_FALSE(Rush()->IsRushModeStarted());
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed);
  ExpectSame(Units(), before);
  StepSeconds(Rush()->time);
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed);
}

// The crowd boards the finish helicopter in the middle of a rush: the level is over, so is the
// rush, and what it changed comes back at once (the crowd and its leader live on into the
// level change).
TEST_F(RushModeTest, ALevelEndingDuringTheRushGivesEverythingBackAtOnce) {
  SetAds(R"({"durationSeconds": 0.2})");
  LaunchRoad();
  const float speed = Crowd()->MainPointSpeed();
  const std::vector<UnitState> before = Units();
  StartRush();
  StepSeconds(0.5);
  CurrentLevel()->OnLevelEnded();
  EXPECT_FALSE(Rush()->IsRushModeStarted());
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed);
  ExpectSame(Units(), before);
  StepSeconds(Rush()->time);
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed);
  ExpectSame(Units(), before);
}

TEST_F(RushModeTest, WithNoInterstitialAvailableTheAdPlaceOffersNoRush) {
  SetAds(R"({"interstitialAvailable": false})");
  LaunchRoad();
  const float speed = Crowd()->MainPointSpeed();
  DriveLeaderTo(AdPlace());
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(Rush()->IsOfferOpen());
  EXPECT_EQ(rs::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Crowd()->MainPointSpeed(), speed);
  EXPECT_EQ(CountPlace(EventsNamed("interstitial"), "ad_interstitial_in_game_place"), 0);
}

}  // namespace
}  // namespace roadsquad::test

namespace roadsquad::test {
namespace {

// The nuke test aid stays out of play unless the debug tools switch it on; its button with no
// enemy near only plays its press.
TEST_F(SetPiecesTest, TheNukeAidIsHiddenUnlessSwitchedOnAndFiresNothingWithNoEnemyNear) {
  LaunchRoad();
  WindowManager::Instance()->ShowWindow(WindowType::NukeWindow);
  auto* nuke = dynamic_cast<NukeWindow*>(WindowManager::Instance()->GetActiveWindow(WindowType::NukeWindow));
  ASSERT_NE(nuke, nullptr);
  EXPECT_FALSE(nuke->nukeObject->activeSelf());
  NukeWindow::SetDebugEnabled(true);
  EXPECT_TRUE(nuke->nukeObject->activeSelf());
  NukeWindow::SetDebugWindowShown(true);
  EXPECT_FALSE(nuke->nukeObject->activeSelf());
  NukeWindow::SetDebugWindowShown(false);
  EXPECT_TRUE(nuke->nukeObject->activeSelf());

  const size_t bulletsBefore = rs::FindObjectsOfType<Bullet>().size();
  nuke->FireButton_OnClick();
  StepFrames(3);
  EXPECT_EQ(rs::FindObjectsOfType<Bullet>().size(), bulletsBefore);
  NukeWindow::SetDebugEnabled(false);
}

}  // namespace
}  // namespace roadsquad::test
