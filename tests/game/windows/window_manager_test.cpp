// Windows through the window manager: one window per type, the show and hide lifecycle with its
// callbacks and input blocks, hiding the UI for screenshots, the debug gesture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/base_window.h"
#include "game/ui/window_manager.h"
#include "tests/game/windows/windows_test_world.h"

namespace roadsquad::testing {
namespace {

// Window callbacks, the static hide event and the caller's callback all write to one calls list,
// so a single comparison checks both what ran and in which order.
class WindowManagerTest : public WindowsTestWorld {
 protected:
  // Records the steps of a window's life in order.
  WindowInfoPtr RecordingInfo(const std::string& name) {
    // The name goes in front of every entry, which lets a test tell which of two infos was called.
    // The lambdas hold the fixture, so they must not run after it is gone.
    auto info = std::make_shared<BaseWindowInfo>();
    info->onShowed = [this, name] { calls.push_back(name + " shown"); };
    info->onHided = [this, name](bool destroyed) {
      calls.push_back(name + (destroyed ? " hidden+destroyed" : " hidden"));
    };
    return info;
  }
  void ListenToStaticHide() {
    // Call this at most once per test: the fixture keeps a single id, and a second call would
    // overwrite it and leave the first listener registered after TearDown.
    listener = BaseWindow::OnHided.AddListener([this](BaseWindow*) { calls.push_back("static"); });
  }
  void TearDown() override {
    // OnHided is static and outlives the fixture, while the listener holds a pointer to it. Left
    // registered, it would write to a dead calls list when a later test hides a window. It goes
    // before the world is torn down; an id still at its default means nothing was registered.
    if (listener) BaseWindow::OnHided.RemoveListener(listener);
    WindowsTestWorld::TearDown();
  }

  // Counts the groups on the window's own object only, so a second group added by a repeated call
  // shows up as 2.
  static size_t GroupsOn(BaseWindow* window) {
    std::vector<rs::CanvasGroup*> groups;
    window->gameObject()->GetComponents(groups);
    return groups.size();
  }

  std::vector<std::string> calls;
  rs::ListenerId listener{};
};

// Cases run on a fresh world each.
class WindowManagerCaseTest : public WindowManagerTest,
                              public ::testing::WithParamInterface<float> {};

// 0: the first window is on screen; 1: it was hidden without destroy.
TEST_P(WindowManagerCaseTest, ASecondShowOfAnActiveTypeIsIgnored) {
  // Here the parameter is only a flag: 0.0 gives false and 0.5 gives true. Both animation times
  // are 0 in either case.
  const bool hiddenFirst = GetParam() > 0;
  AddWindowTemplate("Windows/Ambush", WindowType::BanditAmbushWindow, 0, 0);
  WindowManager* manager = MakeManager();

  manager->ShowWindow(WindowType::BanditAmbushWindow, RecordingInfo("first"));
  BaseWindow* window = manager->GetActiveWindow(WindowType::BanditAmbushWindow);
  ASSERT_NE(window, nullptr);
  // Hidden without destroy, the window stays on the active list, so its type still counts as
  // taken.
  if (hiddenFirst) window->Hide(nullptr, false);
  ASSERT_TRUE(manager->IsWindowActive(WindowType::BanditAmbushWindow));

  manager->ShowWindow(WindowType::BanditAmbushWindow, RecordingInfo("second"));
  EXPECT_EQ(manager->ActiveWindows().size(), 1u);
  // The list alone would miss a second window that was created but never listed, so the scene is
  // searched too.
  EXPECT_EQ(rs::FindObjectsOfType<BaseWindow>().size(), 1u);

  // Only the first info ever hears anything.
  manager->Hide(WindowType::BanditAmbushWindow);
  Step();
  // rfind with position 0 matches only at the start of the entry, so this is a "starts with" test.
  for (const std::string& call : calls) EXPECT_EQ(call.rfind("second", 0), std::string::npos);
  EXPECT_EQ(calls.back(), "first hidden+destroyed");
  EXPECT_FALSE(manager->IsWindowActive(WindowType::BanditAmbushWindow));
}

// The parameter is the hide animation's time: 0 finishes before Hide returns.
TEST_P(WindowManagerCaseTest, HideRunsCallerStaticAndInfoStepsInOrder) {
  const float hideSeconds = GetParam();
  ListenToStaticHide();
  AddWindowTemplate("Windows/Revive", WindowType::ReviveScreen, 0, hideSeconds);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::ReviveScreen, RecordingInfo("info"));
  // A Ref, not a plain pointer, because the window is still asked IsDestroyed after the hide has
  // destroyed it.
  rs::Ref<BaseWindow> window(manager->GetActiveWindow(WindowType::ReviveScreen));

