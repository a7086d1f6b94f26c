#include "engine/platform/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/core.h"
#include "engine/core/frame_profile.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/content_validator.h"
#include "engine/data/resources.h"
#include "engine/input/input.h"
#include "engine/platform/browser_application.h"
#include "engine/platform/engine_modules.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/draw_breakdown.h"
#include "engine/render/render.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "engine/sdk/ui_rate_popup_presenter.h"
#include "engine/sdk/windowed_sdk_presenters.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_keyboard.h"
#include "engine/ui/ui_system.h"
#include "engine/watch/content_reloader.h"
#if ROADSQUAD_HAS_INSPECTOR
#include "engine/inspector/dev_overlay.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. That test is
// nested because a preprocessor without __has_feature could not parse the call.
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

std::function<void()>& HookSlot() {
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
  // Declared after the window and the context it is built on, because members are destroyed in
  // reverse order.
  std::unique_ptr<GlDevice> device;

  ~GpuOutput() {
    // Run destroys this after Engine::Shutdown, so the render system is looked up and tested
    // rather than required.
    if (RenderSystem* rendering = Engine::GetSystem<RenderSystem>()) rendering->SetDevice(nullptr);
    device.reset();
  }
};

// Opens the window (or, headless, the offscreen context) and hands its device to the renderer.
std::unique_ptr<GpuOutput> OpenGpu(const AppOptions& options, std::string* error) {
  auto gpu = std::make_unique<GpuOutput>();
  glm::ivec2 pixels;
  if (options.headless) {
    // Without a window to dictate a size, the context takes the one the renderer already holds.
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
    // The display reports its density per window point, so it is scaled to framebuffer pixels: 110
    // dpi at a pixel scale of 2 becomes 220. If the query fails, the Screen's value is left as it
    // was.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0)
      Screen::SetDpi(dpi * gpu->window->PixelScale());
  }
  // The size actually obtained can differ from the one asked for, so input, UI and renderer are
  // told before the device is handed over.
  Application::SetScreenSize(pixels.x, pixels.y);
  Engine::RequireSystem<RenderSystem>().SetDevice(gpu->device.get());
  return gpu;
}

// SDL reports the mouse in window points; the game counts framebuffer pixels.
SDL_Event ToPixels(const SDL_Event& e, float scale) {
  // Works on a copy, since the caller passes the untouched event on to the keyboard. At scale 2 a
  // click at 100 becomes 200; events other than mouse motion and buttons pass unchanged.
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
  // A 60 Hz display with a target of 60 is paced by vsync (60 <= 62), while a 144 Hz one would run
  // too fast and needs the sleep in the loop. The margin of 2 allows for refresh rates slightly
  // above the target.
  return mode.refresh_rate <= fps + 2;
}

// A replay's recorded window changes, applied before the frame they came before.
void ApplyReplayedWindowEvent(const ReplayEvent& e) {
  if (e.kind == ReplayEvent::Kind::ScreenSize)
    Application::SetScreenSize(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
  else if (e.kind == ReplayEvent::Kind::Pause)
    Engine::SetApplicationPaused(e.down);
}

// The next frame's time: the recording's while a replay plays, else `seconds`.
float FrameSeconds(float seconds) {
  return ReplayPlayer::IsPlaying() ? ReplayPlayer::BeginFrame(&ApplyReplayedWindowEvent) : seconds;
}

void NotePause(bool paused) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Pause;
  e.down = paused;
  ReplayRecorder::Note(e);
}

// The windowed frame loop; `shot` receives the last frame when a screenshot is asked for.
// With --stats: the frame's draw calls (shadows and the UI overlay included) join its times.
void EndProfiledFrame() {
  if (!FrameProfile::Enabled()) return;
  const FrameStats& drawn = Engine::RequireSystem<RenderSystem>().LastFrameStats();
  FrameProfile::EndFrame(drawn.drawCalls, drawn.shadowDrawCalls);
  DrawBreakdown::AddFrame(drawn);
}

