/*
 * Isolates each test from the process-wide state the game uses, builds a crowd and a gate, and
 * turns what the gate reports into lists the tests compare. SetUp redirects the save folder and
 * content root and resets the stores; TearDown undoes that. MakeGate puts in the prices before it
 * starts the gate, then Record keeps the differences between its running totals in stacks, while
 * zone crossings land in zoneEvents. MakeCrowd has to run before the leader is moved, because the
 * leader point belongs to the current PlayerController.
 */
#pragma once
// GateTestWorld: a crowd in front of a gate made from the game's own gate templates
// (LevelObjects/Gates/Gate1..3), in a fresh world with a private save folder. The crowd stands
// 20 m before the gate; the tests put the leader point (or a crowd member) into the gate's
// zones and step physics frames (one 0.02 s step each), writing down every stack the gate
// takes and when.
//
//   Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{ResourceType::Money, 300, 10}});
//   SetBalance(ResourceType::Money, 100);
//   LeaderToTransferZone();
//   StepSeconds(1.0);
//   EXPECT_EQ(StackSizes(), (std::vector<int>{10, 15, 20, 25, 30}));

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/game_module.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float GATE_STEP = 0.02f;

// One price entry as a test wants it: the default curve, maxCoefficientDuration 1.
struct Price {
  ResourceType type;
  int amount;
  int stackAmount = 10;
};

// One stack as the gate reported it.
struct Stack {
  ResourceType type;
  int size;
  double time;  // seconds since the world started
};