  manager->Hide(WindowType::ReviveScreen, [this] { calls.push_back("caller"); });
  // Off the list at once: the type can be shown again while the old one animates out.
  EXPECT_FALSE(manager->IsWindowActive(WindowType::ReviveScreen));
  // The info reports last, after the caller's callback and the static event.
  const std::vector<std::string> order{"info shown", "caller", "static", "info hidden+destroyed"};
  if (hideSeconds == 0.0f) {
    EXPECT_EQ(calls, order);
    EXPECT_TRUE(window->IsDestroyed());
  } else {
    EXPECT_EQ(calls, std::vector<std::string>{"info shown"});
    EXPECT_FALSE(InputOn());  // the hide blocks while it plays
    // For 0.5 this stops at 0.45 s, one frame before the end; the 0.1 s below passes it.
    StepFor(hideSeconds - 0.05);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(window->IsDestroyed());
    StepFor(0.1);
    EXPECT_EQ(calls, order);
  }
  // With a hide time of 0 no frame has run since the window was destroyed, so one must pass before
  // the scene is searched.
  Step();
  EXPECT_TRUE(rs::FindObjectsOfType<BaseWindow>().empty());
  EXPECT_TRUE(InputOn());
}

// Both parameterised tests take these two values, but read them differently: one as a flag, the
// other as seconds. A new value runs through both.
INSTANTIATE_TEST_SUITE_P(Cases, WindowManagerCaseTest, ::testing::Values(0.0f, 0.5f));

TEST_F(WindowManagerTest, OnShowedRunsWhenTheLongestShowAnimationHasPlayed) {
  AddWindowTemplate("Windows/Rush", WindowType::RushMode, 0.6f, 0);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::RushMode, RecordingInfo("rush"));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(InputOn());
  // 0.55 s is just short of the 0.6 s show and the next step reaches 0.65 s. The callback and the
  // release of input both wait for that end.
  StepFor(0.55);
  EXPECT_TRUE(calls.empty());
  StepFor(0.1);
  EXPECT_EQ(calls, std::vector<std::string>{"rush shown"});
  EXPECT_TRUE(InputOn());
}

TEST_F(WindowManagerTest, HidingDuringTheShowCancelsOnShowedAndReleasesTheShowsBlock) {
  // The hide does not block on its own: the block the show took must still be lifted. The
  // window is only hidden, so it lives on past the time its show would have ended.
  AddWindowTemplate("Windows/Rush", WindowType::RushMode, 1.0f, 0.2f, /*disableTouchOnShow=*/true,
                    /*disableTouchOnHide=*/false);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::RushMode, RecordingInfo("rush"));
  StepFor(0.3);
  EXPECT_FALSE(InputOn());
  manager->GetActiveWindow(WindowType::RushMode)->Hide(nullptr, false);
  // This runs to 1.8 s after the show began, well past its planned end at 1.0 s, so a show that
  // was still pending would have added "rush shown".
  StepFor(1.5);
  EXPECT_EQ(calls, std::vector<std::string>{"rush hidden"});
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(TouchManager::disableObjects().empty());
}

TEST_F(WindowManagerTest, InputComesBackOnlyWhenEveryAnimatingWindowHasReleasedIt) {
  AddWindowTemplate("Windows/Short", WindowType::NukeWindow, 0.2f, 0);
  AddWindowTemplate("Windows/Long", WindowType::MapScreen, 0.8f, 0);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::NukeWindow);
  manager->ShowWindow(WindowType::MapScreen);
  // Each window holds its own block: at 0.4 s the 0.2 s show has released its one, and the 0.8 s
  // show still keeps input off until the step to 0.9 s.
  StepFor(0.4);
  EXPECT_FALSE(InputOn());  // the short one is done, the long one still plays
  StepFor(0.5);
  EXPECT_TRUE(InputOn());
}

