/*
 * Turns lists of SynthVoice into mono clips. Render fixes a clip's length at once and leaves the
 * mixing to a callback, which runs Mix over the voices and converts the float sum to samples. Mix
 * gives each voice its own phase, noise and filter state, so a voice sounds the same whatever is
 * layered with it. The presets at the end are plain voice lists to hand to Render.
 */
#include "engine/audio/audio_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace rs {
namespace {

// The release fades from whatever level the note had reached at noteOff, so a note cut off during
// its attack doesn't jump. With attack 0.1, release 0.06 and duration 0.1, noteOff is 0.04 and the
// fade starts at 0.4.
float Envelope(const SynthEnvelope& e, float t, float duration) {
  const float attack = std::max(e.attack, 0.0f);
  const float decay = std::max(e.decay, 0.0f);
  const float sustain = math::Clamp01(e.sustain);
  const float release = std::clamp(e.release, 0.0f, duration);
  const float noteOff = duration - release;
  auto held = [&](float at) {
    if (at < attack) return attack > 0.0f ? at / attack : 1.0f;
    // With a decay of 0 this test can't pass once the one above has failed, so the division never
    // sees zero.
    if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < noteOff) return held(t);
  const float from = held(noteOff);
  return release > 0.0f ? from * std::max(0.0f, 1.0f - (t - noteOff) / release) : 0.0f;
}

// xorshift32: the synthesiser's own noise, independent of the game's random stream.
float NextNoise(uint32_t& state) {
  // A state of 0 would stay 0 for ever; Mix therefore replaces a zero seed with 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
}

// NaN, infinite and negative times count as no frames.
int Frames(float seconds, int rate) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  return static_cast<int>(std::lround(static_cast<double>(seconds) * rate));
}

}  // namespace

int AudioSynth::FrameCount(const std::vector<SynthVoice>& voices, int sampleRate) {
  int frames = 0;
  for (const SynthVoice& v : voices)
    frames = std::max(frames, Frames(v.startTime + v.duration, sampleRate));
  return frames;
}

std::shared_ptr<AudioClip> AudioSynth::Render(std::string name,
                                              const std::vector<SynthVoice>& voices,
                                              int sampleRate) {
  // An empty voice list still gives one silent frame.
  const int frames = std::max(1, FrameCount(voices, sampleRate));
  // Sounds are made when first heard: a level loads dozens of them, a silent run plays none.
  return AudioClip::Deferred(std::move(name), frames, 1, sampleRate, [voices, sampleRate, frames] {
    // The callback holds its own copy of the voices, since the caller's list may be gone by the
    // time it runs.
    return AudioClip::ToSamples(Mix(voices, sampleRate, frames));
  });
}

std::vector<float> AudioSynth::Mix(const std::vector<SynthVoice>& voices, int sampleRate,
                                   int frames) {
  std::vector<float> mix(static_cast<size_t>(frames), 0.0f);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  for (const SynthVoice& v : voices) {
    const int start = Frames(v.startTime, sampleRate);
    const int count = Frames(v.duration, sampleRate);
    if (count <= 0) continue;
    // The floor of 1 Hz keeps the ratio f1 / f0 finite.
    const float f0 = std::max(1.0f, v.frequency);
    const float f1 = v.endFrequency > 0.0f ? v.endFrequency : f0;
    double phase = 0.0;
    uint32_t noise = v.seed ? v.seed : 1u;
    float filtered = 0.0f;
    // Start and count are rounded separately and can overrun the total by a frame: 10.5 + 10.5
    // frames gives 11 + 11 against a buffer of 21.
    for (int i = 0; i < count && start + i < frames; ++i) {
      const float t = static_cast<float>(i) * dt;
      const float u = static_cast<float>(i) / static_cast<float>(count);
      // Equal times give equal ratios: 880 to 1760 Hz passes about 1245 Hz halfway.
      const float frequency = f0 * std::pow(f1 / f0, u);
      float sample = 0.0f;
      switch (v.waveform) {
        case Waveform::Sine:
          sample = static_cast<float>(std::sin(2.0 * math::kPi * phase));
          break;
        case Waveform::Square:
          sample = phase < v.dutyCycle ? 1.0f : -1.0f;
          break;
        case Waveform::Triangle:
          sample = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
          break;
        case Waveform::Saw:
          sample = static_cast<float>(2.0 * phase - 1.0);
          break;
        case Waveform::Noise: {
          // One-pole low-pass at `frequency`: the sweep darkens or brightens the noise.
          const float a = 1.0f - std::exp(-2.0f * math::kPi * frequency * dt);
          filtered += a * (NextNoise(noise) - filtered);
          sample = filtered;
          break;
        }
      }
      // Phase is accumulated because the frequency changes during a sweep; wrapping it to 0..1 is
      // what the square, triangle and saw formulas rely on.
      phase += static_cast<double>(frequency) * dt;
      phase -= std::floor(phase);
      mix[static_cast<size_t>(start + i)] +=
          sample * v.volume * Envelope(v.envelope, t, v.duration);
    }
  }
  return mix;
}

std::vector<SynthVoice> AudioSynth::Shot() {
  SynthVoice crack;
  crack.waveform = Waveform::Noise;
  crack.frequency = 7000;
  crack.endFrequency = 900;
  crack.duration = 0.12f;
  crack.volume = 0.9f;
  crack.envelope = {0.001f, 0.04f, 0.35f, 0.06f};
  crack.seed = 11;
  SynthVoice thump;
  thump.waveform = Waveform::Square;
  thump.frequency = 220;
  thump.endFrequency = 90;
  thump.duration = 0.08f;
  thump.volume = 0.3f;
  thump.envelope = {0.001f, 0.03f, 0.4f, 0.04f};
  return {crack, thump};
}

std::vector<SynthVoice> AudioSynth::Explosion() {
  SynthVoice blast;
  blast.waveform = Waveform::Noise;
  blast.frequency = 1500;
  blast.endFrequency = 120;
  blast.duration = 0.9f;
  blast.volume = 1.0f;
  blast.envelope = {0.004f, 0.25f, 0.45f, 0.55f};
  blast.seed = 23;
  SynthVoice rumble;
  rumble.waveform = Waveform::Sine;
  rumble.frequency = 85;
  rumble.endFrequency = 32;
  rumble.duration = 0.8f;
  rumble.volume = 0.6f;
  rumble.envelope = {0.01f, 0.2f, 0.6f, 0.5f};
  return {blast, rumble};
}

std::vector<SynthVoice> AudioSynth::Pickup() {
  SynthVoice blip;
  blip.waveform = Waveform::Square;
  blip.frequency = 880;
  blip.endFrequency = 1760;
  blip.dutyCycle = 0.25f;
  blip.duration = 0.14f;
  blip.volume = 0.35f;
  blip.envelope = {0.003f, 0.05f, 0.6f, 0.06f};
  SynthVoice shine = blip;
  shine.waveform = Waveform::Sine;
  shine.frequency = 1320;
  shine.endFrequency = 2640;
  shine.volume = 0.3f;
  // The copy keeps blip's 0.14 s duration, so the late start stretches the whole sound to 0.18 s.
  shine.startTime = 0.04f;
  return {blip, shine};
}

std::vector<SynthVoice> AudioSynth::Click() {
  SynthVoice tick;
  tick.waveform = Waveform::Triangle;
  tick.frequency = 1200;
  tick.endFrequency = 700;
  tick.duration = 0.035f;
  tick.volume = 0.5f;
  tick.envelope = {0.001f, 0.01f, 0.5f, 0.015f};
  return {tick};
}

}  // namespace rs
