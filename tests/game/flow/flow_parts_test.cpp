// The parts the level flow stands on, each alone: the boss timer, the level clock, the
// helicopter's landing and take-off, the window manager and the camera controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "game/camera/camera_controller.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/level_timing_controller.h"
#include "game/flow/timer_service.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/ui/window_manager.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

using FlowPartsTest = FlowTestWorld;

// A step runs inside FixedUpdate; the timer counts the fixed step (0.02 s).
TEST(TimerServiceTest, CallsBackOnTheFirstStepThatReachedTheTarget) {
  // Local to the test: each target is paired with the number of silent updates it must produce.
  struct Case {
    float target;
    int stepsBeforeCallback;  // Update calls that pass without the callback
  };
  // The counts fit a timer that compares first and adds the 0.02 s step afterwards. For 0.05 the
  // three silent updates bring it to 0.02, 0.04 and 0.06, and the fourth finds the target reached.
  // A target of 0 is met by the very first update.
  for (Case c : {Case{0.0f, 0}, Case{0.02f, 1}, Case{0.05f, 3}}) {
    SCOPED_TRACE(c.target);
    TimerService timer;
    int calls = 0;
    timer.StartTimer(c.target, [&] { ++calls; });
    for (int i = 0; i < c.stepsBeforeCallback; ++i) timer.Update();
    EXPECT_EQ(calls, 0);
    timer.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsTimerActive());
    // The timer fires once per start: an update after the callback must not call it again.
    timer.Update();
    EXPECT_EQ(calls, 1);
  }
}

// A target of 0.04 s would call back on the third update. One update runs before the stop and five
// after it, so a timer that kept counting would be caught.
TEST(TimerServiceTest, StoppingBeforeTheTargetSuppressesTheCallback) {
  TimerService timer;
  int calls = 0;
  timer.StartTimer(0.04f, [&] { ++calls; });
  timer.Update();
  timer.StopTimer();
  for (int i = 0; i < 5; ++i) timer.Update();
  EXPECT_EQ(calls, 0);
}

// 40 s played, the application paused and resumed, 20 s more: the level took 60 s, and the
// stored time survives a restart; only a new level starts it again at 0.
TEST_F(FlowPartsTest, TheLevelClockFoldsOnPauseAndResetsOnlyForANewLevel) {
  auto* clock = rs::GameObject::Create("Clock")->AddComponent<LevelTimingController>();
  LevelManager::OnLevelCreated(true);
  EXPECT_EQ(SaveManager::GetSavedLevelTime(), 0.0f);
  StepSeconds(40, 0.05f);
  rs::Engine::SetApplicationPaused(true);
  // The tolerance leaves room for one 0.05 s frame. Further down it is 0.11, room for two, because
  // two stretches of play are added up.
  EXPECT_NEAR(SaveManager::GetSavedLevelTime(), 40.0f, 0.06f);
  // Once folded into the saved time, the running part must be 0, or the same 40 s would count
  // twice in the sum below.
  EXPECT_EQ(clock->AddedLevelTime(), 0.0f);
  rs::Engine::SetApplicationPaused(false);
  StepSeconds(20, 0.05f);
  EXPECT_NEAR(clock->SavedLevelTime() + clock->AddedLevelTime(), 60.0f, 0.11f);

  // Stores the running 20 s as well, so that the next check can read the whole time from
  // SaveManager.
  clock->SaveLevelTime();
  LevelManager::OnLevelCreated(false);  // a resumed level keeps its time
  EXPECT_NEAR(SaveManager::GetSavedLevelTime(), 60.0f, 0.11f);
  LevelManager::OnLevelCreated(true);
  EXPECT_EQ(SaveManager::GetSavedLevelTime(), 0.0f);

  // The event is static and outlives the clock, so the clock has to remove its own listener. The
  // frame lets the destruction take effect before the event is raised again.
  rs::Destroy(clock->gameObject());
  StepFrame();
  LevelManager::OnLevelCreated(false);  // unsubscribed with its destruction
  EXPECT_EQ(LevelManager::OnLevelCreated.Count(), 0u);
}

