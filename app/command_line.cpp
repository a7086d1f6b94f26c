/*
 * Turns the program's arguments into a CommandLine, or into the message that says why they were
 * refused. ParseCommandLine walks the list once, converting values through the small parsers and
 * stopping at the first mistake. Rules about which switches go together run after that walk, so
 * the order in which switches are typed does not matter to them. An empty error is the sign of
 * success: on failure the other fields may be half filled, so a caller must look at error before
 * using them.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "game/debug/autopilot/pilot_style.h"

namespace roadsquad {
namespace {

// The whole text must be the number. from_chars stops at the first character it can't use, so
// "12x" converts 12 but leaves ptr short of end and is refused. It skips no leading spaces and
// takes no plus sign, accepts a minus only for signed and floating types, and reports a value too
// large for T through ec. Since "12x" may still have written to out, callers parse into a local
// and copy it on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan" as doubles, so a successful parse is not enough; the
// finite check turns those away along with negative numbers. Zero passes.
bool ParseSeconds(const std::string& text, double& out) {
  if (!ParseNumber(text, out)) return false;
  return std::isfinite(out) && out >= 0;
}

// Compares whole arguments against the raw list. It can't mistake a value for a switch, because
// the parser refuses values that begin with two dashes.
bool Given(const std::vector<std::string>& arguments, const char* name) {
  for (const std::string& a : arguments)
    if (a == name) return true;
  return false;
}

// The team's tools are switches a player never types; a build made without them refuses them.
std::string CheckTeamTools(const rs::AppOptions& o, const std::vector<std::string>& arguments) {
  // Read only when ROADSQUAD_TEAM_TOOLS is zero or undefined; the cast to void below keeps other
  // builds from warning about an unused variable.
  const bool any = !o.recordFile.empty() || !o.replayFile.empty() || o.watch || o.inspector;
#if !ROADSQUAD_TEAM_TOOLS
  if (any)
    return "this build of the game has no team tools (--record, --replay, --watch, --inspector)";
#endif
  (void)any;
  if (!o.recordFile.empty() && o.watch)
    return "--record keeps the content as it was; --watch would change it under the recording";
  if (!o.recordFile.empty() && o.inspector)
    return "--record keeps what the input did; edits in the --inspector would not be in it";
  if (!o.replayFile.empty()) {
    if (!o.recordFile.empty()) return "--record and --replay cannot be used together";
    if (o.autoplay) return "--replay plays the recorded input; --autoplay would add its own";
    if (o.watch) return "--replay needs the recorded content as it was; --watch would change it";
    // The scene option already holds a default by now, so its value can't tell whether the player
    // typed it. Looking through the arguments can, even when the typed scene equals the default.
    for (const char* taken : {"--seed", "--scene"})
      if (Given(arguments, taken))
        return std::string(taken) + " comes from the replay file and cannot be given with --replay";
  }
  return {};
}

}  // namespace

std::string HelpText() {
  return "usage: roadsquad [switches]\n"
         "  --headless          run without a window or GPU, as fast as possible\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed the random generator (same seed, same run)\n"
         "  --scene NAME        start at scene NAME (default: " +
         std::string(DEFAULT_SCENE) +
         ")\n"
         "  --data-dir DIR      keep the player's files in DIR (also ROADSQUAD_DATA_DIR)\n"
         "  --content-dir DIR   read the game's data from DIR\n"
         "  --screenshot FILE   write the last frame to FILE (PNG) and exit\n"
         "  --autoplay          let the pilot play through the real input path\n"
         "  --levels N          with --autoplay: play N levels, then exit\n"
         "  --pilot NAME        with --autoplay: how the pilot plays: steady (default; waits\n"
         "                      out fights, buys upgrades, watches ads) or weak (a new player:\n"
         "                      walks on through fights, no upgrades, no ads)\n"
         "  --pilot-report FILE with --autoplay: write one JSON line per level played to FILE\n"
         "  --language CODE     show the texts in language CODE (en, de, es) for this run\n"
         "  --validate          check every template and scene, report all errors, exit\n"
         "  --record FILE       team tool: record this session (its input and what it\n"
         "                      depends on) into the replay FILE\n"
         "  --replay FILE       team tool: play the replay FILE back and compare its digest\n"
         "  --watch             team tool: reload content files as they change\n"
         "  --inspector         team tool: the inspector over the game (F12 hides it)\n"
         "  --stats             print where the frames' time went (per phase) and draw calls\n"
         "                      (by pass and kind, with the busiest frame's table)\n"
         "  --arena NxM         with --scene arena: N friendly units against M enemies (200x200)\n"
         "  --help              show this text\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  rs::AppOptions& o = result.options;
  // Set before the walk, so a --scene switch simply overwrites it.
  o.scene = DEFAULT_SCENE;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the argument after the current switch. Because i is captured by reference, the
    // increment makes the main loop skip the consumed value. On failure it sets the error itself,
    // so callers only need to break.
    auto value = [&](std::string& out) {
      // "--frames --headless" therefore reports a missing value instead of swallowing the next
      // switch. A single dash is let through: "--seconds -1" reaches ParseSeconds, whose refusal
      // names the accepted range.
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
        result.error = arg + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after help, so a mistake later in the list still sets an error.
      result.showHelp = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--validate") {
      o.validate = true;
    } else if (arg == "--watch") {
      o.watch = true;
    } else if (arg == "--inspector") {
      o.inspector = true;
    } else if (arg == "--frames") {
      if (!value(v)) break;
      uint64_t n = 0;
      if (!ParseNumber(v, n)) {
        result.error = "--frames wants a whole number of frames, got '" + v + "'";
        break;
      }
      o.frames = n;
    } else if (arg == "--seconds") {
      if (!value(v)) break;
      double s = 0;
      if (!ParseSeconds(v, s)) {
        result.error = "--seconds wants a number of seconds (0 or more), got '" + v + "'";
        break;
      }
      o.seconds = s;
    } else if (arg == "--seed") {
      if (!value(v)) break;
      uint32_t n = 0;
      if (!ParseNumber(v, n)) {
        result.error = "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
        break;
      }
      o.seed = n;
    } else if (arg == "--levels") {
      if (!value(v)) break;
      int n = 0;
      // n is signed, so "-3" parses and is then refused by the range test, as "0" is.
      if (!ParseNumber(v, n) || n < 1) {
        result.error = "--levels wants a number of levels (1 or more), got '" + v + "'";
        break;
      }
      o.levels = n;
    } else if (arg == "--pilot") {
      if (!value(result.pilot)) break;
      if (!ParsePilotStyle(result.pilot)) {
        result.error = "--pilot wants one of " + PilotStyleNames() + ", got '" + result.pilot + "'";
        break;
      }
    } else if (arg == "--pilot-report") {
      if (!value(result.pilotReport)) break;
    } else if (arg == "--scene") {
      if (!value(o.scene)) break;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (arg == "--content-dir") {
      if (!value(o.contentDir)) break;
    } else if (arg == "--language") {
      if (!value(result.language)) break;
      // A language code only: it names a table file, so nothing else may pass.
      const bool letters = !result.language.empty() && result.language.size() <= 8 &&
                           std::all_of(result.language.begin(), result.language.end(),
                                       [](unsigned char c) { return std::islower(c); });
      // "de" passes; "DE", "en-US" and anything with a dot or slash do not. The lambda takes
      // unsigned char because islower is undefined for negative char values.
      if (!letters) {
        result.error = "--language wants a language code such as de, got '" + result.language + "'";
        break;
      }
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (arg == "--record") {
      if (!value(o.recordFile)) break;
    } else if (arg == "--replay") {
      if (!value(o.replayFile)) break;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--arena") {
      if (!value(v)) break;
      // The error string is handed over to be filled in, so this branch adds no message of its
      // own.
      if (!ParseArenaSize(v, result.arena, result.error)) break;
    } else {
      result.error = "unknown switch '" + arg + "' (see --help)";
      break;
    }
  }
  // Runs only after a clean walk, so the first mistake found is the one reported.
  if (result.error.empty()) result.error = CheckTeamTools(result.options, arguments);
  // The pilot style has a default too, so the raw arguments are searched again. Autoplay can be
  // typed after the pilot switches, which is why this waits until the end.
  if (result.error.empty() && !o.autoplay)
    for (const char* pilotSwitch : {"--pilot", "--pilot-report"})
      if (Given(arguments, pilotSwitch)) {
        result.error = std::string(pilotSwitch) + " goes with --autoplay";
        break;
      }
  return result;
}

}  // namespace roadsquad