RunSummary RunWindowed(const AppOptions& options, Window& window, std::optional<Image>& shot) {
  RunSummary summary;
  summary.scene = options.scene;
  const auto started = Clock::now();
  const bool screenshot = !options.screenshot.empty();
  const bool limited = options.frames || options.seconds || screenshot;
  const float fixedSeconds = options.frameSeconds > 0 ? options.frameSeconds : 1.0f / 60.0f;
  RenderSystem& rendering = Engine::RequireSystem<RenderSystem>();

  bool heldBack = false;  // focus lost or minimised
  // A replay plays the recorded window changes and input; the real window is only watched.
  const bool replaying = ReplayPlayer::IsPlaying();
  auto onWindow = [&](const WindowEvent& e) {
    if (replaying) return;
    switch (e.type) {
      case WindowEventType::Resized: {
        Application::SetScreenSize(e.pixelSize.x, e.pixelSize.y);
        ReplayEvent size;
        size.kind = ReplayEvent::Kind::ScreenSize;
        size.value = Input::screenSize();
        ReplayRecorder::Note(size);
        break;
      }
      case WindowEventType::FocusLost:
      case WindowEventType::Minimized:
        if (!heldBack) NotePause(true);
        heldBack = true;
        Engine::SetApplicationPaused(true);
        break;
      case WindowEventType::FocusGained:
      case WindowEventType::Restored:
        if (window.HasFocus() && !window.IsMinimized()) {
          if (heldBack) NotePause(false);
          heldBack = false;
          Engine::SetApplicationPaused(false);
        }
        break;
      case WindowEventType::Quit:
        break;
    }
  };
  auto onRaw = [&](const SDL_Event& e) {
#if ROADSQUAD_HAS_INSPECTOR
    // The inspector reads input first while it is being used.
    if (DevOverlay::ProcessSdlEvent(e, window.PixelScale())) return;
#endif
    if (replaying) return;
    Input::ProcessSdlEvent(ToPixels(e, window.PixelScale()));
    UiKeyboard::ProcessSdlEvent(e);  // typed text for the focused text field
    if (e.type == SDL_TEXTINPUT && ReplayRecorder::IsRecording()) {
      ReplayEvent text;
      text.kind = ReplayEvent::Kind::Text;
      text.text = e.text.text;
      ReplayRecorder::Note(text);
    }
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
    dt = FrameSeconds(dt);
    last = now;

    if (HookSlot()) HookSlot()();
    Engine::Tick(dt);
    ReplayRecorder::EndFrame(dt);
    EndProfiledFrame();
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
  // An empty shot also results when no frame ran at all, for example with a frame limit of 0.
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

// What a replay run needs beyond its options.
struct ReplaySetup {
  Vector2 screen{540.0f, 960.0f};
  bool windowedPresenters = false;
  uint64_t frames = 0;
  uint64_t framesAsked = 0;            // fewer than `frames` when --frames stops it sooner
  std::string digest;                  // the recording's last digest
  std::filesystem::path privateFolder;  // a data folder made for the replay, removed after it
};

// Reads and checks the replay, gives the run a data folder holding the recording's saves and
// the recording's seed, scene and length; says why and gives nothing when it cannot play.
std::optional<ReplaySetup> PrepareReplay(AppOptions& options) {
  if (!options.contentDir.empty()) Resources::SetRoot(options.contentDir);
  std::string error;
  std::optional<ReplayFile> file = ReplayPlayer::Load(options.replayFile, Resources::root(), &error);
  if (!file) {
    std::fprintf(stderr, "roadsquad: cannot replay %s: %s\n", options.replayFile.c_str(),
                 error.c_str());
    return std::nullopt;
  }
  ReplaySetup setup;
  if (options.dataDir.empty()) {
    // The player's own saves stay untouched: the replay plays in a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "roadsquad-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "roadsquad: cannot make a data folder for the replay\n");
      return std::nullopt;
    }
    setup.privateFolder = pattern;
    UserData::SetDirectoryOverride(pattern);
  }
  if (!ReplayPlayer::RestorePlayerData(*file, &error)) {
    std::fprintf(stderr, "roadsquad: cannot replay %s: %s\n", options.replayFile.c_str(),
                 error.c_str());
    if (!setup.privateFolder.empty()) std::filesystem::remove_all(setup.privateFolder);
    return std::nullopt;
  }
  const nlohmann::json& h = file->header;
  if (h.contains("seed") && h["seed"].is_number_unsigned()) options.seed = h["seed"].get<uint32_t>();
  if (h.contains("scene") && h["scene"].is_string()) options.scene = h["scene"].get<std::string>();
  if (h.contains("screen") && h["screen"].is_array() && h["screen"].size() == 2 &&
      h["screen"][0].is_number() && h["screen"][1].is_number())
    setup.screen = {h["screen"][0].get<float>(), h["screen"][1].get<float>()};
  setup.windowedPresenters = h.value("presenters", "") == "windowed";
  setup.frames = file->frames.size();
  if (h.contains("digest") && h["digest"].is_string()) setup.digest = h["digest"];
  // The whole recording, unless asked to stop sooner.
  if (!options.frames || *options.frames > setup.frames) options.frames = setup.frames;
  setup.framesAsked = *options.frames;
  options.seconds.reset();
  ReplayPlayer::Begin(std::move(*file));
  return setup;
}

// Says whether the replay ended where its recording did; false when it drifted.
bool FinishReplay(const ReplaySetup& setup, const RunSummary& summary, bool gameQuit) {
  ReplayPlayer::Stop();
  PreferenceStore::ResetInstanceForTests();  // closes the store before its folder goes
  if (!setup.privateFolder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(setup.privateFolder, ec);
  }
  if (summary.frames < setup.frames) {
    // Asked to stop sooner, or the window was closed: no verdict. The game quitting by itself
    // before its recording did means it went another way.
    std::printf("replay: stopped after %" PRIu64 " of %" PRIu64 " frames%s\n", summary.frames,
                setup.frames, gameQuit ? ": the game ended before its recording did (it drifted)" : "");
    return !gameQuit;
  }
  char digest[32];
  std::snprintf(digest, sizeof(digest), "%016" PRIx64, summary.digest);
  if (setup.digest.empty()) {
    std::printf("replay: played all %" PRIu64 " frames; the recorded run ended without a digest "
                "(it stopped before its end, a crash perhaps), so there is nothing to compare\n",
                summary.frames);
    return true;
  }
  if (setup.digest == digest) {
    std::printf("replay: same digest as the recording (%s)\n", digest);
    return true;
  }
  std::printf("replay: digest %s, but the recording ended with %s: the replay drifted\n", digest,
              setup.digest.empty() ? "no digest" : setup.digest.c_str());
  return false;
}

}  // namespace