TEST_F(FlowPartsTest, AHelicopterFliesAwayOnlyAfterItHasLanded) {
  rs::GameObject* object = rs::GameObject::Create("Helicopter");
  auto* helicopter = object->AddComponent<Helicopter>();
  helicopter->transform()->SetPosition({0, 10, 0});
  helicopter->landPath = object->AddComponent<PathAnimation>();
  helicopter->landPath->waypoints = {{0, 0, 5}};
  helicopter->landPath->duration = 1.0f;
  helicopter->flyAwayPath = object->AddComponent<PathAnimation>();
  helicopter->flyAwayPath->waypoints = {{0, 20, 20}};
  helicopter->flyAwayPath->duration = 1.0f;
  helicopter->helicopterFlyDelay = 0.5f;

  // The 2 s that follow are longer than the 0.5 s delay plus the 1 s flight, so a take-off begun
  // too early would already show in the position or the active flag.
  helicopter->MoveHelicopterAway();  // not landed: nothing
  StepSeconds(2.0);
  EXPECT_TRUE(helicopter->gameObject()->activeSelf());
  EXPECT_EQ(helicopter->transform()->position(), rs::Vector3(0, 10, 0));

  // Kept as a list rather than a flag, so that a landing reported twice fails the size check.
  std::vector<rs::Vector3> landings;
  helicopter->LandHelicopter([&](rs::Vector3 at) { landings.push_back(at); });
  StepSeconds(1.1);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_LT(rs::math::Distance(landings[0], {0, 0, 5}), 1e-4f);
  EXPECT_TRUE(helicopter->CanMove());

  // Take-off waits 0.5 s and flies for 1 s. At 0.4 s the helicopter still stands at the landing
  // spot; at 1.6 s the flight is over and the object is inactive.
  helicopter->MoveHelicopterAway();
  StepSeconds(0.4);
  EXPECT_LT(rs::math::Distance(helicopter->transform()->position(), {0, 0, 5}), 1e-4f);
  StepSeconds(1.2);
  EXPECT_FALSE(helicopter->gameObject()->activeSelf());
  EXPECT_FALSE(helicopter->CanMove());
}

// The fixture level lists its objects in hierarchy order, so the content tool finds the same.
TEST_F(FlowPartsTest, SetBuildingsListsTheLevelsObjectsInHierarchyOrder) {
  Launch();
  Level* level = CurrentLevel();
  // Copied by value, since the level's own lists are emptied next and rebuilt by SetBuildings().
  const auto checkPoints = level->checkPoints;
  const auto chests = level->resourcesBuildings;
  const auto bosses = level->bossUnits;
  level->checkPoints.clear();
  level->resourcesBuildings.clear();
  level->bossChests.clear();
  level->bossUnits.clear();
  level->SetBuildings();
  EXPECT_EQ(level->checkPoints, checkPoints);
  EXPECT_EQ(level->resourcesBuildings, chests);
  ASSERT_EQ(level->bossChests.size(), 1u);
  // A boss chest appears in both lists, so the ids are compared. The fixture has to keep its boss
  // chest second among the resource buildings.
  EXPECT_EQ(level->bossChests[0].id(), chests[1].id());
  EXPECT_EQ(level->bossUnits, bosses);
  // Gates and ambushes were not cleared above, so a count of 1 also shows that an entry already
  // listed is not added a second time.
  EXPECT_EQ(level->gates.size(), 1u);
  EXPECT_EQ(level->banditAmbushes.size(), 1u);
}

class WindowManagerTest : public FlowTestWorld {
 protected:
  void SetUp() override {
    FlowTestWorld::SetUp();
    // Written to this test's private copy of the content folder, so the shipped windows stay
    // untouched and the file goes away in TearDown.
    WriteFile(contentDir / "resources" / "Windows" / "TestRevive.json",
              R"({"root": {"name": "ReviveScreen", "components": [
                  {"type": "BaseWindow", "windowType": "ReviveScreen"}]}})");
    manager = rs::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
    manager->windowTemplatePaths.push_back(
        {"Assets/Resources/Windows/TestRevive.prefab", WindowType::ReviveScreen});
  }
  WindowManager* manager = nullptr;
};

TEST_F(WindowManagerTest, AWindowIsShownOnceAndHidesInTheAgreedOrder) {
  std::vector<std::string> calls;
  auto first = std::make_shared<BaseWindowInfo>();
  first->onShowed = [&] { calls.push_back("shown"); };
  first->onHided = [&](bool destroyed) { calls.push_back(destroyed ? "info destroyed" : "info"); };
  // Its callback would add "second info" to the list. The exact comparison below therefore proves
  // that the ignored request is not answered later either.
  auto second = std::make_shared<BaseWindowInfo>();
  second->onHided = [&](bool) { calls.push_back("second info"); };
  const rs::ListenerId listener =
      BaseWindow::OnHided.AddListener([&](BaseWindow*) { calls.push_back("static"); });

  manager->ShowWindow(WindowType::ReviveScreen, first);
  manager->ShowWindow(WindowType::ReviveScreen, second);  // already active: ignored
  ASSERT_TRUE(manager->IsWindowActive(WindowType::ReviveScreen));
  BaseWindow* window = manager->GetActiveWindow(WindowType::ReviveScreen);
  EXPECT_EQ(window->transform()->parent(), manager->transform());
  EXPECT_EQ(rs::FindObjectsOfType<BaseWindow>().size(), 1u);

  // All four calls are expected before another frame runs, so hiding reports synchronously: first
  // the caller's callback, then the static event, then the info with destroyed = true. The window
  // object itself is gone only after the next frame.
  manager->Hide(WindowType::ReviveScreen, [&] { calls.push_back("caller"); });
  // The listener captures the local `calls`, so it must not stay on the static event after the
  // test.
  BaseWindow::OnHided.RemoveListener(listener);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "caller", "static", "info destroyed"}));
  EXPECT_FALSE(manager->IsWindowActive(WindowType::ReviveScreen));
  StepFrame();
  EXPECT_TRUE(rs::FindObjectsOfType<BaseWindow>().empty());

  // Hiding a type that is not shown answers at once.
  bool answered = false;
  manager->Hide(WindowType::ReviveScreen, [&] { answered = true; });
  EXPECT_TRUE(answered);
}