class GateTestWorld : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // mkdtemp replaces the trailing X characters in the buffer it is given, so this must be a
    // writable string; afterwards it names the folder actually created.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadsquad-gates-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    saveDir = pattern;
    // Redirected before the stores are reset, so that what they load afterwards comes from the
    // empty private folder and not from an earlier test.
    rs::UserData::SetDirectoryOverride(saveDir.string());
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Haptics::SetDeviceSearch(false);
    rs::DataAssets::ResetAll();
    // The event is static, so it belongs to no single gate and outlasts this fixture. The callback
    // captures this, which is why its id is kept for TearDown.
    zoneListener = Gate::OnGateZoneEntered.AddListener(
        [this](const std::vector<ResourceToTransfer>& price, bool entered) {
          zoneEvents.push_back({static_cast<int>(price.size()), entered});
        });
  }

  void TearDown() override {
    // Unsubscribed before the world goes down, so zone exits raised during destruction cannot
    // reach zoneEvents.
    Gate::OnGateZoneEntered.RemoveListener(zoneListener);
    TestWorld::TearDown();
    rs::DataAssets::ResetAll();
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(saveDir, error);
  }

  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    EXPECT_TRUE(result->valid()) << name;
    return result;
  }

  // A crowd of `units` soldiers standing ready 20 m before the gate.
  PlayerController* MakeCrowd(int units) {
    leaderTemplate = MakeTemplate(R"({"root": {"name": "Leader", "layer": "Player", "components": [
        {"type": "Rigidbody", "mass": 1, "drag": 28, "useGravity": false, "constraints": 116},
        {"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0], "isTrigger": true},
        {"type": "PointToFollow", "rigidbodySpeed": 10000}]}})",
                                  "Leader");
    soldierTemplate = MakeTemplate(R"({"root": {"name": "Soldier", "layer": "Friendly",
        "components": [
        {"type": "Rigidbody", "useGravity": false, "constraints": 116},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FollowerPlayer", "characterType": "Soldier", "rigidbody": ".", "collider": ".",
         "speed": 300, "limitedSpeed": 7,
         "healthSettings": {"healthPoints": 100, "healDelay": 1, "healingTime": 2,
                            "respawnTime": 2},
         "respawnFlyDuration": 1, "deadBodyHideTime": 1, "deadBodyFallTime": 0.5,
         "distanceForTeleport": 100}]}})",
                                   "Soldier");
    rs::Transform* players = rs::GameObject::Create("Players")->transform();
    PlayerController* crowd = nullptr;
    {
      // The batch stays open until the controller's formations, character list and templates are
      // assigned; Preinitialize and Initialize run after the block has closed it.
      rs::CreationBatch batch;
      rs::GameObject* root = rs::GameObject::Create("Crowd");
      rs::GameObject* formations = rs::GameObject::Create("Formations", root->transform());
      std::vector<CrowdInfo> infos;
      // One formation for each crowd size, so infos[n - 1] has n slots. They stand in a row 1 m
      // apart, centred on x = 0: for n = 3 at -1, 0 and 1.
      for (int n = 1; n <= units; ++n) {
        rs::GameObject* parent =
            rs::GameObject::Create("Crowd" + std::to_string(n), formations->transform());
        for (int k = 0; k < n; ++k)
          rs::GameObject::Create("Slot" + std::to_string(k), parent->transform())
              ->transform()
              ->SetLocalPosition({static_cast<float>(k) - 0.5f * (n - 1), 0, -1.5f});
        CrowdInfo info;
        info.parentTransform = parent->transform();
        infos.push_back(std::move(info));
      }
      crowd = root->AddComponent<PlayerController>();
      crowd->crowdInfos = std::move(infos);
      crowd->charactersToSpawn = std::vector<CharacterType>(units, CharacterType::Soldier);
      rs::AssetRef<rs::Template> soldier;
      soldier.Set(soldierTemplate);
      crowd->characters.push_back(soldier);
      crowd->singlePlayer.Set(leaderTemplate);
    }
    crowd->Preinitialize(nullptr, players, CROWD_START);
    crowd->Initialize(CROWD_START, CROWD_START, false, nullptr);
    StepFrames(2, GATE_STEP);
    return crowd;
  }

  // A gate from `path` at the origin, facing the crowd, with `prices` (when given) instead of
  // the template's, started with `paid`. Every stack it takes is written down.
  Gate* MakeGate(const std::string& path, const std::vector<Price>& prices = {},
                 const ResourceAmounts& paid = {}) {
    rs::GameObject* made = rs::Instantiate(rs::AssetRef<rs::Template>(path), rs::Vector3(0, 0, 0),
                                           rs::math::kIdentity);
    EXPECT_NE(made, nullptr) << path;
    Gate* gate = made ? made->GetComponent<Gate>() : nullptr;
    EXPECT_NE(gate, nullptr) << path;
    if (!gate) return nullptr;
    if (!prices.empty()) {
      // Copied by value because clear() destroys the original. The copy carries over the
      // template's fields that Price does not cover, so a template used with prices must have at
      // least one entry.
      const ResourceToTransfer model = gate->resourcesToTransfer.front();
      gate->resourcesToTransfer.clear();
      for (const Price& price : prices) {
        ResourceToTransfer entry = model;
        entry.resourceType = price.type;
        entry.resourceAmount = price.amount;
        entry.stackAmount = price.stackAmount;
        entry.coefficientCurve = ResourceToTransfer::DefaultCoefficientCurve();
        entry.maxCoefficientDuration = 1.0f;
        gate->resourcesToTransfer.push_back(entry);
      }
    }
    // Set, like the prices, before Initialize. Stacks then fall at 0, 0.25, 0.5 s and so on while
    // the leader point stays, which the tests' expected lists are built on.
    gate->spawnDelay = 0.25f;
    gate->Initialize(0, paid);
    Record(gate);
    return gate;
  }

  // The gate reports totals paid so far, not stack sizes, so a stack is the difference from the
  // previous report: Money totals of 10, then 25, give stacks of 10 and 15. A currency missing
  // from the previous report counts as 0, and an unchanged one adds no stack. lastTotals is not
  // kept per gate, so this suits one gate in a test.
  void Record(Gate* gate) {
    gate->OnResourcesCollected.AddListener([this](int, const ResourceAmounts& totals) {
      for (const auto& [type, amount] : totals) {
        const int before = lastTotals.TryGetValue(type, scratch) ? scratch : 0;
        if (amount != before) stacks.push_back({type, amount - before, rs::Time::time()});
      }
      lastTotals = totals;
    });
  }

  // The stored balance takes a difference, the one in memory the final amount. The difference must
  // be computed first: going from 100 to 1000 adds 900 to the prefs, but after SetCurrency it
  // would come out as 0.
  static void SetBalance(ResourceType type, int amount) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    currencies->AddCurrencyToPrefs(type, amount - currencies->GetCurrency(type));
    currencies->SetCurrency(type, amount);
  }
  static int Balance(ResourceType type) { return CurrencyManager::Instance()->GetCurrency(type); }

  // Null until a crowd exists; PlaceLeader uses the result unchecked.
  PointToFollow* Leader() const {
    PlayerController* crowd = PlayerController::Current();
    return crowd ? crowd->MainPointToFollow() : nullptr;
  }
  // Inside both zones, just before the leaves.
  void LeaderToTransferZone() { PlaceLeader({0, 0, -2}); }
  // Inside the show zone only.
  void LeaderToShowZone() { PlaceLeader({0, 0, -9}); }
  void LeaderAway() { PlaceLeader(CROWD_START); }
  // Steps one frame after the move, so the gate has already reacted when this returns: entering
  // the transfer zone yields the first stack without a StepSeconds call.
  void PlaceLeader(rs::Vector3 position) {
    Leader()->PlaceAt(position);
    StepFrame(GATE_STEP);
  }

  // Rounds to the nearest whole frame instead of cutting off: 0.25 s is 12.5 frames and becomes
  // 13.
  void StepSeconds(double seconds) {
    StepFrames(static_cast<int>(seconds / GATE_STEP + 0.5), GATE_STEP);
  }

  std::vector<int> StackSizes() const {
    std::vector<int> sizes;
    for (const Stack& stack : stacks) sizes.push_back(stack.size);
    return sizes;
  }
  std::vector<ResourceType> StackTypes() const {
    std::vector<ResourceType> types;
    for (const Stack& stack : stacks) types.push_back(stack.type);
    return types;
  }

  static inline const rs::Vector3 CROWD_START{0, 0, -20};

  struct ZoneEvent {
    int priceEntries;
    bool entered;
    bool operator==(const ZoneEvent&) const = default;
  };

  std::vector<Stack> stacks;
  std::vector<ZoneEvent> zoneEvents;
  ResourceAmounts lastTotals;

 private:
  int scratch = 0;
  rs::ListenerId zoneListener = 0;
  std::filesystem::path saveDir;
  std::filesystem::path previousRoot;
  // Held here so the templates outlive MakeCrowd, where the controller's references are set to
  // them.
  std::shared_ptr<rs::Template> leaderTemplate;
  std::shared_ptr<rs::Template> soldierTemplate;
};

}  // namespace roadsquad::testing
