#pragma once
// SetPieceWorld: the real game scene on FlowLevelA's road with the real set pieces added beside
// it: a teleport pair (arches at x 20, z 30 and z 60, arriving at z 65 and z 25), the rewarded
// truck (chest 2, at x -20, z 20) and a rush ad place (x -20, z 50). The ad simulator's
// settings are written before launch (ads.json).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/ads/ads_by_in_game_place.h"
#include "game/level_objects/resources/rewarded_truck.h"
#include "game/level_objects/resources/track_reward_popup.h"
#include "game/level_objects/teleport.h"
#include "game/rush_mode/rush_mode_controller.h"
#include "game/ui/window_manager.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {

class SetPieceWorld : public FlowTestWorld {
 protected:
  static constexpr const char* ROAD = "Levels/Fixtures/SetPieceRoad";
  static rs::Vector3 FirstArch() { return {20, 0, 30}; }
  static rs::Vector3 SecondArch() { return {20, 0, 60}; }
  static rs::Vector3 SecondArrival() { return {20, 0, 65}; }
  static rs::Vector3 ByTheTruck() { return {-22.5f, 0, 20}; }
  static rs::Vector3 AdPlace() { return {-20, 0, 50}; }

  void SetUp() override {
    FlowTestWorld::SetUp();
    const auto fixtures = contentDir / "resources" / "Levels" / "Fixtures";
    nlohmann::json road = nlohmann::json::parse(ReadFile(fixtures / "FlowLevelA.json"));
    road["root"]["name"] = "SetPieceRoad";
    auto place = [](const char* templ, const char* name, rs::Vector3 at, nlohmann::json more) {
      nlohmann::json overrides = {
          {".", {{"fields", {{"Transform", {{"localPosition", {at.x, at.y, at.z}}}}}}}}};
      if (more.is_object()) overrides.update(more);
      return nlohmann::json{{"template", templ}, {"name", name}, {"overrides", overrides}};
    };
    auto local = [](float x, float y, float z) {
      return nlohmann::json{{"fields", {{"Transform", {{"localPosition", {x, y, z}}}}}}};
    };
    auto& children = road["root"]["children"];
    children.push_back(place("LevelObjects/Teleport", "Teleport0", FirstArch(),
                             {{"SecondEnter", local(0, 0, 30)},
                              {"SecondArrival", local(0, 0, 35)},
                              {"FirstArrival", local(0, 0, -5)}}));
    children.push_back(place("LevelObjects/RewardedTruck", "Truck0", {-20, 0, 20}, {}));
    children.push_back(place("LevelObjects/AdPlace", "AdPlace0", AdPlace(), {}));
    for (auto& component : road["root"]["components"])
      if (component["type"] == "Level") component["resourcesBuildings"].push_back("Truck0");
    WriteFile(fixtures / "SetPieceRoad.json", road.dump());
    SetRemoteLevels({ROAD, LEVEL_B});
  }

  void SetAds(std::string_view json) { WriteFile(userDir / "ads.json", json); }
  void LaunchRoad() {
    Launch();
    WaitForLanding();
  }
  RewardedTruck* Truck() const {
    return dynamic_cast<RewardedTruck*>(CurrentLevel()->resourcesBuildings[2].Get());
  }
  Teleport* Teleporter() const { return CurrentLevel()->GetComponentInChildren<Teleport>(true); }
  // Steps until the running ad has closed (the simulator's ads take real seconds).
  void WaitForAd() {
    for (int i = 0; i < 2000 && rs::PublisherSdk::IsAdShowing(); ++i) StepFrame();
    ASSERT_FALSE(rs::PublisherSdk::IsAdShowing());
  }
  static RushModeController* Rush() { return RushModeController::Instance(); }
};

}  // namespace roadsquad::test
