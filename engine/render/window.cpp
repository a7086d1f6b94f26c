/*
 * Opens an SDL window with a GL context, turns SDL's event queue into window events and answers
 * size queries. Create tries one API after another and hands out a window only once a context
 * exists, made current so that the swap interval can be set. PumpEvents updates the quit, focus
 * and minimized flags before it calls the handler, so a handler that asks the window sees the new
 * state.
 */
#include "engine/render/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/render/gl_api.h"

#include "engine/core/log.h"

namespace rs {
namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// SDL keeps these attributes globally and reads them when a window and context are created, so
// this must run before SDL_CreateWindow. The reset drops what an earlier attempt asked for.
void RequestContext(GlApi api) {
  SDL_GL_ResetAttributes();
  if (api == GlApi::Es3) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  // From here on w owns whatever gets created, so a return without a context cleans up through the
  // destructor.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::string failures;
  for (GlApi api : ApisToTry()) {
    // The pixel format can depend on the requested API, so each attempt gets a fresh window.
    RequestContext(api);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
      failures += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->api_ = api;
      break;
    }
    // Each entry starts with a space and ends with a semicolon, so the entries of several attempts
    // join into one readable message.
    failures += std::string(api == GlApi::Es3 ? " ES 3.0: " : " GL 3.3: ") + SDL_GetError() + ";";
    SDL_DestroyWindow(w->window_);
    // Without this the destructor would destroy the same window again if this was the last
    // attempt.
    w->window_ = nullptr;
  }
  if (!w->context_) {
    SetError(error, "cannot create a GL window:" + failures);
    return nullptr;
  }
  // The swap interval applies to the current context, so this has to come first.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (options.vsync) {
    // Adaptive vsync first (late frames tear instead of halving the rate), then plain.
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  Log::Info("window: ", options.width, "x", options.height, ", ", DescribeCurrent(),
            w->vsync_ ? ", vsync" : "");
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for. Either can be null when Create gave up.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  // SDL video stays up for the rest of the run (SDL_Quit at exit ends it): shutting it down
  // unloads the GL driver, which the next window would load again.
}

bool Window::PumpEvents(const EventHandler& onEvent, const RawEventHandler& onRaw) {
  auto emit = [&](WindowEvent e) {
    if (onEvent) onEvent(e);
  };
  auto requestQuit = [&] {
    // Closing the last window makes SDL send a close event and then SDL_QUIT. The flag turns the
    // two into one Quit event.
    if (quit_) return;
    quit_ = true;
    emit({WindowEventType::Quit});
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The raw handler comes first and sees everything, including events for other windows and
    // kinds the switch ignores.
    if (onRaw) onRaw(e);
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        requestQuit();
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        minimized_ = true;
        emit({WindowEventType::Minimized});
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimized_ = false;
        emit({WindowEventType::Restored});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            requestQuit();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            emit({WindowEventType::FocusGained});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            emit({WindowEventType::FocusLost});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            emit({WindowEventType::Minimized});
            break;
          case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a window leaves the maximized state, and a return to
            // the foreground may have cleared the flag already. Neither should emit Restored here.
            if (minimized_) {
              minimized_ = false;
              emit({WindowEventType::Restored});
            }
            break;
          // SDL sends this for size changes made by the user and by code alike.
          // SDL_WINDOWEVENT_RESIZED follows it for outside changes only, so handling both would
          // report those twice.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            emit({WindowEventType::Resized, Size(), FramebufferSize()});
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return !quit_;
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::FramebufferSize() const {
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // In a page the canvas element is the framebuffer, and the browser layer sizes it (SDL's
  // answer assumes the device pixel ratio, which the page may lower).
  emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
  SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
  return {w, h};
}

float Window::PixelScale() const {
  const glm::ivec2 points = Size();
  // Pixels per screen point: 1080 pixels across 540 points give 2. A window of zero width gives 1
  // instead of dividing by zero.
  return points.x > 0 ? static_cast<float>(FramebufferSize().x) / static_cast<float>(points.x)
                      : 1.0f;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::MakeCurrent() {
  return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace rs
