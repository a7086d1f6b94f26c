/*
 * Plays a loaded recording frame by frame in place of live input. One optional Playing, shared by
 * the static methods, holds the replay and the count of frames begun. The order is Load,
 * RestorePlayerData, Begin, MakeDriver, and then for each frame BeginFrame followed by
 * RunScriptedActions. BeginFrame advances the count and hands out input, text and window changes;
 * RunScriptedActions reads the same frame again for what code did, so it depends on that count.
 */
#include "engine/replay/replay_player.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scripted_action.h"
#include "engine/core/user_data_dir.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input_state.h"
#include "engine/prefs/preference_store.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/session_identity.h"
#include "engine/sdk/localization.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_keyboard.h"

namespace rs {
namespace {

// BeginFrame casts the recorded number straight to an input kind, so renumbering the kinds would
// turn old recordings into other input. If a new kind pushed FocusLost from 8 to 9, the build
// would stop here.
static_assert(static_cast<int>(detail::InputEvent::Kind::FocusLost) == 8,
              "replay files number the input kinds as docs/replay-format.md lists them");

struct Playing {
  ReplayFile replay;
  size_t frame = 0;  // the frame being run, counted from 1 once BeginFrame ran
  bool warnedDrift = false;
};

std::optional<Playing>& Current() {
  static std::optional<Playing> playing;
  return playing;
}

// Null before the first BeginFrame, when the count is 0. The count starts at 1 and the vector at
// 0, so count 3 reads frames[2].
const ReplayFrame* CurrentFrame() {
  auto& p = Current();
  if (!p || p->frame == 0 || p->frame > p->replay.frames.size()) return nullptr;
  return &p->replay.frames[p->frame - 1];
}

void Drifted(const std::string& what) {
  auto& p = Current();
  Log::Warning("replay: frame ", p ? p->frame : 0, ": ", what,
               "; the replay no longer follows its recording");
}

}  // namespace

std::optional<ReplayFile> ReplayPlayer::Load(const std::filesystem::path& file,
                                             const std::filesystem::path& contentDir,
                                             std::string* error) {
  std::optional<ReplayFile> replay = ReplayFile::Read(file, error);
  if (!replay) return std::nullopt;
  const SessionIdentity recorded = SessionIdentity::FromJson(replay->header);
  const std::vector<std::string> differences =
      recorded.Compare(SessionIdentity::OfThisRun(contentDir));
  if (!differences.empty()) {
    if (error) {
      *error = "the session was recorded under other conditions and would not play the same:";
      for (const std::string& d : differences) *error += "\n  " + d;
    }
    return std::nullopt;
  }
  return replay;
}

bool ReplayPlayer::RestorePlayerData(const ReplayFile& replay, std::string* error) {
  const std::filesystem::path folder = UserData::Directory();
  std::error_code ec;
  // The replay brings its own saves and settings; a folder with someone's own is left alone.
  std::vector<std::string> taken{"prefs.sqlite3"};
  taken.insert(taken.end(), std::begin(kReplayPlayerFiles), std::end(kReplayPlayerFiles));
  // All five names are checked before anything is written, so a refusal leaves the folder as it
  // was.
  for (const std::string& name : taken)
    if (std::filesystem::exists(folder / name, ec)) {
      if (error)
        *error = "the data folder " + folder.string() + " already holds " + name +
                 ", which the replay would overwrite; give --data-dir an empty folder or leave "
                 "it out";
      return false;
    }
  const nlohmann::json& files = replay.header.value("playerFiles", nlohmann::json::object());
  for (const char* name : kReplayPlayerFiles) {
    // The names come from kReplayPlayerFiles and not from the header, so an extra entry there is
    // never written. A file the recording lacked stays absent here too.
    if (!files.is_object() || !files.contains(name) || !files[name].is_string()) continue;
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    const std::string& text = files[name].get_ref<const std::string&>();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A stream that failed to open ignores the write and stays failed, so this one test covers the
    // open as well.
    if (!out) {
      if (error) *error = "cannot write " + (folder / name).string();
      return false;
    }
  }
  PreferenceStore& store = PreferenceStore::Instance();
  const nlohmann::json& keys = replay.header.value("prefs", nlohmann::json::array());
  if (keys.is_array())
    for (const nlohmann::json& entry : keys) {
      if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
          !entry.contains("value"))
        continue;
      const std::string key = entry["key"];
      const std::string type = entry.value("type", "");
      const nlohmann::json& value = entry["value"];
      // The stored type picks the setter, since a bare number does not say which one it came from;
      // a float saved as 2 is still accepted by is_number. An entry whose type and value disagree
      // is skipped.
      if (type == "int" && value.is_number_integer())
        store.SetInt(key, value.get<int>());
      else if (type == "float" && value.is_number())
        store.SetFloat(key, value.get<float>());
      else if (type == "string" && value.is_string())
        store.SetString(key, value.get<std::string>());
    }
  return true;
}

