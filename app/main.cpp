// roadsquad: the game executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/core_demo_scene.h"
#include "app/demo_scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/platform.h"
#include "game/game_module.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  roadsquad::CommandLine command = roadsquad::ParseCommandLine(arguments);
  // Checked before help, so a command line with both a mistake and --help prints the mistake and
  // exits with 2.
  if (!command.error.empty()) {
    std::fprintf(stderr, "roadsquad: %s\n", command.error.c_str());
    return 2;
  }
  if (command.showHelp) {
    std::printf("%s", roadsquad::HelpText().c_str());
    return 0;
  }
  // Fills in the build's content directory only when the switch gave none, and does so before the
  // modules are registered and the options reach Run.
  if (command.options.contentDir.empty()) command.options.contentDir = ROADSQUAD_CONTENT_DIR;
  rs::RegisterEngineModules();
  roadsquad::RegisterCoreDemoScene();
  roadsquad::RegisterDemoScene();
  roadsquad::RegisterGameModule();
  roadsquad::SetArenaSize(command.arena);
  const rs::AppOptions& options = command.options;
  // The report is opened before the application runs, so a failure here ends the program with 2
  // instead of surfacing after levels have been played.
  if (!command.pilotReport.empty()) {
    const std::string error = roadsquad::OpenPilotReport(command.pilotReport);
    if (!error.empty()) {
      std::fprintf(stderr, "roadsquad: %s\n", error.c_str());
      return 2;
    }
  }
  // The callback holds references to locals of main, which stay alive until Run returns. StartGame
  // comes before the autopilot and live reload. Without --seed the autopilot is given 0.
  const int status = rs::Application::Run(options, [&options, &command] {
    if (command.checkTriggerTouch) rs::Physics::SetTriggerTouchCheck(true);
    roadsquad::StartGame(command.language);
    if (options.autoplay)
      roadsquad::StartAutopilot(options.levels, options.seed.value_or(0), command.pilot);
    if (options.watch) roadsquad::StartLiveReload();
  });
  if (command.checkTriggerTouch) {
    const rs::TriggerTouchCheckCounts counts = rs::Physics::triggerTouchCheckCounts();
    std::printf(
        "trigger touch check: %llu trigger pair measurements, %llu where Bullet's full "
        "contacts touched otherwise\n",
        static_cast<unsigned long long>(counts.measurements),
        static_cast<unsigned long long>(counts.differences));
  }
  return status;
}