TEST_F(WindowManagerTest, AWindowDestroyedInTheMiddleOfItsShowDoesNotLeaveInputBlocked) {
  AddWindowTemplate("Windows/Map", WindowType::MapScreen, 1.0f, 0);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::MapScreen, RecordingInfo("map"));
  StepFor(0.2);
  ASSERT_FALSE(InputOn());
  manager->GetActiveWindow(WindowType::MapScreen)->Destroy();
  // The info is told before any frame passes, and the exact match also proves that "map shown" was
  // not sent first.
  EXPECT_EQ(calls, std::vector<std::string>{"map hidden+destroyed"});
  Step();
  EXPECT_TRUE(InputOn());
  EXPECT_FALSE(manager->IsWindowActive(WindowType::MapScreen));
  // 1.25 s after the show began, so its planned end at 1.0 s has gone by.
  StepFor(1.0);
  EXPECT_EQ(calls.size(), 1u);  // the cancelled show never reports
}

TEST_F(WindowManagerTest, AWindowHiddenWithoutDestroyShowsAgainWithItsFirstInfo) {
  AddWindowTemplate("Windows/Ambush", WindowType::BanditAmbushWindow, 0, 0.3f);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::BanditAmbushWindow, RecordingInfo("ambush"));
  BaseWindow* window = manager->GetActiveWindow(WindowType::BanditAmbushWindow);
  window->Hide(nullptr, false);
  // Outlasts the 0.3 s hide. Hidden here is a state of the window: its object stays active and it
  // stays on the list.
  StepFor(0.4);
  EXPECT_TRUE(window->IsHidden());
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_TRUE(manager->IsWindowActive(WindowType::BanditAmbushWindow));

  // No info is passed, so the window reports to the one it was first shown with. The show time is
  // 0, so the entry is there as soon as the call returns.
  manager->ShowHiddenWindow(WindowType::BanditAmbushWindow);
  EXPECT_FALSE(window->IsHidden());
  EXPECT_EQ(calls, (std::vector<std::string>{"ambush shown", "ambush hidden", "ambush shown"}));
}

TEST_F(WindowManagerTest, HideAllActiveWindowsHidesEachAndEmptiesTheList) {
  AddWindowTemplate("Windows/Game", WindowType::GameScreen, 0, 0);
  AddWindowTemplate("Windows/Map", WindowType::MapScreen, 0, 0.3f);
  WindowManager* manager = MakeManager();
  manager->ShowWindow(WindowType::GameScreen, RecordingInfo("game"));
  manager->ShowWindow(WindowType::MapScreen, RecordingInfo("map"));
  // Later windows are later siblings: they draw above.
  EXPECT_GT(manager->GetActiveWindow(WindowType::MapScreen)->transform()->GetSiblingIndex(),
            manager->GetActiveWindow(WindowType::GameScreen)->transform()->GetSiblingIndex());
  // The list is empty at once, though the map window needs 0.3 s more to animate out. The game
  // window takes no time, so it reports first.
  manager->HideAllActiveWindows();
  EXPECT_TRUE(manager->ActiveWindows().empty());
  StepFor(0.4);
  EXPECT_EQ(calls, (std::vector<std::string>{"game shown", "map shown", "game hidden+destroyed",
                                             "map hidden+destroyed"}));
}

TEST_F(WindowManagerTest, AMissingTemplateShowsNothingAndItsCallbacksNeverRun) {
  WriteFile(contentDir / "resources" / "Windows" / "NotAWindow.json",
            R"({"root": {"name": "Plain"}})");
  // Paths must be added before MakeManager, which hands them to the manager. This one leads to the
  // file above, whose root has no BaseWindow component.
  windowPaths.push_back({"Assets/Resources/Windows/NotAWindow.prefab", WindowType::WinScreen});
  windowPaths.push_back({"", WindowType::LoseScreen});
  WindowManager* manager = MakeManager();
  // MenuScreen fails in another way than WinScreen: no path was registered for it.
  for (WindowType type : {WindowType::MenuScreen, WindowType::WinScreen, WindowType::LoseScreen}) {
    manager->ShowWindow(type, RecordingInfo(WindowTypeName(type)));
    EXPECT_FALSE(manager->IsWindowActive(type));
  }
  Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(rs::FindObjectsOfType<BaseWindow>().empty());
  EXPECT_TRUE(InputOn());
}

