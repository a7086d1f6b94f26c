#pragma once
// ReplayPlayer (`roadsquad --replay FILE`): plays a recorded session back through the same
// input path, headless or in a window, so it ends with the recording's digest.
//
// Load refuses a file from a future format version, and a session recorded with another
// build or other content (naming each difference) instead of letting it drift. The run then
// starts from the recording's save keys and player files in a fresh data folder, with its
// seed, scene, screen and wall clock; each frame takes the recorded time, its input events
// are queued before it runs (as the window loop queues real ones), and what code did in the
// player's place is done again by a ReplayDriver at the point of the frame where the autopilot
// does it. Real input from the window is ignored while a replay plays.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/replay/replay_file.h"

namespace rs {

class ReplayPlayer {
 public:
  // The file, checked against this build and the content folder; nothing, with `error` naming
  // the problem or every mismatch, when it cannot be played.
  static std::optional<ReplayFile> Load(const std::filesystem::path& file,
                                        const std::filesystem::path& contentDir,
                                        std::string* error);
  // Writes the recording's player files and save keys into the user data folder, which must
  // not hold a store yet.
  static bool RestorePlayerData(const ReplayFile& replay, std::string* error);
  // Starts playing: pins the wall clock and takes over the frames. The driver component is
  // made by MakeDriver once the game has started.
  static void Begin(ReplayFile replay);
  static void MakeDriver();
  static bool IsPlaying();
  static uint64_t FrameCount();
  static std::string RecordedDigest();
  // Queues the next frame's input and gives its time (the frame loop, before each frame);
  // window changes (size, pause) go to `onWindow` for the loop to apply.
  static float BeginFrame(const std::function<void(const ReplayEvent&)>& onWindow);
  // Does the current frame's scripted actions (the driver, in its Update).
  static void RunScriptedActions();
  static void Stop();
};

// Does a replay's scripted actions inside the frame, where the autopilot would.
class ReplayDriver : public Component {
  RS_COMPONENT(ReplayDriver)

 public:
  void Update() override { ReplayPlayer::RunScriptedActions(); }
};

}  // namespace rs
