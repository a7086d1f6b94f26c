#pragma once
// The roadsquad command line: switches into AppOptions, with clear messages for mistakes.

#include <string>
#include <vector>

#include "engine/platform/app_options.h"
#include "game/debug/arena_scene.h"

namespace roadsquad {

struct CommandLine {
  rs::AppOptions options;
  bool showHelp = false;
  ArenaSize arena;  // --arena NxM: the stress scene's sides
  std::string language;  // --language: the texts' language for this run ("de"); empty: the player's
  std::string pilot = "steady";  // --pilot: how the autopilot plays (PilotStyle)
  std::string pilotReport;  // --pilot-report: a JSON line per level the autopilot played
  bool checkTriggerTouch = false;  // --check-trigger-touch: trigger pairs measured twice, compared
  std::string error;  // empty when the command line was understood
};

// `arguments` excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string HelpText();

// The scene the game starts at when --scene is not given.
inline constexpr const char* DEFAULT_SCENE = "StartScene";

}  // namespace roadsquad
