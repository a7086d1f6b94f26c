#pragma once
// Window: the game's SDL window and its GL context. Portrait 540 x 960 by default, resizable,
// high-DPI aware (FramebufferSize is in pixels, Size in screen points). It asks for OpenGL ES
// 3.0 and falls back to desktop GL 3.3 core; vsync is on where the driver allows it.
//
// PumpEvents drains SDL's queue once per frame: window-level changes come out as
// WindowEvents, and every raw SDL event also goes to the raw handler, which is where the
// input module reads mouse, touch and keys.
//
//   std::string error;
//   auto window = Window::Create({}, &error);
//   while (window->PumpEvents(OnWindowEvent, OnSdlEvent)) { ...; window->Present(); }

#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl_context.h"

union SDL_Event;
struct SDL_Window;

namespace rs {

struct WindowOptions {
  std::string title = "Roadsquad";
  int width = 540;  // screen points
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool hidden = false;  // for offscreen rendering through a window system
  bool vsync = true;
};

enum class WindowEventType { Quit, FocusLost, FocusGained, Minimized, Restored, Resized };

struct WindowEvent {
  WindowEventType type;
  glm::ivec2 size{0};       // Resized: new size in points
  glm::ivec2 pixelSize{0};  // Resized: new framebuffer size in pixels
};

class Window : public GlContext {
 public:
  using EventHandler = std::function<void(const WindowEvent&)>;
  using RawEventHandler = std::function<void(const SDL_Event&)>;

  // Null, with the reason in error, when there is no display or no usable GL.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; returns false once quitting was asked for (window closed,
  // app terminating), and keeps returning false after that.
  bool PumpEvents(const EventHandler& onEvent, const RawEventHandler& onRaw = {});
  bool QuitRequested() const { return quit_; }
  bool HasFocus() const { return focused_; }
  bool IsMinimized() const { return minimized_; }

  glm::ivec2 Size() const;
  float PixelScale() const;
  void SetTitle(const std::string& title);
  bool VsyncOn() const { return vsync_; }
  SDL_Window* Handle() const { return window_; }

  GlApi Api() const override { return api_; }
  bool MakeCurrent() override;
  uint32_t Framebuffer() const override { return 0; }
  glm::ivec2 FramebufferSize() const override;
  void Present() override;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GlApi api_ = GlApi::Es3;
  bool vsync_ = false;
  bool quit_ = false;
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace rs
