#pragma once
// AudioScore: music written as notes and rendered by the synthesiser when it is loaded, so a
// level's loop costs a few kilobytes of content instead of a recording. A score is JSON (a
// ".score" file below content/resources/, loaded as an AudioClip):
//
//   { "tempo": 120, "beats": 32, "sampleRate": 22050, "volume": 0.8,
//     "instruments": { "bass": { "waveform": "Triangle", "volume": 0.5, "gate": 0.9,
//                                "envelope": [0.005, 0.08, 0.6, 0.05] } },
//     "tracks": [ { "instrument": "bass", "notes": "C2:1 - G2:0.5 G2:0.5 A#1:2" } ] }
//
// Notes are separated by spaces: a pitch (C4, F#3, Bb2; A4 = 440 Hz) or "-" (a rest), then
// ":beats" (1 when left out). For noise instruments the pitch sets the filter (hi-hats high,
// snares low). Each track restarts its notes until the score's `beats` are filled, so a
// one-bar drum pattern under a sixteen-bar tune is one line. `gate` is the share of a note's
// time it sounds. The rendered clip is exactly `beats` long, so it loops without a seam.
//
// Limits, so a bad file cannot eat the machine: tempo 20..400, beats 1..512, at most 120 s
// and 20000 notes, sample rate 8000..48000. Anything wrong gives a clear error and no clip.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace rs {

class AudioScore {
 public:
  static std::shared_ptr<AudioClip> Render(std::string name, std::string_view json,
                                           std::string* error = nullptr);
  // A note name's frequency in Hz ("A4" -> 440), or 0 when it is no note.
  static float NoteFrequency(std::string_view note);
};

}  // namespace rs
