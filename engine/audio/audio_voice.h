#pragma once
// Internal to engine/audio: one playing sound (a source's clip or one of its one-shots) and
// the mixer side of clips. A voice's clock is the truth; the mixer channel follows it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace rs {

// The mixer's copies of a clip: one per pitch step, converted to the device's format.
struct AudioClip::DeviceData {
  struct Variant {
    int pitchStep = 0;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  std::vector<Variant> variants;
  uint64_t deviceGeneration = 0;
  ~DeviceData();
  void Release();  // halts channels playing these copies and frees them
};

namespace audio_detail {

// Pitch is played in steps of 1/50 (2%): each step needs its own converted copy.
inline constexpr int PITCH_STEPS_PER_UNIT = 50;
inline constexpr float MIN_PITCH = 0.1f;
inline constexpr float MAX_PITCH = 3.0f;

struct Voice {
  std::shared_ptr<const AudioClip> clip;
  double time = 0;  // seconds into the clip
  bool loop = false;
  bool paused = false;
  float volumeScale = 1.0f;  // a one-shot's scale
  uint64_t startFrame = 0;   // the frame that started it does not advance it
  // Mixer side.
  int channel = -1;
  int pitchStep = 0;
  float appliedVolume = -1.0f;
  std::unique_ptr<Mix_Chunk> partial;  // the rest of a clip after a seek
  bool restartLoopAtWrap = false;

  Voice();
  Voice(Voice&&) noexcept;
  Voice& operator=(Voice&&) noexcept;
  ~Voice();
};

int PitchStep(float pitch);
// Starts (or restarts) the voice's sound on the mixer from its current time. Silent mode:
// nothing. The voice keeps a channel until HaltVoice.
void StartOnDevice(Voice& voice, float pitch);
void HaltVoice(Voice& voice);
void SetVoiceVolume(Voice& voice, float volume);
void SetVoicePaused(Voice& voice, bool paused);
// Called when a looping voice wraps: re-issues the whole clip when only its tail was playing.
void OnVoiceWrapped(Voice& voice, float pitch);

// Device internals for the voice code.
bool DeviceOpen();
uint64_t DeviceGeneration();
int AcquireChannel();
void ReleaseChannel(int channel);
int BytesPerFrame();
// The copy of `clip` at `pitchStep`, made on first use; null when silent or on failure.
AudioClip::DeviceData::Variant* VariantFor(const AudioClip& clip, int pitchStep);
void RegisterDeviceData(AudioClip::DeviceData* data);
void UnregisterDeviceData(AudioClip::DeviceData* data);

}  // namespace audio_detail
}  // namespace rs
