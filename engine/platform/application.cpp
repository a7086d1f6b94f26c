#include "engine/platform/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/content_validator.h"
#include "engine/data/resources.h"
#include "engine/input/input.h"
#include "engine/platform/engine_modules.h"
#include "engine/render/render.h"
#include "engine/sdk/windowed_sdk_presenters.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_keyboard.h"
#include "engine/ui/ui_system.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROADSQUAD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROADSQUAD_ASAN 1
#endif
#endif

#ifdef ROADSQUAD_ASAN
// SDL's session-bus connection (opened with the window) is never freed by the library; it is
// not ours to fix, and leak checks of the game must not fail on it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

namespace rs {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before main runs.
const Clock::time_point kProcessStart = Clock::now();

std::function<void()>& FrameHook() {
  static std::function<void()> hook;
  return hook;
}

int& TargetFrameRate() {
  static int fps = 60;
  return fps;
}

// What a GPU run draws with: a window or an offscreen context, and the GL device on it. The
// renderer lets go of the device before it goes.
struct GpuOutput {
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenContext> offscreen;
  std::unique_ptr<GlDevice> device;

  ~GpuOutput() {
    if (RenderSystem* rendering = Engine::GetSystem<RenderSystem>()) rendering->SetDevice(nullptr);
    device.reset();
  }
};

// Opens the window (or, headless, the offscreen context) and hands its device to the renderer.
std::unique_ptr<GpuOutput> OpenGpu(const AppOptions& options, std::string* error) {
  auto gpu = std::make_unique<GpuOutput>();
  glm::ivec2 pixels;
  if (options.headless) {
    const glm::ivec2 size = RenderSystem::ScreenSize();
    gpu->offscreen = OffscreenContext::Create(size.x, size.y, error);
    if (!gpu->offscreen) return nullptr;
    gpu->device = std::make_unique<GlDevice>(*gpu->offscreen);
    pixels = gpu->offscreen->FramebufferSize();
  } else {
    WindowOptions window;
    // Screenshot runs are about the picture, not the pace: no waiting for the display.
    window.vsync = options.screenshot.empty();
    gpu->window = Window::Create(window, error);
    if (!gpu->window) return nullptr;
    gpu->device = std::make_unique<GlDevice>(*gpu->window);
    pixels = gpu->window->FramebufferSize();
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(gpu->window->Handle());
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0)
      Screen::SetDpi(dpi * gpu->window->PixelScale());
  }
  Application::SetScreenSize(pixels.x, pixels.y);
  Engine::RequireSystem<RenderSystem>().SetDevice(gpu->device.get());
  return gpu;
}

// SDL reports the mouse in window points; the game counts framebuffer pixels.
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

// Whether vsync alone holds the loop near the target rate.
bool VsyncPaces(Window& window, int fps) {
  if (!window.VsyncOn()) return false;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window.Handle());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return false;
  return mode.refresh_rate <= fps + 2;
}

// The windowed frame loop; `shot` receives the last frame when a screenshot is asked for.
RunSummary RunWindowed(const AppOptions& options, Window& window, std::optional<Image>& shot) {
  RunSummary summary;
  summary.scene = options.scene;
  const auto started = Clock::now();
  const bool screenshot = !options.screenshot.empty();
  const bool limited = options.frames || options.seconds || screenshot;
  const float fixedSeconds = options.frameSeconds > 0 ? options.frameSeconds : 1.0f / 60.0f;
  RenderSystem& rendering = Engine::RequireSystem<RenderSystem>();

  bool heldBack = false;  // focus lost or minimised
  auto onWindow = [&](const WindowEvent& e) {
    switch (e.type) {
      case WindowEventType::Resized:
        Application::SetScreenSize(e.pixelSize.x, e.pixelSize.y);
        break;
      case WindowEventType::FocusLost:
      case WindowEventType::Minimized:
        heldBack = true;
        Engine::SetApplicationPaused(true);
        break;
      case WindowEventType::FocusGained:
      case WindowEventType::Restored:
        if (window.HasFocus() && !window.IsMinimized()) {
          heldBack = false;
          Engine::SetApplicationPaused(false);
        }
        break;
      case WindowEventType::Quit:
        break;
    }
  };
  auto onRaw = [&](const SDL_Event& e) {
    Input::ProcessSdlEvent(ToPixels(e, window.PixelScale()));
    UiKeyboard::ProcessSdlEvent(e);  // typed text for the focused text field
  };

  double simulated = 0;
  auto last = Clock::now();
  auto nextFrame = last;
  while (!Engine::quitRequested()) {
    if (options.frames && summary.frames >= *options.frames) break;
    if (options.seconds && simulated + 1e-9 >= *options.seconds) break;
    if (!window.PumpEvents(onWindow, onRaw)) break;
    const auto now = Clock::now();
    if (heldBack && !limited) {
      // In the background the game waits; the clock restarts when it is back.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = nextFrame = Clock::now();
      continue;
    }
    float dt = fixedSeconds;
    if (!screenshot) dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
    if (summary.frames == 0 && !screenshot) dt = fixedSeconds;
    last = now;

    if (FrameHook()) FrameHook()();
    Engine::Tick(dt);
    simulated += dt;
    ++summary.frames;
    const bool lastFrame = (options.frames && summary.frames >= *options.frames) ||
                           (options.seconds && simulated + 1e-9 >= *options.seconds) ||
                           Engine::quitRequested();
    // The back buffer is only defined until it is shown; without a limit every frame might be
    // the last.
    if (screenshot && (lastFrame || !(options.frames || options.seconds))) {
      Image image;
      if (rendering.ReadScreen(image)) shot = std::move(image);
    }
    window.Present();

    const int fps = TargetFrameRate();
    if (!screenshot && fps > 0 && !VsyncPaces(window, fps)) {
      const auto period =
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      nextFrame += period;
      const auto after = Clock::now();
      if (nextFrame < after - period) nextFrame = after;  // fell behind: do not rush to catch up
      std::this_thread::sleep_until(nextFrame);
    }
  }
  summary.simulatedSeconds = simulated;
  summary.realSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  summary.digest = SceneDigest();
  return summary;
}

