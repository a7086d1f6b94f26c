// Scores: notes to frequencies, a rendered loop exactly as long as its beats, patterns that
// repeat to fill the loop, clear errors for bad scores, and the game's own music loops.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_score.h"

namespace rs {
namespace {

TEST(AudioScoreTest, NotesHaveTheirFrequencies) {
  EXPECT_NEAR(AudioScore::NoteFrequency("A4"), 440.0f, 0.01f);
  EXPECT_NEAR(AudioScore::NoteFrequency("A5"), 880.0f, 0.01f);
  // C4 lies nine semitones below A4, and each semitone is a factor of 2^(1/12): 440 / 2^(9/12) is
  // about 261.63.
  EXPECT_NEAR(AudioScore::NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(AudioScore::NoteFrequency("A#4"), AudioScore::NoteFrequency("Bb4"), 0.01f);
  // A bad name is reported as a frequency of exactly 0. The list covers a missing octave, two
  // octave digits, an accidental without an octave and letters that are no notes.
  for (const char* bad : {"", "H4", "A", "A44", "-", "C#", "x4"})
    EXPECT_EQ(AudioScore::NoteFrequency(bad), 0.0f) << bad;
}

TEST(AudioScoreTest, TheLoopIsExactlyItsBeatsLongAndPatternsRepeat) {
  // Two beats at 120 a minute: one second. The one-beat pattern sounds twice.
  const std::string score = R"({"tempo": 120, "beats": 2, "sampleRate": 8000,
    "instruments": {"beep": {"waveform": "Square", "volume": 0.5, "gate": 0.5,
                             "envelope": [0, 0, 1, 0]}},
    "tracks": [{"instrument": "beep", "notes": "A4:1"}]})";
  std::string error;
  auto clip = AudioScore::Render("Beep", score, &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->samples(), 8000);
  EXPECT_EQ(clip->frequency(), 8000);
  // Each beat: a quarter second of tone, then a quarter second of silence.
  auto loud = [&](int from, int to) {
    int count = 0;
    for (int i = from; i < to; ++i) count += clip->data()[i] != 0;
    return count;
  };
  // A beat is 4000 frames and the gate of 0.5 sounds the first 2000, so the edges fall at 0, 2000,
  // 4000 and 6000. Each window starts 100 frames after an edge to stay off the exact boundary.
  EXPECT_GT(loud(100, 1900), 1500);
  EXPECT_EQ(loud(2100, 3900), 0);
  EXPECT_GT(loud(4100, 5900), 1500) << "the pattern played again";
  EXPECT_EQ(loud(6100, 7999), 0);
}

TEST(AudioScoreTest, BadScoresGiveAClearErrorAndNoClip) {
  // A valid instrument block, spliced into several cases so that they get past the instruments and
  // fail at their tracks.
  const char* instrument = R"("instruments": {"i": {"waveform": "Sine"}})";
  // Each case pairs a score with a part of the message it must give. Several depend on the order
  // of checks: a bad tempo is reported although instruments are missing too. Some limits come from
  // combined values: 512 beats at tempo 20 last 1536 seconds, while at tempo 400 they last only
  // 76.8, but a note of 0.001 beats would repeat 512000 times.
  struct Case {
    std::string json;
    std::string says;
  } cases[] = {
      {"not json", "not a JSON object"},
      {R"({"tempo": 5, "beats": 4, "tracks": []})", "tempo"},
      {R"({"tempo": 120, "beats": 4000, "tracks": []})", "beats"},
      {R"({"tempo": 20, "beats": 512, "tracks": []})", "120 seconds"},
      {std::string(R"({"tempo": 120, "beats": 4, )") + instrument + R"(, "tracks": []})", "no tracks"},
      {std::string(R"({"tempo": 120, "beats": 4, )") + instrument +
           R"(, "tracks": [{"instrument": "j", "notes": "A4"}]})",
       "unknown instrument"},
      {std::string(R"({"tempo": 120, "beats": 4, )") + instrument +
           R"(, "tracks": [{"instrument": "i", "notes": "A4 Q9"}]})",
       "no note"},
      {std::string(R"({"tempo": 120, "beats": 4, )") + instrument +
           R"(, "tracks": [{"instrument": "i", "notes": "A4:-1"}]})",
       "bad length"},
      {R"({"tempo": 120, "beats": 4, "instruments": {"i": {"waveform": "Kazoo"}}, "tracks": []})",
       "unknown waveform"},
      {R"({"tempo": 400, "beats": 512, "instruments": {"i": {}},
          "tracks": [{"instrument": "i", "notes": "A4:0.001"}]})",
       "20000 notes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioScore::Render("Bad", c.json, &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " said: " << error;
  }
}

TEST(AudioScoreTest, TheGamesMusicLoopsRender) {
  const std::filesystem::path folder =
      std::filesystem::path(ROADSQUAD_CONTENT_DIR) / "resources" / "Audio" / "Music";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".score") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto clip = AudioScore::Render(entry.path().stem().string(), text.str(), &error);
    ASSERT_NE(clip, nullptr) << entry.path() << ": " << error;
    // The expected length is worked out from the file itself, independently of the renderer. The
    // tolerance of a millisecond allows for rounding to whole frames.
    const nlohmann::json score = nlohmann::json::parse(text.str());
    const double seconds = score["beats"].get<double>() * 60.0 / score["tempo"].get<double>();
    EXPECT_NEAR(clip->lengthPrecise(), seconds, 1e-3) << entry.path();
    ++count;
  }
  // Also keeps the test from passing when the folder holds no scores and the loop checked nothing.
  EXPECT_GE(count, 5) << "one loop per level look";
}

}  // namespace
}  // namespace rs
