#pragma once
// Helpers for the audio tests: WAV files written in memory and silent clips of exact lengths.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace rs::testing {

// A WAV file's bytes: `format` 1 (PCM) or 3 (float), `bits` per sample.
inline std::string Wav(int format, int bits, int channels, int rate, int frames) {
  std::string body;
  const int bytesPerSample = bits / 8;
  for (int i = 0; i < frames * channels; ++i) {
    double v = 0.5 * std::sin(i * 0.05);
    if (format == 3) {
      float f = static_cast<float>(v);
      body.append(reinterpret_cast<const char*>(&f), 4);
    } else if (bits == 8) {
      body.push_back(static_cast<char>(static_cast<uint8_t>(128 + v * 127)));
    } else {
      int16_t s = static_cast<int16_t>(v * 32767);
      body.append(reinterpret_cast<const char*>(&s), 2);
    }
  }
  auto u32 = [](uint32_t x) { return std::string(reinterpret_cast<const char*>(&x), 4); };
  auto u16 = [](uint16_t x) { return std::string(reinterpret_cast<const char*>(&x), 2); };
  std::string fmt = u16(static_cast<uint16_t>(format)) + u16(static_cast<uint16_t>(channels)) +
                    u32(static_cast<uint32_t>(rate)) +
                    u32(static_cast<uint32_t>(rate * channels * bytesPerSample)) +
                    u16(static_cast<uint16_t>(channels * bytesPerSample)) +
                    u16(static_cast<uint16_t>(bits));
  std::string riff = "WAVE" + std::string("fmt ") + u32(static_cast<uint32_t>(fmt.size())) + fmt +
                     "data" + u32(static_cast<uint32_t>(body.size())) + body;
  return "RIFF" + u32(static_cast<uint32_t>(riff.size())) + riff;
}

// A clip of exactly `seconds` of silence at 16 kHz.
inline std::shared_ptr<AudioClip> SilentClip(float seconds, const std::string& name = "clip") {
  auto frames = static_cast<size_t>(seconds * 16000.0f);
  return AudioClip::FromSamples(name, std::vector<int16_t>(frames, 0), 1, 16000);
}

}  // namespace rs::testing
