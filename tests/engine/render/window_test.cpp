// The window's event pump: window-level changes come out once each, every raw event reaches
// the raw handler (the input module's feed), and quitting sticks. Needs a display (run under
// xvfb-run); skips without one.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/render/window.h"

namespace rs {
namespace {

// The first pump drains whatever creating the window queued, the second must match an exact list,
// and the last two cover quitting.
TEST(Window, PumpReportsWindowEventsAndForwardsRawOnes) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  WindowOptions options;
  options.hidden = true;
  std::string error;
  auto window = Window::Create(options, &error);
  if (!window) GTEST_SKIP() << error;
  // These are lower bounds, because a dense display can give the window more pixels than its
  // logical size.
  EXPECT_GE(window->FramebufferSize().x, 540);
  EXPECT_GE(window->FramebufferSize().y, 960);
  EXPECT_GE(window->PixelScale(), 1.0f);

  std::vector<WindowEventType> events;
  int rawKeys = 0;
  auto onEvent = [&](const WindowEvent& e) { events.push_back(e.type); };
  auto onRaw = [&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) ++rawKeys;
  };
  EXPECT_TRUE(window->PumpEvents(onEvent, onRaw));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // SDL window events carry the id of the window they belong to, so the hand-made one has to name
  // this window.
  focus.window.windowID = SDL_GetWindowID(window->Handle());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  // SDL_PushEvent copies the event into the queue, so one struct can be changed and pushed again.
  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&focus);
  focus.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&focus);
  // Start-up events seen by the first pump are dropped here, as the comparison below is exact;
  // rawKeys keeps counting.
  events.clear();
  EXPECT_TRUE(window->PumpEvents(onEvent, onRaw));
  EXPECT_EQ(rawKeys, 1);
  const std::vector<WindowEventType> expected = {
      WindowEventType::FocusLost, WindowEventType::Minimized, WindowEventType::Restored};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(window->HasFocus());
  EXPECT_FALSE(window->IsMinimized());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  SDL_PushEvent(&quit);
  events.clear();
  // Two quits in one pump give a single Quit, and the next pump still returns false with no new
  // quit pushed.
  EXPECT_FALSE(window->PumpEvents(onEvent, onRaw));
  EXPECT_EQ(events, std::vector<WindowEventType>{WindowEventType::Quit});
  EXPECT_FALSE(window->PumpEvents(onEvent, onRaw));
  EXPECT_TRUE(window->QuitRequested());
}

}  // namespace
}  // namespace rs