void ReplayPlayer::Begin(ReplayFile replay) {
  const nlohmann::json& clock = replay.header.value("wallClockUnixNanos", nlohmann::json());
  if (clock.is_number_integer()) WallClock::Pin(clock.get<int64_t>());
  // The recording's system language, read by the SDK when it starts (LC_ALL comes first).
  const nlohmann::json& language = replay.header.value("systemLanguage", nlohmann::json());
  if (language.is_string()) {
    const std::string name = language.get<std::string>();
    // Set only when LanguageOfLocale gives the name back unchanged; any other non-empty name
    // leaves the environment alone.
    if (!name.empty() && Localization::LanguageOfLocale(name) == name) {
      setenv("LC_ALL", name.c_str(), 1);
    } else if (name.empty()) {
      for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(variable);
    }
  }
  // The move comes last because the lines above still read the header. Count 0 means no frame has
  // begun, and a replay already playing is replaced.
  Current() = Playing{std::move(replay), 0, false};
}

void ReplayPlayer::MakeDriver() {
  if (!Current()) return;
  GameObject* object = GameObject::Create("ReplayDriver");
  SceneManager::KeepAsTool(object);
  object->AddComponent<ReplayDriver>();
}

bool ReplayPlayer::IsPlaying() {
  return Current().has_value();
}

uint64_t ReplayPlayer::FrameCount() {
  return Current() ? Current()->replay.frames.size() : 0;
}

// Empty when the file has no digest, as with one written while the session was still running: only
// ReplayRecorder::Finish adds it.
std::string ReplayPlayer::RecordedDigest() {
  if (!Current()) return {};
  const nlohmann::json& digest = Current()->replay.header.value("digest", nlohmann::json());
  return digest.is_string() ? digest.get<std::string>() : std::string();
}

// Splits the frame's events by where they belong. With a resize, a key and a button press in one
// frame, the resize goes to onWindow, the key is queued, and the press waits for
// RunScriptedActions.
float ReplayPlayer::BeginFrame(const std::function<void(const ReplayEvent&)>& onWindow) {
  auto& p = Current();
  if (!p || p->frame >= p->replay.frames.size()) return 1.0f / 60.0f;
  ++p->frame;
  const ReplayFrame& frame = p->replay.frames[p->frame - 1];
  for (const ReplayEvent& e : frame.events) {
    switch (e.kind) {
      case ReplayEvent::Kind::Input:
        detail::InputState::Get().Queue(
            {static_cast<detail::InputEvent::Kind>(e.inputKind), e.id, e.down, e.value});
        break;
      case ReplayEvent::Kind::Text:
        UiKeyboard::PushText(e.text);
        break;
      case ReplayEvent::Kind::ScreenSize:
      case ReplayEvent::Kind::Pause:
        if (onWindow) onWindow(e);
        break;
      default:
        break;  // scripted actions run inside the frame
    }
  }
  return frame.seconds;
}

void ReplayPlayer::RunScriptedActions() {
  const ReplayFrame* frame = CurrentFrame();
  if (!frame) return;
  for (const ReplayEvent& e : frame->events) {
    switch (e.kind) {
      case ReplayEvent::Kind::PressButton: {
        GameObject* object = ScriptedActions::Find(e.text);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (button)
          button->Press();
        else
          Drifted("no button at " + e.text);
        break;
      }
      case ReplayEvent::Kind::AnswerRatePopup:
        // The number is compared, not cast: only Rate's own number rates, and every other value
        // counts as Later.
        PublisherSdk::AnswerRatePopup(e.id == static_cast<int>(RatePopupAnswer::Rate)
                                          ? RatePopupAnswer::Rate
                                          : RatePopupAnswer::Later);
        break;
      case ReplayEvent::Kind::CloseAd:
        PublisherSdk::CloseAd();
        break;
      default:
        break;
    }
  }
}

// Drops the replay only; the pinned clock and the LC_ALL set by Begin stay in force.
void ReplayPlayer::Stop() {
  Current().reset();
}

}  // namespace rs
