/*
 * Collects a running session into a ReplayFile. Begin fills the header from the current settings
 * and hooks two sources, the scripted action event and the input frame observer; both append to
 * one pending list, as Note does. EndFrame turns that list into a frame, so events keep the order
 * they arrived in. Finish adds the digest, writes and stops, while Stop alone unhooks and
 * discards.
 */
#include "engine/replay/replay_recorder.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scripted_action.h"
#include "engine/core/user_data_dir.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/prefs/preference_store.h"
#include "engine/replay/session_identity.h"
#include "engine/sdk/localization.h"

namespace rs {
namespace {

constexpr uintmax_t kMaxPlayerFileBytes = 1u << 20;
// The file is brought up to date this often, so a run that crashes still leaves its replay.
constexpr size_t kFramesBetweenWrites = 300;

struct Recording {
  std::filesystem::path file;
  ReplayFile replay;
  std::vector<ReplayEvent> pending;  // the frame being run
  std::optional<ListenerId> actionListener;
  bool writeFailed = false;  // said once, not every few seconds
};

std::optional<Recording>& Current() {
  static std::optional<Recording> recording;
  return recording;
}

// Each value carries its type so that RestorePlayerData can pick the matching setter. The last
// branch takes what is left to be a string; a further type in the variant would make std::get
// throw there.
nlohmann::json PrefsJson() {
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [key, value] : PreferenceStore::Instance().Entries()) {
    if (const int* i = std::get_if<int>(&value))
      keys.push_back({{"key", key}, {"type", "int"}, {"value", *i}});
    else if (const float* f = std::get_if<float>(&value))
      keys.push_back({{"key", key}, {"type", "float"}, {"value", *f}});
    else
      keys.push_back({{"key", key}, {"type", "string"}, {"value", std::get<std::string>(value)}});
  }
  return keys;
}

nlohmann::json PlayerFilesJson() {
  nlohmann::json files = nlohmann::json::object();
  const std::filesystem::path folder = UserData::Directory();
  for (const char* name : kReplayPlayerFiles) {
    std::error_code ec;
    const std::filesystem::path path = folder / name;
    // A missing file is left out, not stored as empty, so the replay starts without it as well.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (std::filesystem::file_size(path, ec) > kMaxPlayerFileBytes) {
      Log::Warning("replay: ", path.string(), " is too big to record; the replay goes without it");
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files[name] = text.str();
  }
  return files;
}

void OnAction(const ScriptedAction& action) {
  auto& recording = Current();
  if (!recording) return;
  ReplayEvent e;
  switch (action.kind) {
    case ScriptedAction::Kind::PressButton:
      e.kind = ReplayEvent::Kind::PressButton;
      e.text = action.target;
      break;
    case ScriptedAction::Kind::AnswerRatePopup:
      e.kind = ReplayEvent::Kind::AnswerRatePopup;
      e.id = action.value;
      break;
    case ScriptedAction::Kind::CloseAd:
      e.kind = ReplayEvent::Kind::CloseAd;
      break;
  }
  recording->pending.push_back(std::move(e));
}

}  // namespace

void ReplayRecorder::Begin(const std::filesystem::path& file, const ReplayStart& start) {
  // An earlier recording is unhooked and dropped here without a last write; otherwise its listener
  // would stay registered beside the new one.
  Stop();
  Recording recording;
  recording.file = file;
  nlohmann::json& h = recording.replay.header;
  // This assignment replaces the whole header, so it has to come before the other keys.
  h = SessionIdentity::OfThisRun(start.contentDir).ToJson();
  h["seed"] = start.seed;
  h["scene"] = start.scene;
  h["presenters"] = start.windowedPresenters ? "windowed" : "headless";
  // The recording's own clock: a replay on another day sees the same dates.
  const int64_t wallClock = WallClock::SystemUnixNanos();
  // Pinned to the very value that is stored, so the recorded run and its replay start from the
  // same time.
  WallClock::Pin(wallClock);
  h["wallClockUnixNanos"] = wallClock;
  // The texts, and so the layout, follow the system's language unless the settings force one.
  h["systemLanguage"] = Localization::SystemLanguage();
  h["prefs"] = PrefsJson();
  h["playerFiles"] = PlayerFilesJson();
  Current() = std::move(recording);
  Current()->actionListener = ScriptedActions::OnPerformed.AddListener(&OnAction);
  // The observer captures nothing and looks up Current each time, so it holds no reference to a
  // recording that has ended.
  detail::InputState::Get().SetFrameObserver([](const std::vector<detail::InputEvent>& events) {
    auto& now = Current();
    if (!now) return;
    for (const detail::InputEvent& in : events) {
      ReplayEvent e;
      e.kind = ReplayEvent::Kind::Input;
      e.inputKind = static_cast<int>(in.kind);
      e.id = in.id;
      e.down = in.down;
      e.value = in.value;
      now->pending.push_back(e);
    }
  });
}

bool ReplayRecorder::IsRecording() {
  return Current().has_value();
}

void ReplayRecorder::NoteStartScreen(Vector2 size) {
  if (auto& recording = Current()) recording->replay.header["screen"] = {size.x, size.y};
}

void ReplayRecorder::Note(const ReplayEvent& event) {
  if (auto& recording = Current()) recording->pending.push_back(event);
}

void ReplayRecorder::EndFrame(float seconds) {
  auto& recording = Current();
  if (!recording) return;
  recording->replay.frames.push_back({seconds, std::move(recording->pending)});
  // A moved-from vector is only promised to be in some valid state, so clearing makes sure the
  // next frame starts empty.
  recording->pending.clear();
  // The frame just added is already counted, so the first write falls on frame 300 and the next on
  // 600.
  if (recording->replay.frames.size() % kFramesBetweenWrites == 0) {
    std::string error;
    // Write comes first in the condition, so it is tried at each interval even after a failure;
    // only the warning is held back.
    if (!recording->replay.Write(recording->file, &error) && !recording->writeFailed) {
      recording->writeFailed = true;
      Log::Warning("replay: ", error, "; trying again at the end of the run");
    }
  }
}

ReplayFile ReplayRecorder::Snapshot() {
  return Current() ? Current()->replay : ReplayFile{};
}

bool ReplayRecorder::SaveSoFar(const std::filesystem::path& file, std::string* error) {
  if (!Current()) {
    if (error) *error = "no recording is running (start the game with --record FILE)";
    return false;
  }
  // Holds the finished frames only: events still pending join at EndFrame, and there is no digest
  // yet.
  return Current()->replay.Write(file, error);
}

bool ReplayRecorder::Finish(uint64_t digest, std::string* error) {
  auto& recording = Current();
  if (!recording) return true;
  char text[32];
  // Sixteen digits with leading zeros, so 255 becomes 00000000000000ff; with the terminator that
  // is 17 of the 32 bytes.
  std::snprintf(text, sizeof(text), "%016" PRIx64, digest);
  recording->replay.header["digest"] = text;
  const bool written = recording->replay.Write(recording->file, error);
  // Runs after the write, since it drops the session; a failed write ends the recording too.
  Stop();
  return written;
}

void ReplayRecorder::Stop() {
  auto& recording = Current();
  if (!recording) return;
  if (recording->actionListener)
    ScriptedActions::OnPerformed.RemoveListener(*recording->actionListener);
  detail::InputState::Get().SetFrameObserver({});
  recording.reset();
}

}  // namespace rs
