#include "engine/platform/browser_application.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_modules.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render.h"
#include "engine/sdk/analytics_log.h"
#include "engine/sdk/windowed_sdk_presenters.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_keyboard.h"

// The page's side of the loop. The player's folder lives in IndexedDB: it is read once before
// the game starts and written back after every commit, one sync at a time (a write that comes
// while one runs is folded into a follow-up sync).
EM_JS(void, rs_web_mount_player_folder, (const char* folder), {
  const dir = UTF8ToString(folder);
  Module.rsPlayerFolderReady = 0;
  try {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    console.warn("roadsquad: the saved progress cannot be kept in this browser (" + e + ")");
    Module.rsPlayerFolderReady = 1;
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn("roadsquad: the saved progress could not be read (" + error + ")");
    Module.rsPlayerFolderReady = 1;
  });
  Module.rsSyncPlayerFolder = function() {
    if (Module.rsSyncing) { Module.rsSyncAgain = true; return; }
    Module.rsSyncing = true;
    FS.syncfs(false, function(error) {
      Module.rsSyncing = false;
      if (error) console.warn("roadsquad: the saved progress could not be written (" + error + ")");
      if (Module.rsSyncAgain) { Module.rsSyncAgain = false; Module.rsSyncPlayerFolder(); }
      else if (Module.onRoadsquadSaved) Module.onRoadsquadSaved();
    });
  };
  // A tab being hidden or closed may never come back: write what is pending.
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") Module.rsSyncPlayerFolder();
  });
});

EM_JS(int, rs_web_player_folder_ready, (), { return Module.rsPlayerFolderReady | 0; });

EM_JS(void, rs_web_sync_player_folder, (), {
  if (Module.rsSyncPlayerFolder) Module.rsSyncPlayerFolder();
});

// The page's safe-area insets (CSS env(safe-area-inset-*), measured on a probe element the page
// provides) in CSS pixels: top, right, bottom, left.
EM_JS(void, rs_web_safe_area_insets, (float* out), {
  const probe = document.getElementById("safe-area-probe");
  const style = probe ? getComputedStyle(probe) : null;
  const read = function(side) { return style ? (parseFloat(style["padding" + side]) || 0) : 0; };
  HEAPF32[(out >> 2) + 0] = read("Top");
  HEAPF32[(out >> 2) + 1] = read("Right");
  HEAPF32[(out >> 2) + 2] = read("Bottom");
  HEAPF32[(out >> 2) + 3] = read("Left");
});

EM_JS(void, rs_web_first_frame, (), {
  Module.rsFirstFrameMs = performance.now();
  Module.rsFirstCanvasSize = [Module.canvas.width, Module.canvas.height];
  console.log("roadsquad: first frame after " + Math.round(Module.rsFirstFrameMs) + " ms");
  if (Module.onRoadsquadFirstFrame) Module.onRoadsquadFirstFrame(Module.rsFirstFrameMs);
});

EM_JS(void, rs_web_exited, (int status, const char* line), {
  const text = UTF8ToString(line);
  if (Module.onRoadsquadExit) Module.onRoadsquadExit(status, text);
});

