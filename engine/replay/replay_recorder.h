#pragma once
// ReplayRecorder (`roadsquad --record FILE`): keeps everything a play session depends on and
// writes it as a ReplayFile when the run ends.
//
// At the start: the build and content identity, the seed, scene and screen, the wall clock,
// the save keys of the store and the player's own files (remote_config.json, ads.json,
// sdk_settings.json, sdk_state.json: the ad outcomes, remote values and rate-prompt history
// the local SDK will use), and which SDK
// presenters answer the windows. Then, frame by frame: the frame's time, the input events as
// the input module applied them, typed text, window size and pause changes, and what code did
// in the player's place (ScriptedActions: buttons pressed, the rate popup answered, an ad
// closed). Frames without news cost almost nothing. The file is rewritten every 300 frames,
// so a run that crashes leaves the replay of all but its last few seconds (without a final
// digest); the end of the run writes it whole, with the digest.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/replay/replay_file.h"

namespace rs {

struct ReplayStart {
  std::filesystem::path contentDir;
  uint32_t seed = 0;
  std::string scene;
  bool windowedPresenters = false;  // the SDK's ads and rate popup are UI overlays
};

class ReplayRecorder {
 public:
  // Starts recording into `file` (written by Finish). The user data folder must be chosen and
  // the input and SDK modules not yet running a frame.
  static void Begin(const std::filesystem::path& file, const ReplayStart& start);
  static bool IsRecording();
  // The screen the session starts with (once the window is open, before the first scene).
  static void NoteStartScreen(Vector2 size);
  // Something the window loop saw before the frame (typed text, a resize, a pause).
  static void Note(const ReplayEvent& event);
  // The frame that just ran took `seconds`.
  static void EndFrame(float seconds);
  // The play so far, as a replay file at `file` (the debug window's "save replay").
  static bool SaveSoFar(const std::filesystem::path& file, std::string* error);
  // Writes the whole session with its final digest and stops recording.
  static bool Finish(uint64_t digest, std::string* error);
  // The session recorded so far (tests).
  static ReplayFile Snapshot();
  // Stops without writing (engine reset, tests).
  static void Stop();
};

// The player's files a session depends on, in the user data folder.
inline constexpr const char* kReplayPlayerFiles[] = {"remote_config.json", "ads.json",
                                                     "sdk_settings.json", "sdk_state.json"};

}  // namespace rs
