// Start-up through the splash: the game scene loads behind it only once the SDK has started,
// the splash fades only when the scene, the progress bar and the SDK are all done, and the
// first-launch loading steps are reported once per installation, in order.
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/common/touch_manager.h"
#include "game/flow/splash_screen.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

class SplashScreenTest : public FlowTestWorld {
 protected:
  void SetSdkStartupDelay(float seconds) {
    nlohmann::json settings = nlohmann::json::parse(ReadFile(contentDir / "sdk_settings.json"));
    settings["startupDelaySeconds"] = seconds;
    WriteFile(contentDir / "sdk_settings.json", settings.dump());
  }
  // The application's start: the SDK starts and the start scene loads.
  void StartApplication() {
    levelsCreatedListener = LevelManager::OnLevelCreated.AddListener(
        [this](bool isNew) { levelsCreated.push_back(isNew); });
    StartGame();
    ASSERT_NE(rs::SceneManager::LoadSceneNow("StartScene"), nullptr);
    splash = rs::FindObjectOfType<SplashScreen>();
    ASSERT_NE(splash, nullptr);
  }
  void TearDown() override {
    LevelManager::OnLevelCreated.RemoveListener(levelsCreatedListener);
    FlowTestWorld::TearDown();
  }
  std::vector<std::string> TutorialSteps() const {
    std::vector<std::string> steps;
    for (const auto& line : EventsNamed("tutorial_step")) steps.push_back(line.value("step", ""));
    return steps;
  }
  SplashScreen* splash = nullptr;
  rs::ListenerId levelsCreatedListener = 0;
};

TEST_F(SplashScreenTest, NoLevelBeforeTheSdkIsReadyAndTheFadeWaitsForEverything) {
  SetSdkStartupDelay(6.0f);
  StartApplication();
  StepSeconds(4.0);  // the delay and the progress bar are over
  EXPECT_TRUE(splash->IsEnded());
  EXPECT_FALSE(splash->ScenesLoaded()) << "the game scene waits for the SDK";
  EXPECT_TRUE(levelsCreated.empty());
  EXPECT_TRUE(EventsNamed("level_started").empty());
  EXPECT_FALSE(splash->IsHidden());

  StepSeconds(2.5);  // the SDK is ready; the scene loads; the splash fades
  EXPECT_TRUE(splash->ScenesLoaded());
  EXPECT_EQ(levelsCreated.size(), 1u);
  StepSeconds(1.0);
  EXPECT_TRUE(splash->IsHidden());
  EXPECT_EQ(rs::SceneManager::GetActiveScene()->name(), "SampleScene");
  EXPECT_TRUE(TouchManager::disableObjects().empty()) << "touches come back with the fade";
}

TEST_F(SplashScreenTest, TheLoadingStepsAreReportedOnTheFirstLaunchOnly) {
  StartApplication();
  EXPECT_FALSE(rs::PreferenceStore::Instance().HasKey(SplashScreen::IS_FIRST_LOADING));
  StepSeconds(5.0);
  ASSERT_TRUE(splash->IsHidden());
  EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"start_loading", "finish_loading"}));
  EXPECT_TRUE(rs::PreferenceStore::Instance().HasKey(SplashScreen::IS_FIRST_LOADING));

  // The next launch with the same data folder reports nothing.
  rs::Engine::Reset();
  rs::PublisherSdk::Reset();
  rs::PreferenceStore::ResetInstanceForTests();
  SavedPlayerParametersManager::ResetForTests();
  scene = rs::SceneManager::CreateScene("Test");
  StartApplication();
  StepSeconds(5.0);
  ASSERT_TRUE(splash->IsHidden());
  EXPECT_EQ(TutorialSteps().size(), 2u);
}

}  // namespace
}  // namespace roadsquad::test