bool WriteScreenshot(const std::optional<Image>& shot, const std::string& path) {
  if (!shot || shot->IsEmpty()) {
    std::fprintf(stderr, "roadsquad: no frame was drawn to write to %s\n", path.c_str());
    return false;
  }
  std::string error;
  if (!shot->SavePng(path, &error)) {
    std::fprintf(stderr, "roadsquad: cannot write the screenshot: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

double Application::SecondsSinceProcessStart() {
  return std::chrono::duration<double>(Clock::now() - kProcessStart).count();
}

void Application::SetFrameHook(std::function<void()> hook) {
  FrameHook() = std::move(hook);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  TargetFrameRate() = framesPerSecond;
}

int Application::targetFrameRate() {
  return TargetFrameRate();
}

void Application::SetScreenSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Input::SetScreenSize(width, height);
  Screen::SetSize(width, height);
  Engine::RequireSystem<RenderSystem>().SetHeadlessScreenSize({width, height});
}

void Application::ConnectEngineModules() {
  RenderSystem& rendering = Engine::RequireSystem<RenderSystem>();
  rendering.SetOverlay([](RenderDevice& device, glm::ivec2 size) {
    Engine::RequireSystem<UiSystem>().DrawOverlay(device, size);
  });
  rendering.SetExtraItems(
      [](std::vector<DrawItem>& out) { Engine::RequireSystem<UiSystem>().CollectDrawItems(out); });
  UiCameras::SetReader([](const Component& component) -> std::optional<RenderCamera> {
    if (const auto* camera = dynamic_cast<const Camera*>(&component)) return camera->Describe();
    return std::nullopt;
  });
  UiCameras::SetMainFinder([]() -> Component* { return Camera::main(); });
}

std::string RunSummary::ToLine() const {
  char line[256];
  std::snprintf(line, sizeof(line),
                "roadsquad: scene %s, %" PRIu64
                " frames, %.2f s simulated, %.2f s real, digest %016" PRIx64,
                scene.c_str(), frames, simulatedSeconds, realSeconds, digest);
  return line;
}

RunSummary Application::RunHeadless(const AppOptions& options) {
  RunSummary summary;
  summary.scene = options.scene;
  const auto started = std::chrono::steady_clock::now();
  const float frameSeconds = options.frameSeconds > 0 ? options.frameSeconds : 1.0f / 60.0f;
  double simulated = 0;
  while (!Engine::quitRequested()) {
    if (options.frames && summary.frames >= *options.frames) break;
    if (options.seconds && simulated + 1e-9 >= *options.seconds) break;
    if (FrameHook()) FrameHook()();
    Engine::Tick(frameSeconds);
    simulated += frameSeconds;
    ++summary.frames;
  }
  summary.simulatedSeconds = simulated;
  summary.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary.digest = SceneDigest();
  return summary;
}

int Application::Run(const AppOptions& options, const std::function<void()>& onStarted) {
  if (!options.dataDir.empty()) UserData::SetDirectoryOverride(options.dataDir);
  if (options.validate) {
    if (!options.contentDir.empty()) Resources::SetRoot(options.contentDir);
    ValidationReport report = ValidateContent(Resources::root());
    std::printf("%s", report.Format().c_str());
    return report.errorCount() > 0 ? 1 : 0;
  }
  StartEngineServices(options);
  RegisterRenderComponents();
  ConnectEngineModules();
  if (onStarted) onStarted();
  Random::InitState(options.seed.value_or(0));

  // A GPU for windowed runs and for screenshots; plain headless runs never touch one.
  std::unique_ptr<GpuOutput> gpu;
  if (!options.headless || !options.screenshot.empty()) {
    std::string error;
    gpu = OpenGpu(options, &error);
    if (!gpu) {
      if (options.headless)
        std::fprintf(stderr,
                     "roadsquad: --screenshot needs an OpenGL context and none could be made: %s\n",
                     error.c_str());
      else
        std::fprintf(stderr,
                     "roadsquad: cannot open the game window: %s (--headless runs without one)\n",
                     error.c_str());
      StopEngineServices();
      return 1;
    }
  }
  if (!SceneManager::LoadSceneNow(options.scene)) {
    std::fprintf(stderr, "roadsquad: cannot load scene '%s'\n", options.scene.c_str());
    return 1;
  }
  std::optional<Image> shot;
  RunSummary summary;
  if (gpu && gpu->window) {
    // In a window, ads and the rate popup are real overlays and store links open for real.
    InstallWindowedSdkPresenters();
    summary = RunWindowed(options, *gpu->window, shot);
  } else {
    summary = RunHeadless(options);
    if (gpu) {
      Image image;
      if (Engine::RequireSystem<RenderSystem>().ReadScreen(image)) shot = std::move(image);
    }
  }
  const bool shotWritten = options.screenshot.empty() || WriteScreenshot(shot, options.screenshot);
  Engine::Shutdown();
  gpu.reset();
  StopEngineServices();
  std::printf("%s\n", summary.ToLine().c_str());
  if (!options.screenshot.empty() && shotWritten)
    std::printf("roadsquad: screenshot %s (%dx%d)\n", options.screenshot.c_str(), shot->width,
                shot->height);
  return shotWritten ? 0 : 1;
}

}  // namespace rs