double Application::SecondsSinceProcessStart() {
  return std::chrono::duration<double>(Clock::now() - kProcessStart).count();
}

void Application::SetFrameHook(std::function<void()> hook) {
  HookSlot() = std::move(hook);
}

const std::function<void()>& Application::FrameHook() {
  return HookSlot();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Read again each frame, so a change takes effect during a run; zero or less turns the sleep
  // off.
  TargetFrameRate() = framesPerSecond;
}

int Application::targetFrameRate() {
  return TargetFrameRate();
}

void Application::SetScreenSize(int width, int height) {
  // At least one pixel each way, so that code dividing by the width or height never meets a zero
  // from here.
  width = std::max(width, 1);
  height = std::max(height, 1);
  Input::SetScreenSize(width, height);
  Screen::SetSize(width, height);
  Engine::RequireSystem<RenderSystem>().SetHeadlessScreenSize({width, height});
}

void Application::ConnectEngineModules() {
  RenderSystem& rendering = Engine::RequireSystem<RenderSystem>();
  // The hooks look the UI system up on each call instead of keeping a pointer to it.
  rendering.SetOverlay([](RenderDevice& device, glm::ivec2 size) {
    Engine::RequireSystem<UiSystem>().DrawOverlay(device, size);
  });
  rendering.SetExtraItems(
      [](std::vector<DrawItem>& out) { Engine::RequireSystem<UiSystem>().CollectDrawItems(out); });
  UiCameras::SetReader([](const Component& component) -> std::optional<RenderCamera> {
    // Components that are not cameras yield nullopt.
    if (const auto* camera = dynamic_cast<const Camera*>(&component)) return camera->Describe();
    return std::nullopt;
  });
  UiCameras::SetMainFinder([]() -> Component* { return Camera::main(); });
}

std::string RunSummary::ToLine() const {
  char line[256];
  // snprintf cuts the line to fit the buffer, so a very long scene name can push out the numbers.
  // The digest is padded to 16 hex digits: 1f prints as 000000000000001f.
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
    const float dt = FrameSeconds(frameSeconds);
    if (FrameHook()) FrameHook()();
    Engine::Tick(dt);
    ReplayRecorder::EndFrame(dt);
    EndProfiledFrame();
    simulated += dt;
    ++summary.frames;
  }
  summary.simulatedSeconds = simulated;
  summary.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary.digest = SceneDigest();
  return summary;
}

