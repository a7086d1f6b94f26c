#pragma once
// Application: runs the frame loop until it is told to stop.
//
// Headless runs need no window or GPU: every frame takes exactly `frameSeconds` of simulated
// time and the loop runs as fast as it can, so the same seed and input always give the same
// game. At the end a one-line summary is printed whose last word is the scene digest.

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
};

}  // namespace rs
