#pragma once
// Application: runs the frame loop until it is told to stop.
//
// Headless runs need no window or GPU: every frame takes exactly `frameSeconds` of simulated
// time and the loop runs as fast as it can, so the same seed and input always give the same
// game. At the end a one-line summary is printed whose last word is the scene digest.
//
// Windowed runs open the game's portrait window (540 x 960 points, resizable, high-DPI: the
// screen is its framebuffer in pixels) with an OpenGL ES 3.0 context, or desktop GL 3.3 where
// ES is not offered. Each frame: window and input events (the input module gets every SDL
// event, mouse positions in pixels; the UI keyboard its typed text), one engine frame of the real
// time that passed (clamped), the picture shown. The target frame rate (60 unless set) comes from
// vsync when the display refreshes at about that rate, else from sleeping. Losing focus or being
// minimised sends Engine::SetApplicationPaused(true) and holds the game until the window is back
// (runs with a frame or time limit keep going); closing the window ends the run and shuts the
// engine down.
//
// --screenshot FILE: the run uses the fixed frame time of headless runs, draws every frame on
// the GPU (the window's, or with --headless an offscreen context) and writes the last frame as
// PNG when the run ends. Without any GL context it says why and exits with status 1.

#include <functional>
#include <string>

#include "engine/platform/app_options.h"

namespace rs {

struct RunSummary {
  std::string scene;
  uint64_t frames = 0;
  double simulatedSeconds = 0;
  double realSeconds = 0;
  uint64_t digest = 0;
  std::string ToLine() const;
};

class Application {
 public:
  // Loads options.scene and runs until the frame or time limit, or until Engine::Quit().
  // Returns the process exit status.
  // `onStarted` runs once the engine's services and the content folder are ready, before the
  // first scene loads (the game starts its own services there).
  static int Run(const AppOptions& options, const std::function<void()>& onStarted = {});
  static RunSummary RunHeadless(const AppOptions& options);
  // Called once per frame before the engine's own frame (autopilot, screenshots).
  static void SetFrameHook(std::function<void()> hook);

  // Frames per second the windowed loop aims at; 0 or less runs unpaced. 60 by default.
  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();

  // Joins the modules that meet at the application: the UI draws over the renderer's cameras
  // (overlay and world-space canvases), canvases read Camera components, and the screen size
  // reaches input, UI and the headless renderer. Run does it; tests and benchmarks that build
  // scenes themselves call it after every engine reset.
  static void ConnectEngineModules();
  // The screen in pixels, for every module that needs it.
  static void SetScreenSize(int width, int height);
  // Real seconds since the process started (start-up timings in the log).
  static double SecondsSinceProcessStart();
};

}  // namespace rs