int Application::Run(const AppOptions& given, const std::function<void()>& onStarted) {
  AppOptions options = given;
  if (!options.dataDir.empty()) UserData::SetDirectoryOverride(options.dataDir);
  if (options.validate) {
    if (!options.contentDir.empty()) Resources::SetRoot(options.contentDir);
    ValidationReport report = ValidateContent(Resources::root());
    std::printf("%s", report.Format().c_str());
    return report.errorCount() > 0 ? 1 : 0;
  }
  std::optional<ReplaySetup> replay;
  if (!options.replayFile.empty()) {
    replay = PrepareReplay(options);
    if (!replay) return 1;
  }
  FrameProfile::SetEnabled(options.stats);
  FrameProfile::Clear();
  DrawBreakdown::SetEnabled(options.stats);
  DrawBreakdown::Clear();
#ifdef __EMSCRIPTEN__
  // A page cannot block in a loop: the browser's own frames drive the game.
  return BrowserApplication::Run(options, onStarted);
#endif
  StartEngineServices(options);
  RegisterRenderComponents();
  ConnectEngineModules();
  if (options.watch) {
    std::string error;
    if (!ContentReloader::Start(Resources::root(), &error))
      std::fprintf(stderr, "roadsquad: --watch: %s; the game runs without live reload\n",
                   error.c_str());
  }
  if (options.inspector) {
#if ROADSQUAD_HAS_INSPECTOR
    DevOverlay::Open();
    Engine::RequireSystem<RenderSystem>().SetToolOverlay(&DevOverlay::Draw);
#else
    std::fprintf(stderr, "roadsquad: this build has no inspector (libimgui-dev was missing)\n");
#endif
  }
  if (!options.recordFile.empty())
    ReplayRecorder::Begin(options.recordFile,
                          {Resources::root(), options.seed.value_or(0), options.scene,
                           !options.headless});
  if (onStarted) onStarted();
  ReplayPlayer::MakeDriver();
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
  if (replay) {
    // The recording's screen, whatever this window measures, so touches land where they did.
    SetScreenSize(static_cast<int>(replay->screen.x), static_cast<int>(replay->screen.y));
    if (replay->windowedPresenters) {
      PublisherSdk::SetAdPresenter(std::make_unique<UiAdPresenter>());
      PublisherSdk::SetRatePopupPresenter(std::make_unique<UiRatePopupPresenter>());
    }
  } else if (gpu && gpu->window) {
    // In a window, ads and the rate popup are real overlays and store links open for real.
    InstallWindowedSdkPresenters();
  }
  ReplayRecorder::NoteStartScreen(Input::screenSize());
  if (!SceneManager::LoadSceneNow(options.scene)) {
    // Whatever the failed load made (and the services) is taken down in order before the
    // process ends, so nothing outlives what it points at.
    Engine::Shutdown();
    gpu.reset();
    StopEngineServices();
    std::fprintf(stderr, "roadsquad: cannot load scene '%s'\n", options.scene.c_str());
    return 1;
  }
  std::optional<Image> shot;
  RunSummary summary;
  if (gpu && gpu->window) {
    summary = RunWindowed(options, *gpu->window, shot);
  } else {
    // Without a screen only --stats reads what the frames would draw.
    Engine::RequireSystem<RenderSystem>().SetHeadlessDrawing(options.stats);
    summary = RunHeadless(options);
    if (gpu) {
      Image image;
      if (Engine::RequireSystem<RenderSystem>().ReadScreen(image)) shot = std::move(image);
    }
  }
  const bool gameQuit = Engine::quitRequested();
  const bool shotWritten = options.screenshot.empty() || WriteScreenshot(shot, options.screenshot);
  bool recordWritten = true;
  if (ReplayRecorder::IsRecording()) {
    std::string error;
    recordWritten = ReplayRecorder::Finish(summary.digest, &error);
    if (!recordWritten) std::fprintf(stderr, "roadsquad: cannot save the replay: %s\n", error.c_str());
  }
  ContentReloader::Stop();
  Engine::Shutdown();
#if ROADSQUAD_HAS_INSPECTOR
  DevOverlay::Close();  // its font texture goes before the GPU device
#endif
  gpu.reset();
  StopEngineServices();
  std::printf("%s\n", summary.ToLine().c_str());
  if (options.stats)
    std::printf("%s%s", FrameProfile::Report().c_str(), DrawBreakdown::Report().c_str());
  if (const int status = Engine::errorExitStatus(); status != 0) {
    std::fprintf(stderr, "roadsquad: %s\n", Engine::errorExitReason().c_str());
    return status;
  }
  if (!options.screenshot.empty() && shotWritten)
    std::printf("roadsquad: screenshot %s (%dx%d)\n", options.screenshot.c_str(), shot->width,
                shot->height);
  if (!options.recordFile.empty() && recordWritten)
    std::printf("roadsquad: replay %s (%" PRIu64 " frames)\n", options.recordFile.c_str(),
                summary.frames);
  bool replayFollowed = true;
  if (replay)
    replayFollowed =
        FinishReplay(*replay, summary, gameQuit && summary.frames < replay->framesAsked);
  return shotWritten && recordWritten && replayFollowed ? 0 : 1;
}

}  // namespace rs
