#pragma once
// Shared fixture of the crowd tests: a fresh world with every module registered, a private save
// folder, small unit templates of three kinds (Soldier, Shotgun, Tank) and a crowd controller
// built in code the way its templates are:
//
//   Crowd (PlayerController)
//     Formations
//       Crowd1 .. CrowdN     slots 0..n-1, 1 m apart along x (slot k at x = k), optionally a
//                            MainVirtualCamera / BossVirtualCamera override
//   Players                  the spawn parent (leader point and units)
//   CameraController         main and boss virtual cameras of the scene
//
// One frame is one physics step (Step()).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/camera/camera_controller.h"
#include "game/game_module.h"
#include "game/persistence/save_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/upgrades/character_upgrades.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float STEP = 0.02f;

// A private user data folder with a fresh preference store, removed afterwards.
using CrowdSaveFolder = roadsquad::test::SaveFolder;

class CrowdTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Haptics::SetDeviceSearch(false);
    rs::DataAssets::ResetAll();
    rs::PhysicsSettings settings;
    settings.gravity = {0, 0, 0};
    rs::Physics::ApplySettings(settings);

    leaderTemplate = MakeTemplate(R"({"root": {"name": "Leader", "components": [
        {"type": "Rigidbody", "mass": 4, "drag": 8, "useGravity": false, "constraints": 116},
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
        {"type": "PointToFollow", "rigidbodySpeed": 10000}]}})",
                                  "Leader");
    soldierTemplate = MakeUnitTemplate("FollowerPlayer", "Soldier");
    shotgunTemplate = MakeUnitTemplate("FollowerPlayer", "Shotgun");
    tankTemplate = MakeUnitTemplate("TankUnit", "Tank");

    spawnParent = rs::GameObject::Create("Players")->transform();
    {
      // Objects made in a batch wake together, after their links are set.
      rs::CreationBatch batch;
      rs::GameObject* cameras = rs::GameObject::Create("CameraController");
      sceneMain = rs::GameObject::Create("MainVirtualCamera", cameras->transform())
                      ->AddComponent<rs::VirtualCamera>();
      sceneBoss = rs::GameObject::Create("BossVirtualCamera", cameras->transform())
                      ->AddComponent<rs::VirtualCamera>();
      sceneBoss->SetEnabled(false);
      cameraController = cameras->AddComponent<CameraController>();
      cameraController->mainVirtualCamera = sceneMain;
      cameraController->bossVirtualCamera = sceneBoss;
    }
  }

  void TearDown() override {
    TestWorld::TearDown();
    rs::DataAssets::ResetAll();
  }

  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    EXPECT_TRUE(result->valid()) << name;
    EXPECT_TRUE(result->errors().empty()) << name;
    return result;
  }

  // A follower of `kind`: a body on the ground, 100 health, a 1 s parachute drop, 2 s respawn.
  static std::shared_ptr<rs::Template> MakeUnitTemplate(const std::string& type,
                                                        const std::string& kind) {
    return MakeTemplate(R"({"root": {"name": ")" + kind + R"(", "components": [
        {"type": "Rigidbody", "useGravity": false, "constraints": 116},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": ")" + type +
                            R"(", "characterType": ")" + kind + R"(",
         "rigidbody": ".", "collider": ".", "speed": 300, "limitedSpeed": 7,
         "healthSettings": {"healthPoints": 100, "healDelay": 1, "healingTime": 2,
                            "respawnTime": 2},
         "respawnFlyDuration": 1, "deadBodyHideTime": 1, "deadBodyFallTime": 0.5,
         "distanceForTeleport": 10}]}})",
                        kind);
  }

  // Which crowd sizes bring their own cameras.
  struct CameraOverrides {
    std::set<int> main;
    std::set<int> boss;
  };

  // A crowd controller with formations for 1..sizes units (not yet prepared).
  PlayerController* MakeCrowd(int sizes, std::vector<CharacterType> start,
                              LevelType levelType = LevelType::Default,
                              const CameraOverrides& overrides = {}) {
    rs::CreationBatch batch;
    rs::GameObject* root = rs::GameObject::Create("Crowd");
    rs::GameObject* formations = rs::GameObject::Create("Formations", root->transform());
    std::vector<CrowdInfo> infos;
    for (int n = 1; n <= sizes; ++n) {
      rs::GameObject* parent =
          rs::GameObject::Create("Crowd" + std::to_string(n), formations->transform());
      for (int k = 0; k < n; ++k)
        rs::GameObject::Create("Slot" + std::to_string(k), parent->transform())
            ->transform()
            ->SetLocalPosition({static_cast<float>(k), 0, -static_cast<float>(n)});
      for (const auto& [set, name] : {std::pair{&overrides.main, "MainVirtualCamera"},
                                      std::pair{&overrides.boss, "BossVirtualCamera"}}) {
        if (!set->count(n)) continue;
        auto* camera = rs::GameObject::Create(std::string(name) + "", parent->transform())
                           ->AddComponent<rs::VirtualCamera>();
        overrideCameras[std::string(name) + std::to_string(n)] = camera;
      }
      CrowdInfo info;
      info.parentTransform = parent->transform();
      infos.push_back(std::move(info));
    }
    auto* crowd = root->AddComponent<PlayerController>();
    crowd->crowdInfos = std::move(infos);
    crowd->levelType = levelType;
    crowd->charactersToSpawn = std::move(start);
    for (const auto& unit : {soldierTemplate, shotgunTemplate, tankTemplate}) {
      rs::AssetRef<rs::Template> ref;
      ref.Set(unit);
      crowd->characters.push_back(ref);
    }
    crowd->singlePlayer.Set(leaderTemplate);
    crowd->unitSpawnDelay = 0.2f;
    return crowd;
  }

  // Prepared and started in place at `start` (no helicopter).
  PlayerController* StartCrowd(int sizes, std::vector<CharacterType> startKinds,
                               rs::Vector3 start = {0, 0, 0},
                               LevelType levelType = LevelType::Default,
                               const CameraOverrides& overrides = {}) {
    PlayerController* crowd = MakeCrowd(sizes, std::move(startKinds), levelType, overrides);
    crowd->Preinitialize(cameraController, spawnParent, start);
    crowd->Initialize(start, start, false, nullptr);
    return crowd;
  }

  rs::VirtualCamera* Override(const std::string& name, int size) {
    return overrideCameras[name + std::to_string(size)];
  }

  static std::vector<CharacterType> Kinds(const PlayerController& crowd) {
    std::vector<CharacterType> kinds;
    for (FollowerPlayer* unit : crowd.AllCharacters()) kinds.push_back(unit->GetCharacterType());
    return kinds;
  }

  void Step(int frames = 1) { StepFrames(frames, STEP); }
  void StepFor(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5f)); }

  CrowdSaveFolder saves;
  std::shared_ptr<rs::Template> leaderTemplate;
  std::shared_ptr<rs::Template> soldierTemplate;
  std::shared_ptr<rs::Template> shotgunTemplate;
  std::shared_ptr<rs::Template> tankTemplate;
  rs::Transform* spawnParent = nullptr;
  rs::VirtualCamera* sceneMain = nullptr;
  rs::VirtualCamera* sceneBoss = nullptr;
  CameraController* cameraController = nullptr;
  std::map<std::string, rs::VirtualCamera*> overrideCameras;
};

}  // namespace roadsquad::testing
