#pragma once
// BossFightWorld: the real game scene on a boss arena (tests/game/bosses/fixtures/BossArena):
// the rocket-bomber boss at z 58 inside its zone (z 39 to 61), one checkpoint at z 20. The end
// windows are registered and their templates served by the window manager, so a crowd dying
// in the fight meets the real revive window. Every OnBossActivated is written down.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "game/camera/camera_controller.h"
#include "game/enemies/boss_rocket_bomber.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/boss_zone.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/end_windows_components.h"
#include "game/ui/windows/revive_window.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {

class BossFightWorld : public FlowTestWorld {
 protected:
  static constexpr const char* ARENA = "Levels/Fixtures/BossArena";
  static rs::Vector3 InArena() { return {0, 0, 45}; }
  static rs::Vector3 BeforeArena() { return {0, 0, 28}; }

  void SetUp() override {
    FlowTestWorld::SetUp();
    RegisterEndWindowsComponents();
    const auto fixtures = contentDir / "resources" / "Levels" / "Fixtures";
    std::filesystem::copy_file(
        std::filesystem::path(__FILE__).parent_path() / "fixtures" / "BossArena.json",
        fixtures / "BossArena.json", std::filesystem::copy_options::overwrite_existing);
    SetRemoteLevels({ARENA, LEVEL_B});
    activationListener = BossUnit::OnBossActivated.AddListener(
        [this](BossUnit* boss, bool isOn) { activations.emplace_back(boss, isOn); });
  }

  void TearDown() override {
    BossUnit::OnBossActivated.RemoveListener(activationListener);
    FlowTestWorld::TearDown();
  }

  // Launch, with the end windows' templates served.
  void LaunchArena() {
    Launch();
    ServeEndWindows();
  }
  void RestartArena() {
    Restart();
    ServeEndWindows();
  }
  // The game scene lists them itself; this keeps the arena independent of that list.
  static void ServeEndWindows() {
    RemoveEndWindows();
    auto& paths = WindowManager::Instance()->windowTemplatePaths;
    paths.push_back({"UI/Windows/ReviveWindow", WindowType::ReviveScreen});
    paths.push_back({"UI/Windows/RateUsWindow", WindowType::RateUs});
    paths.push_back({"UI/Windows/LevelCompleteWindow", WindowType::LevelCompleteScreen});
  }
  static void RemoveEndWindows() {
    auto& paths = WindowManager::Instance()->windowTemplatePaths;
    std::erase_if(paths, [](const WindowByType& entry) {
      return entry.windowType == WindowType::ReviveScreen || entry.windowType == WindowType::RateUs ||
             entry.windowType == WindowType::LevelCompleteScreen;
    });
  }

  BossRocketBomber* Boss() const {
    return dynamic_cast<BossRocketBomber*>(CurrentLevel()->mainBossForWin.Get());
  }
  BossZone* Zone() const { return CurrentLevel()->GetComponentInChildren<BossZone>(true); }
  static CameraController* Cameras() { return CameraController::Instance(); }
  static bool BossCameraOn() {
    return Cameras()->CurrentActiveVirtualCamera() == Cameras()->bossVirtualCamera.Get();
  }
  static ReviveWindow* Revive() {
    return dynamic_cast<ReviveWindow*>(
        WindowManager::Instance()->GetActiveWindow(WindowType::ReviveScreen));
  }
  // The whole crowd falls inside the arena; the revive window is up.
  void DieInTheFight() {
    KillWholeCrowd();
    StepFrame();
    ASSERT_NE(Revive(), nullptr);
  }

  std::vector<std::pair<BossUnit*, bool>> activations;
  rs::ListenerId activationListener = 0;
};

}  // namespace roadsquad::test
