#include "engine/platform/application.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/content_validator.h"
#include "engine/data/resources.h"
#include "engine/platform/engine_modules.h"

namespace rs {
namespace {
std::function<void()>& FrameHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Application::SetFrameHook(std::function<void()> hook) { FrameHook() = std::move(hook); }

std::string RunSummary::ToLine() const {
  char line[256];
  std::snprintf(line, sizeof(line), "roadsquad: scene %s, %" PRIu64 " frames, %.2f s simulated, %.2f s real, digest %016" PRIx64,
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
  summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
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
  if (onStarted) onStarted();
  Random::InitState(options.seed.value_or(0));
  if (!SceneManager::LoadSceneNow(options.scene)) {
    std::fprintf(stderr, "roadsquad: cannot load scene '%s'\n", options.scene.c_str());
    return 1;
  }
  if (!options.headless) {
    Log::Warning("no window support in this build yet; running headless");
  }
  RunSummary summary = RunHeadless(options);
  Engine::Shutdown();
  StopEngineServices();
  std::printf("%s\n", summary.ToLine().c_str());
  return 0;
}

}  // namespace rs
