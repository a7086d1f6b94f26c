/*
 * Opens the mixer output, hands out its channels and keeps clips converted to the format it plays.
 * Everything works on one shared DeviceState: Initialize fills it, DeviceOpen does so on demand,
 * and Shutdown empties it apart from the list of clip copies. A play needs a channel from
 * AcquireChannel and a converted copy from VariantFor; with no open device the first gives -1 and
 * the second null. Clip copies register themselves here so that Shutdown can free their chunks
 * before the mixer closes.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_voice.h"
#include "engine/core/log.h"

namespace rs {
namespace {

constexpr int DEVICE_RATE = 44100;
// At 44100 Hz one buffer of 1024 frames is about 23 ms, which is the granularity at which the
// mixer can react to changes.
constexpr int DEVICE_CHUNK_FRAMES = 1024;
constexpr int INITIAL_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;
// Copies of one clip at different pitches; more than this and the nearest copy is used.
constexpr size_t MAX_PITCH_VARIANTS = 24;

// `open` implies `initialized`; `initialized` without `open` is silent mode. `busy` has one entry
// per allocated mixer channel and is empty while nothing is open. `clipData` holds non-owning
// pointers and survives Shutdown, because the clips do.
struct DeviceState {
  bool initialized = false;
  bool open = false;
  uint64_t generation = 0;
  int rate = DEVICE_RATE;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  std::vector<bool> busy;  // by mixer channel
  std::vector<AudioClip::DeviceData*> clipData;
};

DeviceState& Device() {
  // Never destroyed: clips cached by the resources (static too) are freed at exit after any
  // ordinary static here would be gone, and each one unregisters its mixer copies from it.
  static DeviceState& state = *new DeviceState;
  return state;
}

int BitsOf(Uint16 format) {
  return SDL_AUDIO_BITSIZE(format);
}

}  // namespace

bool AudioDevice::Initialize(AudioOutput output) {
  DeviceState& d = Device();
  if (d.initialized) Shutdown();
  // Set before the attempt and kept when it fails, so DeviceOpen doesn't try the hardware again on
  // every play.
  d.initialized = true;
  d.open = false;
  if (output == AudioOutput::Silent) {
    Log::Info("audio: silent mode");
    return false;
  }
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  if (driver && SDL_strcasecmp(driver, "dummy") == 0) {
    Log::Info("audio: dummy driver, silent mode");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: no audio device (", SDL_GetError(), "); sounds are silent");
    return false;
  }
  if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, 2, DEVICE_CHUNK_FRAMES) != 0) {
    Log::Info("audio: the audio device did not open (", Mix_GetError(), "); sounds are silent");
    // Balances the SDL_InitSubSystem above, since Shutdown quits the subsystem only when the
    // device was opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may open with another rate, format or channel count than requested; clip conversion
  // and BytesPerFrame must use what it really has.
  Mix_QuerySpec(&rate, &format, &channels);
  d.rate = rate;
  d.format = format;
  d.channels = channels;
  d.busy.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), false);
  d.open = true;
  // Marks this opening as a new one, so VariantFor can tell copies converted for an earlier device
  // from current ones.
  ++d.generation;
  Log::Info("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " at ",
            rate, " Hz, ", channels, " channels");
  return true;
}

void AudioDevice::Shutdown() {
  DeviceState& d = Device();
  if (d.open) {
    Mix_HaltChannel(-1);
    // Clips outlive the device; drop their converted copies now, while the mixer exists.
    std::vector<AudioClip::DeviceData*> clips = d.clipData;
    for (AudioClip::DeviceData* data : clips) data->Release();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Cleared only after the releases above: Release frees a chunk only while `open` is true.
  d.open = false;
  d.initialized = false;
  d.busy.clear();
}

bool AudioDevice::IsInitialized() {
  return Device().initialized;
}
bool AudioDevice::IsSilent() {
  return !Device().open;
}
int AudioDevice::channelCount() {
  return static_cast<int>(Device().busy.size());
}

void AudioDevice::SetPaused(bool paused) {
  if (Device().open) SDL_PauseAudio(paused ? 1 : 0);
}

namespace audio_detail {

// Initialises on first use. After a failed or silent start it just reports false, until Shutdown
// or another Initialize.
bool DeviceOpen() {
  if (!Device().initialized) AudioDevice::Initialize(AudioOutput::Auto);
  return Device().open;
}

uint64_t DeviceGeneration() {
  return Device().generation;
}

// Takes the lowest free channel, or -1 when none can be had. The caller owns the channel until
// ReleaseChannel.
int AcquireChannel() {
  DeviceState& d = Device();
  if (!d.open) return -1;
  for (size_t i = 0; i < d.busy.size(); ++i)
    if (!d.busy[i]) {
      d.busy[i] = true;
      return static_cast<int>(i);
    }
  if (d.busy.size() >= static_cast<size_t>(MAX_CHANNELS)) return -1;  // heard no more, still timed
  const size_t old = d.busy.size();
  // Doubles the pool, 32 to 64 to 128 to 256, then stops. The first added channel has index `old`
  // and is free by construction.
  int now = Mix_AllocateChannels(static_cast<int>(std::min<size_t>(old * 2, MAX_CHANNELS)));
  d.busy.resize(static_cast<size_t>(std::max(now, 0)), false);
  if (d.busy.size() <= old) return -1;
  d.busy[old] = true;
  return static_cast<int>(old);
}

// Out-of-range channels are ignored, which covers -1 from AcquireChannel and releases after
// Shutdown has emptied `busy`. The channel is halted before it is marked free, so its next owner
// doesn't inherit a playing sound.
void ReleaseChannel(int channel) {
  DeviceState& d = Device();
  if (channel < 0 || static_cast<size_t>(channel) >= d.busy.size()) return;
  if (d.open) Mix_HaltChannel(channel);
  d.busy[static_cast<size_t>(channel)] = false;
}

// Signed 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
int BytesPerFrame() {
  const DeviceState& d = Device();
  return BitsOf(d.format) / 8 * d.channels;
}

// Rounds a pitch to a whole step so that nearby pitches share one converted copy. NaN must be
// replaced first, because clamp would let it through to lround.
int PitchStep(float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;
  pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
  return static_cast<int>(std::lround(pitch * PITCH_STEPS_PER_UNIT));
}

AudioClip::DeviceData::Variant* VariantFor(const AudioClip& clip, int pitchStep) {
  DeviceState& d = Device();
  if (!d.open) return nullptr;
  AudioClip::DeviceData& data = clip.EnsureDeviceData();
  if (data.deviceGeneration != d.generation) {
    data.Release();
    data.deviceGeneration = d.generation;
  }
  for (auto& v : data.variants)
    if (v.pitchStep == pitchStep) return &v;
  // The cap bounds memory per clip. With copies at steps 40 and 58, a request for 50 gets 58:
  // slightly off pitch, but audible.
  if (data.variants.size() >= MAX_PITCH_VARIANTS) {
    auto nearest = std::min_element(
        data.variants.begin(), data.variants.end(), [&](const auto& a, const auto& b) {
          return std::abs(a.pitchStep - pitchStep) < std::abs(b.pitchStep - pitchStep);
        });
    return &*nearest;
  }
  // Playing a clip faster is converting it as if it had been recorded at a higher rate.
  const int sourceRate =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(clip.frequency()) * pitchStep /
                                               PITCH_STEPS_PER_UNIT)));
  SDL_AudioCVT cvt;
  // A 22050 Hz clip at pitch 2 is declared as 44100 Hz, so on a 44100 Hz device it keeps all its
  // frames and lasts half as long.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                        d.format, static_cast<Uint8>(d.channels), d.rate) < 0) {
    Log::Warning("audio: clip '", clip.name(), "' cannot be converted: ", SDL_GetError());
    return nullptr;
  }
  // The first data() call renders a deferred clip's samples.
  const size_t sourceBytes = clip.data().size() * sizeof(int16_t);
  AudioClip::DeviceData::Variant variant;
  variant.pitchStep = pitchStep;
  // SDL converts in place, so the buffer must have room for the largest intermediate size,
  // `len_mult` times the source.
  variant.bytes.resize(sourceBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(variant.bytes.data(), clip.data().data(), sourceBytes);
  cvt.len = static_cast<int>(sourceBytes);
  cvt.buf = variant.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("audio: clip '", clip.name(), "' conversion failed: ", SDL_GetError());
    return nullptr;
  }
  variant.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  const size_t frameBytes = static_cast<size_t>(BytesPerFrame());
  // Drops a trailing partial frame: with 4-byte frames, 4098 bytes become 4096.
  variant.bytes.resize(variant.bytes.size() / frameBytes * frameBytes);
  if (variant.bytes.empty()) return nullptr;
  // The chunk points into `bytes` without copying them, so all resizing has to be finished by now
  // and the buffer must live as long as the chunk.
  variant.chunk =
      Mix_QuickLoad_RAW(variant.bytes.data(), static_cast<Uint32>(variant.bytes.size()));
  if (!variant.chunk) {
    Log::Warning("audio: clip '", clip.name(), "' cannot be played: ", Mix_GetError());
    return nullptr;
  }
  data.variants.push_back(std::move(variant));
  return &data.variants.back();
}

void RegisterDeviceData(AudioClip::DeviceData* data) {
  Device().clipData.push_back(data);
}

void UnregisterDeviceData(AudioClip::DeviceData* data) {
  std::erase(Device().clipData, data);
}

}  // namespace audio_detail

AudioClip::DeviceData::~DeviceData() {
  Release();
  audio_detail::UnregisterDeviceData(this);
}

// Leaves the object registered and reusable: VariantFor can fill it again for the next device.
void AudioClip::DeviceData::Release() {
  for (Variant& v : variants) {
    // Freeing a chunk halts the channels that play it; the bytes are ours and go with it.
    if (v.chunk && Device().open) Mix_FreeChunk(v.chunk);
    v.chunk = nullptr;
  }
  variants.clear();
}

// Creates and registers the holder once; the copies themselves are added by VariantFor.
AudioClip::DeviceData& AudioClip::EnsureDeviceData() const {
  if (!device_) {
    device_ = std::make_unique<DeviceData>();
    audio_detail::RegisterDeviceData(device_.get());
  }
  return *device_;
}

}  // namespace rs
