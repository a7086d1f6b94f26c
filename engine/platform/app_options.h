#pragma once
// AppOptions: how the executable was asked to run (parsed from the command line by app/).

#include <cstdint>
#include <optional>
#include <string>

namespace rs {

struct AppOptions {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::optional<double> seconds;   // stop after this much simulated time
  std::optional<uint32_t> seed;    // seeds Random; without it the seed is 0 (still deterministic)
  std::string dataDir;             // overrides where the player's files are kept
  std::string contentDir;          // overrides where the designers' data is read from
  std::string scene;               // the first scene to load
  std::string screenshot;          // write the last frame as PNG and exit
  bool autoplay = false;
  int levels = 0;                  // with autoplay: play this many levels, then exit
  bool validate = false;           // check all content and exit
  std::string recordFile;          // team tool: record the session into this replay file
  std::string replayFile;          // team tool: play this replay file back
  bool watch = false;              // team tool: reload changed content while the game runs
  bool inspector = false;          // team tool: the ImGui inspector over the game
  float frameSeconds = 1.0f / 60.0f;  // headless frame time
};

}  // namespace rs
