// The autopilot's window watch: it follows the windows' show and hide events, and at every
// moment of a window's life answers as a search of the scenes for unhidden windows would.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/debug/autopilot/autopilot_window_watch.h"
#include "tests/game/windows/windows_test_world.h"

namespace roadsquad {
namespace {

class AutopilotWindowWatchTest : public testing::WindowsTestWorld {
 protected:
  // The windows a player could answer now: on screen and not hidden (the pilot asks for one
  // window class at a time, so the order between windows does not matter).
  static std::vector<BaseWindow*> Answerable(std::vector<BaseWindow*> windows) {
    std::erase_if(windows, [](BaseWindow* w) { return w->IsHidden(); });
    std::sort(windows.begin(), windows.end());
    return windows;
  }
  std::vector<BaseWindow*> Searched() const {
    return Answerable(rs::FindObjectsOfType<BaseWindow>());
  }
};

TEST_F(AutopilotWindowWatchTest, AnswersAsASearchWouldThroughAWindowsLife) {
  AddWindowTemplate("Windows/Revive", WindowType::ReviveScreen, 0.3f, 0.3f);
  AddWindowTemplate("Windows/Map", WindowType::MapScreen, 0, 0.2f);
  AutopilotWindowWatch watch;
  WindowManager* manager = MakeManager();
  auto revive = [&] { return manager->GetActiveWindow(WindowType::ReviveScreen); };
  struct Moment {
    const char* name;
    std::function<void()> act;
    size_t answerable;
  };
  const std::vector<Moment> moments = {
      {"nothing shown", [] {}, 0},
      {"revive shown", [&] { manager->ShowWindow(WindowType::ReviveScreen); }, 1},
      {"map shown over it", [&] { manager->ShowWindow(WindowType::MapScreen); }, 2},
      {"revive hidden without destroy", [&] { revive()->Hide(nullptr, false); }, 1},
      {"revive shown again", [&] { manager->ShowHiddenWindow(WindowType::ReviveScreen); }, 2},
      {"revive switched off", [&] { revive()->gameObject()->SetActive(false); }, 1},
      {"revive switched on", [&] { revive()->gameObject()->SetActive(true); }, 2},
      {"map hidden and destroyed", [&] { manager->Hide(WindowType::MapScreen); }, 1},
      {"revive destroyed at once", [&] { revive()->Destroy(); }, 0},
      {"map shown anew", [&] { manager->ShowWindow(WindowType::MapScreen); }, 1},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    moment.act();
    // At once, while animations play, and once they are over.
    for (int frame = 0; frame < 10; ++frame) {
      EXPECT_EQ(Answerable(watch.Open<BaseWindow>()), Searched()) << "frame " << frame;
      Step();
    }
    EXPECT_EQ(Answerable(watch.Open<BaseWindow>()).size(), moment.answerable);
  }
}

}  // namespace
}  // namespace roadsquad