TEST_F(WindowManagerTest, DisableUiHidesEveryWindowButTheDebugWindowAndBringsThemBack) {
  AddWindowTemplate("Windows/Game", WindowType::GameScreen, 0, 0);
  AddWindowTemplate("Windows/Debug", WindowType::DebugScreen, 0, 0);
  AddWindowTemplate("Windows/Map", WindowType::MapScreen, 0, 0);
  WindowManager* manager = MakeManager();
  // Looks the window up on each call and reads the combined alpha at its transform, so it gives 1
  // again once no group dims the window.
  auto alpha = [&](WindowType type) {
    return rs::CanvasGroup::Combined(manager->GetActiveWindow(type)->transform()).alpha;
  };

  manager->ShowWindow(WindowType::MapScreen);  // already on screen when the flag turns on
  manager->SetIsNeedDisableUi(true);
  manager->SetIsNeedDisableUi(true);  // no change: no second group
  // Shown while the flag is already on, so the manager must hide new windows too, not only those
  // it finds when the flag changes.
  manager->ShowWindow(WindowType::GameScreen);
  manager->ShowWindow(WindowType::DebugScreen);
  EXPECT_FLOAT_EQ(alpha(WindowType::MapScreen), 0.0f);
  EXPECT_FLOAT_EQ(alpha(WindowType::GameScreen), 0.0f);
  EXPECT_FLOAT_EQ(alpha(WindowType::DebugScreen), 1.0f);
  EXPECT_EQ(GroupsOn(manager->GetActiveWindow(WindowType::MapScreen)), 1u);

  manager->SetIsNeedDisableUi(false);
  EXPECT_FLOAT_EQ(alpha(WindowType::MapScreen), 1.0f);
  EXPECT_FLOAT_EQ(alpha(WindowType::GameScreen), 1.0f);
  EXPECT_FLOAT_EQ(alpha(WindowType::DebugScreen), 1.0f);
  // The alpha is back to 1 at once, but the groups are counted only after a frame has passed.
  Step();
  EXPECT_EQ(GroupsOn(manager->GetActiveWindow(WindowType::GameScreen)), 0u);
}

TEST_F(WindowManagerTest, TheDebugGestureOpensTheDebugWindowOnce) {
  AddWindowTemplate("Windows/Debug", WindowType::DebugScreen, 0, 0);
  WindowManager* manager = MakeManager();
  TouchManager::OnDebug();
  // The type is already active, so the second gesture is ignored like any repeated show.
  TouchManager::OnDebug();
  EXPECT_TRUE(manager->IsWindowActive(WindowType::DebugScreen));
  EXPECT_EQ(manager->ActiveWindows().size(), 1u);
  rs::Destroy(manager->gameObject());
  Step();
  // The event is static and outlives the manager, so the manager must stop listening when
  // destroyed. There is no check after it: the call only has to return.
  TouchManager::OnDebug();  // nobody listens any more
}

TEST_F(WindowManagerTest, WithoutADesignedCanvasTheManagerMakesAScreenCanvas) {
  WindowManager* manager = MakeManager();
  ASSERT_NE(manager->Canvas(), nullptr);
  EXPECT_EQ(manager->Canvas()->renderMode(), rs::RenderMode::ScreenSpaceOverlay);
  ASSERT_NE(manager->CanvasRectTransform(), nullptr);
  // The canvas size is read after one frame. The screen is half the reference in both directions,
  // so 960 pixels stand for 1920 canvas units.
  Step();
  // The 1080 x 1920 reference screen on the 540 x 960 test screen.
  EXPECT_NEAR(manager->CanvasRectTransform()->rect().height, 1920.0f, 0.5f);
}

}  // namespace
}  // namespace roadsquad::testing
