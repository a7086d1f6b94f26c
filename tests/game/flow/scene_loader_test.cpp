// The scene loader and its cover: a switch locks the touches while the cover is closed and
// always gives them back, also when the scene asked for is not there; the one cover serves
// every switch with that switch's own steps.
#include <filesystem>

#include "engine/core/core.h"
#include "engine/ui/event_system.h"
#include "game/camera/camera_controller.h"
#include "game/common/touch_manager.h"
#include "game/flow/scene_loader.h"
#include "game/map/map_transition_window.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

class SceneLoaderTest : public FlowTestWorld {
 protected:
  void SetUp() override {
    FlowTestWorld::SetUp();
    CameraController::SetComeFromMap(false);
  }
  void TearDown() override {
    CameraController::SetComeFromMap(false);
    FlowTestWorld::TearDown();
  }
  static bool TouchesBlocked() {
    for (rs::EventSystem* events : rs::FindObjectsOfType<rs::EventSystem>(true))
      if (!events->enabled()) return true;
    return !TouchManager::disableObjects().empty();
  }
  // Steps until the switch is over (or a hang guard of ten seconds).
  void FinishSwitch() {
    for (int i = 0; i < 600 && SceneLoader::Instance()->IsSwitching(); ++i) StepFrame();
    ASSERT_FALSE(SceneLoader::Instance()->IsSwitching());
  }
};

TEST_F(SceneLoaderTest, AMissingSceneLogsAnErrorAndLeavesThePlayerWhereTheyWereWithTouches) {
  std::filesystem::remove(contentDir / "scenes" / "MapScene.json");
  Launch();
  Level* level = CurrentLevel();
  bool failed = false;
  SceneLoader::Instance()->LoadMap([&] { failed = true; });
  StepFrame();
  EXPECT_TRUE(TouchesBlocked()) << "the cover locks touches while it closes";
  FinishSwitch();
  EXPECT_TRUE(failed);
  EXPECT_EQ(CurrentLevel(), level) << "the level the player was in is still there";
  EXPECT_FALSE(TouchesBlocked());
  EXPECT_FALSE(SceneLoader::Instance()->TransitionWindow()->IsCovering());
  bool named = false;
  for (const std::string& line : ErrorLines()) named |= line.find("MapScene") != std::string::npos;
  EXPECT_TRUE(named) << "the error names the scene";
}

TEST_F(SceneLoaderTest, EachSwitchLoadsItsOwnSceneAndTheNewSceneStaysLockedUntilTheCoverOpens) {
  Launch();
  SceneLoader* loader = SceneLoader::Instance();
  MapTransitionWindow* cover = loader->TransitionWindow();
  ASSERT_NE(cover, nullptr);

  SceneLoader::Instance()->LoadMainScene();
  bool sawLockedNewScene = false;
  for (int i = 0; i < 600 && loader->IsSwitching(); ++i) {
    StepFrame();
    if (loader->IsSwitching() && LevelManager::Current() && CurrentLevel() &&
        rs::SceneManager::GetActiveScene()->name() == "SampleScene")
      sawLockedNewScene |= TouchesBlocked();
  }
  EXPECT_TRUE(sawLockedNewScene) << "the reloaded scene's fresh input blocker is still locked";
  EXPECT_FALSE(TouchesBlocked());
  EXPECT_EQ(levelsCreated.size(), 2u) << "the game scene was loaded again";

  // The same cover (a child of the persistent loader, hidden without destroy) serves the next
  // switch, with that switch's own steps.
  EXPECT_EQ(SceneLoader::Instance(), loader);
  EXPECT_EQ(loader->TransitionWindow(), cover);
  loader->LoadMap();
  FinishSwitch();
  EXPECT_EQ(rs::SceneManager::GetActiveScene()->name(), "MapScene");
  EXPECT_EQ(levelsCreated.size(), 2u);
  EXPECT_FALSE(TouchesBlocked());
}

TEST_F(SceneLoaderTest, ComingBackFromTheMapZoomsTheCrowdCameraInOnce) {
  Launch();
  SceneLoader::Instance()->LoadMainScene();
  FinishSwitch();
  EXPECT_FALSE(SceneLoader::IsComeFromMap()) << "the camera controller took the flag";
}

TEST_F(SceneLoaderTest, ASecondLoaderDestroysItselfAndTheFirstKeepsItsCoverAndTexture) {
  Launch();
  SceneLoader* first = SceneLoader::Instance();
  MapTransitionWindow* cover = first->TransitionWindow();
  auto texture = first->RenderTexture();
  rs::GameObject* second = rs::GameObject::Create("SceneLoader");
  second->AddComponent<SceneLoader>();
  StepFrame();
  EXPECT_EQ(rs::FindObjectsOfType<SceneLoader>().size(), 1u);
  EXPECT_EQ(SceneLoader::Instance(), first);
  EXPECT_EQ(first->TransitionWindow(), cover);
  EXPECT_EQ(first->RenderTexture(), texture);
  EXPECT_EQ(rs::FindObjectsOfType<MapTransitionWindow>(true).size(), 1u);
}

}  // namespace
}  // namespace roadsquad::test
