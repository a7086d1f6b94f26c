#pragma once
// AudioClip: a sound held in memory as 16-bit samples at the clip's own rate, loaded from a
// WAV or OGG file or made from samples (the synthesiser). Clips are shared read-only by the
// sources that play them. The clip knows its length without any audio device, so game logic
// that waits for a sound behaves the same in silent runs.
//
// The converted copy the mixer plays (and copies at other pitches) is made on first play when
// a device is open, and freed with the clip or when the device closes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

class AudioClip {
 public:
  // Interleaved 16-bit samples; `channels` 1 (mono) or more, `sampleRate` in Hz. Null with
  // `error` set for an empty sound or a bad format.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int sampleRate,
                                                std::string* error = nullptr);
  // The same from floats in -1..1 (clamped).
  static std::shared_ptr<AudioClip> FromFloatSamples(std::string name,
                                                     const std::vector<float>& interleaved,
                                                     int channels, int sampleRate,
                                                     std::string* error = nullptr);
  // A clip of `frames` sample frames whose samples `render` makes on first use (the
  // synthesiser: a silent run plays nothing and never pays for them). The same checks as
  // FromSamples; `render` gives frames * channels samples.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int frames, int channels,
                                             int sampleRate,
                                             std::function<std::vector<int16_t>()> render,
                                             std::string* error = nullptr);
  // Floats in -1..1 (clamped) as 16-bit samples.
  static std::vector<int16_t> ToSamples(const std::vector<float>& interleaved);
  // A WAV ("RIFF") or OGG Vorbis ("OggS") file's bytes, told apart by their first bytes.
  static std::shared_ptr<AudioClip> FromMemory(std::string name, std::string_view bytes,
                                               std::string* error = nullptr);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                             std::string* error = nullptr);

  // Finds the clip named by a designer-set path (AudioSource.clip). Set by whoever owns asset
  // loading (engine/data's registration); without one, paths resolve to null.
  using Resolver = std::shared_ptr<const AudioClip> (*)(const std::string& path);
  static void SetResolver(Resolver resolver);
  static std::shared_ptr<const AudioClip> Resolve(const std::string& path);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& name() const { return name_; }
  // Seconds: frames / frequency.
  float length() const { return length_; }
  double lengthPrecise() const { return static_cast<double>(frames_) / frequency_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  int samples() const { return frames_; }
  const std::vector<int16_t>& data() const {
    if (render_) Render();
    return data_;
  }

  struct DeviceData;  // the mixer's copies, owned by the audio device code
  DeviceData* deviceData() const { return device_.get(); }
  DeviceData& EnsureDeviceData() const;

 private:
  AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency);
  void Render() const;

  std::string name_;
  mutable std::vector<int16_t> data_;
  mutable std::function<std::vector<int16_t>()> render_;
  int channels_ = 1;
  int frequency_ = 44100;
  int frames_ = 0;
  float length_ = 0;
  mutable std::unique_ptr<DeviceData> device_;
};

}  // namespace rs
