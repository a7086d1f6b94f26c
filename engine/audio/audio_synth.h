#pragma once
// AudioSynth: small sounds made in code, so the game has shots, explosions and pickups
// without sound files. A SynthVoice is one tone or noise with a pitch sweep and an
// attack-decay-sustain-release envelope; a sound is one or more voices mixed. Rendering is
// deterministic (noise is seeded), and a clip is exactly round(duration * rate) frames long.
//
//   auto shot = AudioSynth::Render("Shot", AudioSynth::Shot());
//   source->PlayOneShot(shot);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rs {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthEnvelope {
  float attack = 0.005f;  // seconds from silence to full
  float decay = 0.05f;    // seconds from full to the sustain level
  float sustain = 0.7f;   // 0..1
  float release = 0.1f;   // seconds of fade at the end (inside the duration)
};

struct SynthVoice {
  Waveform waveform = Waveform::Sine;
  // Hz at the start and the end (an exponential sweep; 0 at the end: no sweep). For noise
  // these are the cut-off of a low-pass filter, so an explosion can darken as it fades.
  float frequency = 440.0f;
  float endFrequency = 0.0f;
  float duration = 0.2f;   // seconds
  float volume = 0.8f;     // 0..1
  float dutyCycle = 0.5f;  // square waves: the share of each cycle that is high
  float startTime = 0.0f;  // seconds of silence before this voice in a layered sound
  SynthEnvelope envelope;
  uint32_t seed = 1;  // noise
};

class AudioSynth {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  // A mono clip of the voices mixed (clamped, never wrapped round). Its length is known at
  // once; the samples are mixed the first time something reads them.
  static std::shared_ptr<AudioClip> Render(std::string name, const std::vector<SynthVoice>& voices,
                                           int sampleRate = SAMPLE_RATE);
  static std::shared_ptr<AudioClip> Render(std::string name, const SynthVoice& voice,
                                           int sampleRate = SAMPLE_RATE) {
    return Render(std::move(name), std::vector<SynthVoice>{voice}, sampleRate);
  }
  // Frames a render of these voices has.
  static int FrameCount(const std::vector<SynthVoice>& voices, int sampleRate = SAMPLE_RATE);

  // Starting points for the game's sounds.
  static std::vector<SynthVoice> Shot();
  static std::vector<SynthVoice> Explosion();
  static std::vector<SynthVoice> Pickup();
  static std::vector<SynthVoice> Click();

 private:
  static std::vector<float> Mix(const std::vector<SynthVoice>& voices, int sampleRate, int frames);
};

}  // namespace rs
