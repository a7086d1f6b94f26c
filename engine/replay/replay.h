#pragma once
// engine/replay — recorded play sessions for the team (`--record FILE`, `--replay FILE`).
//
// What it is for: a bug report that anyone with the same build and content can watch happen
// again, frame for frame, headless or in a window.
//
// Types: ReplayRecorder (keeps a running session), ReplayPlayer (plays one back through the
// input module, with a ReplayDriver component for what code did in the player's place),
// ReplayFile (the session in memory and its file form, docs/replay-format.md),
// SessionIdentity (the build and content checksums a replay must match).
//
// Guarantees:
//   - A replay of a recording made by the same build with the same content ends with the
//     recording's digest; the player says so, or that it drifted.
//   - Another build, changed, new or removed content files, a future format version or a
//     damaged file are refused before anything runs, with every difference named.
//   - A replay plays in a data folder of its own and never touches the player's saves.
//
// Example (what Application::Run does):
//   ReplayRecorder::Begin("bug.rsreplay", {Resources::root(), seed, "SampleScene", false});
//   ... each frame: Engine::Tick(dt); ReplayRecorder::EndFrame(dt);
//   ReplayRecorder::Finish(SceneDigest(), &error);

#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/session_identity.h"
