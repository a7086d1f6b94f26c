// From the designer's map threshold on, a level change goes through the world map and back to
// the level of the saved index; below it the next level follows in the game scene.
#include "game/camera/camera_controller.h"
#include "game/flow/scene_loader.h"
#include "game/map/map_controller.h"
#include "game/map/map_window.h"
#include "game/ui/window_manager.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

class MapThresholdTest : public FlowTestWorld {
 protected:
  void TearDown() override {
    // The flag is static, so a value left by a trip through the map would otherwise carry over
    // into the next test.
    CameraController::SetComeFromMap(false);
    FlowTestWorld::TearDown();
  }
  static bool InScene(const char* name) {
    rs::Scene* active = rs::SceneManager::GetActiveScene();
    return active && active->name() == name;
  }
};

TEST_F(MapThresholdTest, FromTheSecondLevelOnEveryLevelChangeGoesThroughTheMap) {
  SaveManager::SetWasRateUsShown(true);
  Launch();
  EXPECT_EQ(Manager()->showMapLevelIndex, 1) << "the game scene's threshold";
  // Ending the first level moves the saved index to 1, which equals the threshold of 1, so the
  // change below takes the map route.
  CurrentLevel()->OnLevelEnded();  // index 0 -> 1
  Manager()->ChangeLevel(false);
  for (int i = 0; i < 600 && !rs::FindObjectOfType<MapController>(); ++i) StepFrame();
  ASSERT_TRUE(InScene("MapScene"));

  MapWindow* window = nullptr;
  // The cast gives null while no map window is active, so the loop keeps stepping, for at most 900
  // frames.
  for (int i = 0; i < 900 && !window; ++i) {
    StepFrame();
    if (WindowManager* windows = WindowManager::InstanceIfExists())
      window = dynamic_cast<MapWindow*>(windows->GetActiveWindow(WindowType::MapScreen));
  }
  ASSERT_NE(window, nullptr);
  window->playButton->Press();
  for (int i = 0; i < 900 && !CurrentLevel(); ++i) StepFrame();
  ASSERT_TRUE(InScene("SampleScene"));
  ASSERT_NE(CurrentLevel(), nullptr);
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  // One level from the launch and one from the return; the map adds none.
  EXPECT_EQ(levelsCreated.size(), 2u);
}

TEST_F(MapThresholdTest, BelowTheThresholdTheNextLevelFollowsInTheSameScene) {
  SaveManager::SetWasRateUsShown(true);
  Launch();
  // Set after the launch, which provides the manager. The saved index becomes 1, and 1 < 2 keeps
  // the change off the map.
  Manager()->showMapLevelIndex = 2;
  CurrentLevel()->OnLevelEnded();
  Manager()->ChangeLevel(false);
  EXPECT_EQ(levelsCreated.size(), 2u) << "at once";
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  // Leaves time for a delayed scene switch to show itself before the checks.
  StepSeconds(2.0);
  EXPECT_TRUE(InScene("SampleScene"));
  EXPECT_FALSE(SceneLoader::Instance()->IsSwitching());
}

}  // namespace
}  // namespace roadsquad::test
