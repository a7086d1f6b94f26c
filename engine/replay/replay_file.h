#pragma once
// ReplayFile: a recorded play session in memory, and its file form (docs/replay-format.md).
//
// The file is small: an 8-byte magic, the format version, then one zlib stream holding a JSON
// header (what the session depends on) and the event stream, where each frame that differs
// from the one before takes a few bytes and a run of quiet frames takes one number.
// Reading checks the magic and refuses a version it does not know before anything else.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace rs {

// One thing that happened in a frame, in the order it happened.
struct ReplayEvent {
  enum class Kind : uint8_t {
    Input = 1,            // an input event as the input module applied it
    Text = 2,             // typed text for the focused text field
    ScreenSize = 3,       // the window's size changed (x, y)
    Pause = 4,            // the application was paused (down) or resumed
    PressButton = 5,      // code pressed the button at `text` (an object path)
    AnswerRatePopup = 6,  // code answered the rate popup with `id`
    CloseAd = 7,          // code closed the running ad
  };
  Kind kind = Kind::Input;
  int inputKind = 0;  // Input: the input module's event kind
  int id = 0;         // Input: pointer id, key or button; AnswerRatePopup: the answer
  bool down = false;
  Vector2 value{0.0f};  // Input: position or wheel delta; ScreenSize: width, height
  std::string text;
  bool operator==(const ReplayEvent&) const = default;
};

struct ReplayFrame {
  float seconds = 0;  // the real time the frame took
  std::vector<ReplayEvent> events;
};

struct ReplayFile {
  static constexpr char kMagic[8] = {'R', 'S', 'R', 'E', 'P', 'L', 'A', 'Y'};
  static constexpr uint32_t kVersion = 1;

  // What the session depends on: build and content identity, seed, scene, screen, the save
  // keys and the player's files at the start, the final frame count and digest. Written as
  // it stands; the players decide what must match.
  nlohmann::json header = nlohmann::json::object();
  std::vector<ReplayFrame> frames;

  bool Write(const std::filesystem::path& file, std::string* error) const;
  // Nothing, with `error` saying why, for a missing, damaged or future-version file.
  static std::optional<ReplayFile> Read(const std::filesystem::path& file, std::string* error);

  // The bytes of the file, and back (tests, sizes).
  std::string Encode() const;
  static std::optional<ReplayFile> Decode(const std::string& bytes, std::string* error);
};

}  // namespace rs
