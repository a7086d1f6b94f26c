/*
 * Turns a JSON score into a clip. Render checks the header values first, then reads the
 * instruments, then expands each track's note pattern into synthesiser voices with absolute start
 * times in seconds, and finally hands the whole list to AudioSynth::Render. Instruments come
 * before tracks because tracks refer to them by name. A score that fails one of the checks gives
 * null, with the reason in `error`.
 */
#include "engine/audio/audio_score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_synth.h"

namespace rs {
namespace {

// Counts sounding notes over all tracks together, after patterns are repeated; rests are free.
constexpr int kMaxNotes = 20000;
constexpr double kMaxSeconds = 120.0;

// A template copied for every note. Until Render fills in a note, `voice.endFrequency` holds the
// slide ratio, not a frequency. `gate` is the share of a step that sounds.
struct Instrument {
  SynthVoice voice;
  float gate = 0.9f;
};

// Returns false so that bool readers can return it directly; Render calls it and then returns null
// itself.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Names match with exact case; `out` is left alone when there is no match.
bool ReadWaveform(const std::string& name, Waveform* out) {
  static const std::map<std::string, Waveform> names{{"Sine", Waveform::Sine},
                                                     {"Square", Waveform::Square},
                                                     {"Triangle", Waveform::Triangle},
                                                     {"Saw", Waveform::Saw},
                                                     {"Noise", Waveform::Noise}};
  auto found = names.find(name);
  if (found == names.end()) return false;
  *out = found->second;
  return true;
}

// A missing, non-numeric or non-finite value quietly becomes the fallback, so a caller that
// requires a key must pass a fallback its own check rejects.
float Number(const nlohmann::json& object, const char* key, float fallback) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return fallback;
  const float value = found->get<float>();
  return std::isfinite(value) ? value : fallback;
}

// Works on a local copy and assigns `out` last, so a failure leaves `out` unchanged.
bool ReadInstrument(const std::string& name, const nlohmann::json& data, Instrument* out,
                    std::string* error) {
  if (!data.is_object()) return Fail(error, "instrument \"" + name + "\" is not an object");
  Instrument instrument;
  const std::string waveform = data.value("waveform", std::string("Sine"));
  if (!ReadWaveform(waveform, &instrument.voice.waveform))
    return Fail(error, "instrument \"" + name + "\": unknown waveform \"" + waveform + "\"");
  instrument.voice.volume = std::clamp(Number(data, "volume", 0.5f), 0.0f, 1.0f);
  instrument.voice.dutyCycle = std::clamp(Number(data, "dutyCycle", 0.5f), 0.05f, 0.95f);
  instrument.gate = std::clamp(Number(data, "gate", 0.9f), 0.05f, 1.0f);
  // A falling pitch per note ("slide": end / start), drums' thump.
  const float slide = std::clamp(Number(data, "slide", 1.0f), 0.1f, 4.0f);
  instrument.voice.endFrequency = slide;  // a ratio here; made absolute per note
  if (auto envelope = data.find("envelope"); envelope != data.end()) {
    if (!envelope->is_array() || envelope->size() != 4)
      return Fail(error, "instrument \"" + name + "\": envelope is [attack, decay, sustain, release]");
    for (const auto& value : *envelope)
      if (!value.is_number()) return Fail(error, "instrument \"" + name + "\": envelope holds numbers");
    // Attack, decay and release are only kept from going negative; sustain is a level and is also
    // capped at 1.
    instrument.voice.envelope = {std::max(0.0f, (*envelope)[0].get<float>()),
                                 std::max(0.0f, (*envelope)[1].get<float>()),
                                 std::clamp((*envelope)[2].get<float>(), 0.0f, 1.0f),
                                 std::max(0.0f, (*envelope)[3].get<float>())};
  }
  *out = instrument;
  return true;
}

}  // namespace