TEST_F(WindowManagerTest, TheRateUsStandInMarksItShownAndHidesAtOnce) {
  std::vector<bool> hidden;
  auto info = std::make_shared<BaseWindowInfo>();
  info->onHided = [&](bool destroyed) { hidden.push_back(destroyed); };
  // The fixture registers no template for this type, yet its info is answered with true before
  // ShowWindow returns.
  manager->ShowWindow(WindowType::RateUs, info);
  EXPECT_EQ(hidden, std::vector<bool>{true});
  EXPECT_TRUE(SaveManager::GetWasRateUsShown());
  EXPECT_FALSE(manager->IsWindowActive(WindowType::RateUs));

  // Another window without a template: recorded, never answers (like a window left open).
  auto revive = std::make_shared<BaseWindowInfo>();
  // Pushes into the same list as the first info, so a size that stays at 1 means this one was not
  // answered.
  revive->onHided = [&](bool destroyed) { hidden.push_back(destroyed); };
  manager->ShowWindow(WindowType::LevelCompleteScreen, revive);
  EXPECT_EQ(hidden.size(), 1u);
  // Requests are listed in call order, and RateUs stays in the list although it is no longer
  // active.
  EXPECT_EQ(manager->RequestedWindows(),
            (std::vector<WindowType>{WindowType::RateUs, WindowType::LevelCompleteScreen}));
}

// Both answers arrive without a frame being stepped. The first call stores 1 under the preference
// key; the second is answered false.
TEST_F(WindowManagerTest, ShowRateUsAsksOncePerInstallation) {
  std::vector<bool> answers;
  manager->ShowRateUs([&](bool shown) { answers.push_back(shown); });
  manager->ShowRateUs([&](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt(WindowManager::IS_RATE_US_SHOWED), 1);
}

class CameraControllerTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    main = rs::GameObject::Create("MainVirtualCamera")->AddComponent<rs::VirtualCamera>();
    boss = rs::GameObject::Create("BossVirtualCamera")->AddComponent<rs::VirtualCamera>();
    boss->SetEnabled(false);
    auto* holder = rs::GameObject::Create("CameraController");
    // The holder stays inactive while the two cameras are assigned, so activating it finds both
    // fields filled. Keep the assignments between the two SetActive calls.
    holder->SetActive(false);
    controller = holder->AddComponent<CameraController>();
    controller->mainVirtualCamera = main;
    controller->bossVirtualCamera = boss;
    holder->SetActive(true);
    target = rs::GameObject::Create("Leader")->transform();
  }
  rs::VirtualCamera* main = nullptr;
  rs::VirtualCamera* boss = nullptr;
  CameraController* controller = nullptr;
  rs::Transform* target = nullptr;
};

TEST_F(CameraControllerTest, BothCamerasFollowTheLeaderAndTheBossFightSwitchesBetweenThem) {
  controller->SetFollower(target);
  EXPECT_EQ(main->follow.Get(), target);
  EXPECT_EQ(boss->lookAt.Get(), target);
  EXPECT_EQ(controller->CurrentVirtualCamera(), main);

  // No time is stepped between this 5 s shake and the check for 0, so the gain cannot have dropped
  // because the shake ran out.
  controller->ShakeCurrentCamera(5.0f, 2.0f);
  controller->SetBossFightEnabled(true);
  EXPECT_TRUE(boss->enabled());
  EXPECT_FALSE(main->enabled());
  EXPECT_EQ(controller->CurrentVirtualCamera(), boss);
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);  // the switch stopped the main camera's shake

  controller->SetBossFightEnabled(false);
  EXPECT_TRUE(main->enabled());
  EXPECT_FALSE(boss->enabled());
}

// The first shake would end at 1.0 s; the second starts at 0.5 s and ends at 1.5 s. At 1.3 s the
// gain must still be 3, which fails if the first shake's end still takes effect. At 1.6 s it is 0.
TEST_F(CameraControllerTest, ANewShakeReplacesTheRunningOneForItsFullTime) {
  controller->ShakeCurrentCamera(1.0f, 2.0f);
  StepSeconds(0.5);
  controller->ShakeCurrentCamera(1.0f, 3.0f);
  StepSeconds(0.8);
  EXPECT_EQ(main->noise.amplitudeGain, 3.0f);
  StepSeconds(0.3);
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);

  controller->ShakeCurrentCamera(1.0f, 2.0f);
  controller->DisableCurrentShake();
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);
}

}  // namespace
}  // namespace roadsquad::test