namespace rs {
namespace {

// Everything the loop keeps between animation frames.
struct BrowserRun {
  AppOptions options;
  std::function<void()> onStarted;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlDevice> device;
  bool started = false;
  bool firstFrameShown = false;
  double lastMs = 0;
  double startMs = 0;
  RunSummary summary;
  glm::ivec2 screen{0};
  float insets[4] = {-1, -1, -1, -1};
  uint64_t screenVersion = 0;
  // Canvas pixels per CSS pixel: the device pixel ratio, lowered when the device cannot draw
  // that many pixels at a playable rate (see FitRenderScale).
  float renderScale = 0;
  float wantedScale = 0;  // what the pace asks for; applied once no finger is on the screen
  double frameWindowStartMs = 0;
  int frameWindowFrames = 0;
};

// Below this frame rate, over a couple of seconds, the canvas draws fewer pixels.
constexpr double kSlowFrameMs = 1000.0 / 24.0;
constexpr double kFrameWindowMs = 2000.0;
constexpr float kSlowestFrame = 1.0f / 15.0f;

BrowserRun& Current() {
  static BrowserRun run;
  return run;
}

// SDL reports the mouse in CSS pixels; the game counts canvas pixels.
SDL_Event ToPixels(const SDL_Event& e, float scale) {
  SDL_Event out = e;
  auto px = [scale](Sint32 v) { return static_cast<Sint32>(static_cast<float>(v) * scale); };
  if (e.type == SDL_MOUSEMOTION) {
    out.motion.x = px(e.motion.x);
    out.motion.y = px(e.motion.y);
    out.motion.xrel = px(e.motion.xrel);
    out.motion.yrel = px(e.motion.yrel);
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    out.button.x = px(e.button.x);
    out.button.y = px(e.button.y);
  }
  return out;
}

// A phone at device pixel ratio 3 has millions of pixels to fill, more than a weak GPU (or a
// software renderer) fills at a playable rate: when the frames of the last couple of seconds
// came slower than kSlowFrameMs, the canvas steps down to fewer pixels per CSS pixel (never
// below one, in one step where the pace tells how far) and stays there, so the picture does
// not keep changing. The step waits until no finger is on the screen: a finger held through it
// would be in the old pixels, and the floating joystick would read the jump as a full push.
void FitRenderScale(BrowserRun& run, double nowMs) {
  const float devicePixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
  if (run.wantedScale <= 0 || run.wantedScale > devicePixelRatio) run.wantedScale = devicePixelRatio;
  if (run.renderScale <= 0 || (run.renderScale != run.wantedScale && Input::pointerCount() == 0))
    run.renderScale = run.wantedScale;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const int width = std::max(1, static_cast<int>(cssWidth * run.renderScale + 0.5));
  const int height = std::max(1, static_cast<int>(cssHeight * run.renderScale + 0.5));
  int canvasWidth = 0, canvasHeight = 0;
  emscripten_get_canvas_element_size("#canvas", &canvasWidth, &canvasHeight);
  if (canvasWidth != width || canvasHeight != height)
    emscripten_set_canvas_element_size("#canvas", width, height);

  // The first frames compile shaders and load the level; they say nothing of the pace.
  if (run.summary.frames < 20) return;
  if (run.frameWindowFrames == 0) run.frameWindowStartMs = nowMs;
  ++run.frameWindowFrames;
  const double elapsed = nowMs - run.frameWindowStartMs;
  if (elapsed < kFrameWindowMs) return;
  const double frameMs = elapsed / (run.frameWindowFrames - 1);
  run.frameWindowFrames = 0;
  if (frameMs <= kSlowFrameMs || run.wantedScale <= 1.0f || run.renderScale != run.wantedScale)
    return;
  // The fill time goes with the pixel count, the square of the scale: one step to the scale
  // that should just keep the pace, in halves, at least one step down.
  const float fitting = run.wantedScale * static_cast<float>(std::sqrt(kSlowFrameMs / frameMs));
  run.wantedScale = std::max(1.0f, std::min(std::floor(fitting * 2.0f) / 2.0f, run.wantedScale - 0.5f));
  std::printf("roadsquad: %.0f ms a frame; drawing %.1f canvas pixels per CSS pixel from now on\n",
              frameMs, run.wantedScale);
}

// The screen follows the canvas; the safe area follows the page's insets, in canvas pixels
// counted from the bottom-left as the UI counts them. Both are checked every frame because the
// screen size resets the safe area whenever it changes.
void FollowCanvas(BrowserRun& run) {
  const glm::ivec2 pixels = run.window->FramebufferSize();
  if (pixels != run.screen) {
    run.screen = pixels;
    Application::SetScreenSize(pixels.x, pixels.y);
  }
  float insets[4];
  rs_web_safe_area_insets(insets);
  if (Screen::version() == run.screenVersion && std::equal(insets, insets + 4, run.insets)) return;
  std::copy(insets, insets + 4, run.insets);
  const float scale = run.renderScale;
  const float top = insets[0] * scale, right = insets[1] * scale;
  const float bottom = insets[2] * scale, left = insets[3] * scale;
  Screen::SetSafeArea(Rect(left, bottom, static_cast<float>(pixels.x) - left - right,
                           static_cast<float>(pixels.y) - top - bottom));
  // A phone's CSS pixel is about 1/160 inch.
  Screen::SetDpi(160.0f * scale);
  run.screenVersion = Screen::version();
}

void Finish(BrowserRun& run, int status) {
  emscripten_cancel_main_loop();
  run.summary.realSeconds = (emscripten_get_now() - run.startMs) / 1000.0;
  run.summary.digest = SceneDigest();
  const std::string line = run.summary.ToLine();
  PreferenceStore::Instance().Save();
  Engine::Shutdown();
  StopEngineServices();
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  rs_web_sync_player_folder();
  rs_web_exited(status, line.c_str());
}

bool Start(BrowserRun& run) {
  const AppOptions& options = run.options;
  StartEngineServices(options);
  RegisterRenderComponents();
  Application::ConnectEngineModules();
  if (run.onStarted) run.onStarted();
  Random::InitState(options.seed.value_or(0));

  std::string error;
  WindowOptions windowOptions;  // resizable and high-DPI: the canvas follows the page's CSS
  run.window = Window::Create(windowOptions, &error);
  if (!run.window) {
    std::fprintf(stderr, "roadsquad: cannot draw into the page: %s\n", error.c_str());
    return false;
  }
  run.device = std::make_unique<GlDevice>(*run.window);
  Engine::RequireSystem<RenderSystem>().SetDevice(run.device.get());
  FitRenderScale(run, emscripten_get_now());
  FollowCanvas(run);
  if (!SceneManager::LoadSceneNow(options.scene)) {
    std::fprintf(stderr, "roadsquad: cannot load scene '%s'\n", options.scene.c_str());
    return false;
  }
  InstallWindowedSdkPresenters();
  run.summary.scene = options.scene;
  return true;
}

void Frame() {
  BrowserRun& run = Current();
  if (!run.started) {
    if (!rs_web_player_folder_ready()) return;  // the saved progress is still being read
    run.started = true;
    if (!Start(run)) {
      emscripten_cancel_main_loop();
      rs_web_exited(1, "roadsquad: the game could not start");
      return;
    }
    run.lastMs = emscripten_get_now();
  }
  const AppOptions& options = run.options;
  Window& window = *run.window;
  auto onWindow = [&](const WindowEvent& e) {
    if (e.type == WindowEventType::Resized) FollowCanvas(run);
  };
  auto onRaw = [&](const SDL_Event& e) {
    Input::ProcessSdlEvent(ToPixels(e, window.PixelScale()));
    UiKeyboard::ProcessSdlEvent(e);
  };
  window.PumpEvents(onWindow, onRaw);
  const double now = emscripten_get_now();
  FitRenderScale(run, now);
  FollowCanvas(run);

  // A tab in the background gets no frames; coming back must not jump the game ahead. Below
  // kSlowestFrame's rate (a phone busy loading, a software renderer) the game slows down
  // rather than taking long steps, in which the squad may drop through the road.
  float dt = std::clamp(static_cast<float>((now - run.lastMs) / 1000.0), 0.0f, kSlowestFrame);
  if (run.summary.frames == 0) dt = 1.0f / 60.0f;
  run.lastMs = now;

  if (Application::FrameHook()) Application::FrameHook()();
  Engine::Tick(dt);
  run.summary.simulatedSeconds += dt;
  ++run.summary.frames;
  if (!run.firstFrameShown) {
    run.firstFrameShown = true;
    rs_web_first_frame();
  }
  const bool limitReached =
      (options.frames && run.summary.frames >= *options.frames) ||
      (options.seconds && run.summary.simulatedSeconds + 1e-9 >= *options.seconds);
  if (limitReached || Engine::quitRequested()) Finish(run, 0);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (Current().started) Engine::SetApplicationPaused(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace

// What the page (and the browser test) may ask: a preference as text, empty when it is not set.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rs_web_preference_text(const char* key) {
  static std::string text;
  PreferenceStore& store = PreferenceStore::Instance();
  const std::string name = key ? key : "";
  text.clear();
  if (!store.HasKey(name)) return text.c_str();
  text = store.GetString(name, "");
  if (text.empty()) text = std::to_string(store.GetInt(name, 0));
  return text.c_str();
}

int BrowserApplication::Run(const AppOptions& options, const std::function<void()>& onStarted) {
  BrowserRun& run = Current();
  run.options = options;
  run.onStarted = onStarted;
  run.startMs = emscripten_get_now();
  rs_web_mount_player_folder(UserData::Directory().c_str());
  PreferenceStore::SetCommitListener([] { rs_web_sync_player_folder(); });
  AnalyticsLog::SetLineListener(
      [](const std::string& line) { std::printf("analytics: %s\n", line.c_str()); });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // Never returns: the browser calls Frame on every animation frame from here on.
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}

}  // namespace rs