// Accepts a letter in either case, an optional '#' or 'b', and exactly one octave digit, as in
// "F#3". Anything else gives 0, which Render reports as no note.
float AudioScore::NoteFrequency(std::string_view note) {
  if (note.size() < 2) return 0.0f;
  // Semitones above C, because the octave number changes at C, not at A.
  static const int semitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = semitoneOf[letter - 'A'];
  size_t at = 1;
  // The result may leave 0..11 and still be right: "Cb4" gives -1, which lands on the pitch of B3.
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  // The length test comes first, so "C#" is rejected before a character past its end is read.
  if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return 0.0f;
  const int octave = note[at] - '0';
  // C4 gives 0 - 9 + 0 = -9 semitones from A4, so about 261.6 Hz.
  const int fromA4 = semitone - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::shared_ptr<AudioClip> AudioScore::Render(std::string name, std::string_view json,
                                              std::string* error) {
  // Parsing with exceptions off reports bad JSON as a discarded value.
  nlohmann::json score = nlohmann::json::parse(json, nullptr, false);
  if (score.is_discarded() || !score.is_object()) {
    Fail(error, "not a JSON object");
    return nullptr;
  }
  // The fallback 0 fails the range checks below, which makes `tempo` and `beats` required. The
  // tempo check also has to come before the division by it.
  const float tempo = Number(score, "tempo", 0.0f);
  const float beats = Number(score, "beats", 0.0f);
  const int sampleRate = static_cast<int>(Number(score, "sampleRate", 22050.0f));
  const float master = std::clamp(Number(score, "volume", 1.0f), 0.0f, 1.0f);
  if (tempo < 20.0f || tempo > 400.0f) {
    Fail(error, "tempo must be 20..400 beats a minute");
    return nullptr;
  }
  if (beats < 1.0f || beats > 512.0f) {
    Fail(error, "beats must be 1..512");
    return nullptr;
  }
  if (sampleRate < 8000 || sampleRate > 48000) {
    Fail(error, "sampleRate must be 8000..48000");
    return nullptr;
  }
  const float secondsPerBeat = 60.0f / tempo;
  // At tempo 120 a beat is 0.5 s, so 16 beats last 8 s. The separate limit on seconds is needed
  // because 512 beats at tempo 20 would pass the other checks and last 1536 s.
  const float length = beats * secondsPerBeat;
  if (length > kMaxSeconds) {
    Fail(error, "the score is longer than 120 seconds");
    return nullptr;
  }

  std::map<std::string, Instrument> instruments;
  // A score without instruments isn't rejected here; its first track then fails as naming an
  // unknown one.
  if (auto found = score.find("instruments"); found != score.end() && found->is_object())
    for (const auto& [key, data] : found->items()) {
      Instrument instrument;
      if (!ReadInstrument(key, data, &instrument, error)) return nullptr;
      instruments.emplace(key, instrument);
    }

  auto tracks = score.find("tracks");
  if (tracks == score.end() || !tracks->is_array() || tracks->empty()) {
    Fail(error, "no tracks");
    return nullptr;
  }
  std::vector<SynthVoice> voices;
  // Runs on across tracks, so every note has its own seed and the same score always yields the
  // same voices.
  uint32_t seed = 1;
  for (size_t t = 0; t < tracks->size(); ++t) {
    const nlohmann::json& track = (*tracks)[t];
    const std::string where = "track " + std::to_string(t + 1);
    if (!track.is_object() || !track.contains("notes") || !track["notes"].is_string()) {
      Fail(error, where + ": needs \"instrument\" and \"notes\"");
      return nullptr;
    }
    auto instrument = instruments.find(track.value("instrument", std::string()));
    if (instrument == instruments.end()) {
      Fail(error, where + ": unknown instrument \"" + track.value("instrument", std::string()) + "\"");
      return nullptr;
    }
    const float trackVolume = std::clamp(Number(track, "volume", 1.0f), 0.0f, 1.0f);
    struct Step {
      float frequency;
      float beats;
    };
    std::vector<Step> steps;
    float patternBeats = 0.0f;
    std::istringstream words(track["notes"].get<std::string>());
    // Words are a pitch with an optional length in beats: "C4:0.5" is half a beat, "C4" is one.
    for (std::string word; words >> word;) {
      const size_t colon = word.find(':');
      const std::string pitch = word.substr(0, colon);
      float stepBeats = 1.0f;
      if (colon != std::string::npos) {
        char* end = nullptr;
        const std::string count = word.substr(colon + 1);
        stepBeats = std::strtof(count.c_str(), &end);
        // `*end` catches trailing text such as "C4:1x"; the empty test catches "C4:", where strtof
        // stops at once without complaint.
        if (count.empty() || *end != '\0' || !std::isfinite(stepBeats) || stepBeats <= 0.0f ||
            stepBeats > beats) {
          Fail(error, where + ": bad length in \"" + word + "\"");
          return nullptr;
        }
      }
      float frequency = 0.0f;
      // A rest keeps frequency 0: it moves time forward below but adds no voice.
      if (pitch != "-") {
        frequency = NoteFrequency(pitch);
        if (frequency <= 0.0f) {
          Fail(error, where + ": \"" + pitch + "\" is no note");
          return nullptr;
        }
      }
      steps.push_back({frequency, stepBeats});
      patternBeats += stepBeats;
    }
    // Blank notes are no error; the track is simply skipped.
    if (steps.empty()) continue;
    // The pattern repeats until the score is full; the last note is cut at the loop's end.
    for (float at = 0.0f; at < beats - 1e-4f;) {
      for (const Step& step : steps) {
        // The small tolerance keeps rounding in the summed lengths from starting a sliver of a
        // note at the very end.
        if (at >= beats - 1e-4f) break;
        if (step.frequency > 0.0f) {
          if (voices.size() >= static_cast<size_t>(kMaxNotes)) {
            Fail(error, "more than 20000 notes");
            return nullptr;
          }
          SynthVoice voice = instrument->second.voice;
          const float slide = voice.endFrequency;
          voice.frequency = step.frequency;
          // Slide 0.5 on A4 ends at 220 Hz; a slide of exactly 1 passes 0 instead of an end pitch.
          voice.endFrequency = slide != 1.0f ? step.frequency * slide : 0.0f;
          voice.startTime = at * secondsPerBeat;
          // With 4 beats, gate 0.9 and steps of 1.5, the third note starts at beat 3 and gets
          // min(1.35, 1) = 1 beat.
          const float sounding = std::min(step.beats * instrument->second.gate, beats - at);
          voice.duration = sounding * secondsPerBeat;
          // Instrument 0.5, track 0.8 and master 0.5 multiply to 0.2.
          voice.volume *= trackVolume * master;
          voice.seed = seed++;
          voices.push_back(voice);
        }
        at += step.beats;
      }
      if (patternBeats <= 0.0f) break;
    }
  }
  // A silent voice over the whole length fixes the clip's length to the loop's.
  SynthVoice span;
  // Being added for every score, it also means one made only of rests still has a voice to render.
  span.volume = 0.0f;
  span.duration = length;
  voices.push_back(span);
  return AudioSynth::Render(std::move(name), voices, sampleRate);
}

}  // namespace rs
