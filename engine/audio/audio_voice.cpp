/*
 * Plays voices on mixer channels. StartOnDevice takes a channel and keeps it in the voice, volume
 * and pause calls act on that channel, and HaltVoice gives it back. A voice started part way in
 * plays a partial chunk first, and OnVoiceWrapped swaps that for the looping whole clip. Without a
 * channel, volume and pause calls leave the mixer alone.
 */
#include "engine/audio/audio_voice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace rs::audio_detail {

Voice::Voice() = default;

Voice::Voice(Voice&& other) noexcept
    : clip(std::move(other.clip)),
      time(other.time),
      loop(other.loop),
      paused(other.paused),
      volumeScale(other.volumeScale),
      startFrame(other.startFrame),
      channel(other.channel),
      pitchStep(other.pitchStep),
      appliedVolume(other.appliedVolume),
      partial(std::move(other.partial)),
      restartLoopAtWrap(other.restartLoopAtWrap) {
  // Leaves the channel with one owner, so the moved-from voice's destructor does not release it.
  other.channel = -1;
}

Voice& Voice::operator=(Voice&& other) noexcept {
  if (this == &other) return *this;
  // Our own channel has to be released before its number and its partial chunk are overwritten.
  HaltVoice(*this);
  clip = std::move(other.clip);
  time = other.time;
  loop = other.loop;
  paused = other.paused;
  volumeScale = other.volumeScale;
  startFrame = other.startFrame;
  channel = other.channel;
  pitchStep = other.pitchStep;
  appliedVolume = other.appliedVolume;
  partial = std::move(other.partial);
  restartLoopAtWrap = other.restartLoopAtWrap;
  other.channel = -1;
  return *this;
}

Voice::~Voice() {
  HaltVoice(*this);
}

void HaltVoice(Voice& voice) {
  if (voice.channel >= 0) ReleaseChannel(voice.channel);  // halts before the partial chunk goes
  voice.channel = -1;
  voice.partial.reset();
  voice.restartLoopAtWrap = false;
  voice.appliedVolume = -1.0f;
}

void StartOnDevice(Voice& voice, float pitch) {
  if (!voice.clip || !DeviceOpen()) return;
  const int step = PitchStep(pitch);
  AudioClip::DeviceData::Variant* variant = VariantFor(*voice.clip, step);
  if (!variant) return;
  if (voice.channel < 0) voice.channel = AcquireChannel();
  if (voice.channel < 0) return;  // every channel busy: timed but not heard
  Mix_HaltChannel(voice.channel);
  voice.partial.reset();
  voice.restartLoopAtWrap = false;
  voice.pitchStep = variant->pitchStep;

  Mix_Chunk* chunk = variant->chunk;
  const double length = voice.clip->lengthPrecise();
  if (voice.time > 0.0 && length > 0.0) {
    // Start part way in: play the rest from a chunk that points into the same bytes.
    const size_t frameBytes = static_cast<size_t>(BytesPerFrame());
    const size_t frames = variant->bytes.size() / frameBytes;
    // A 4 s clip of 192000 frames at time 1.0 starts at frame 48000; counting in whole frames
    // keeps the channels aligned.
    auto offset = static_cast<size_t>(
        std::floor(std::clamp(voice.time / length, 0.0, 1.0) * static_cast<double>(frames)));
    if (offset >= frames) return;  // nothing left to hear
    voice.partial = std::make_unique<Mix_Chunk>();
    // Marks the samples as borrowed: they stay owned by the variant's bytes, which must outlive
    // playback.
    voice.partial->allocated = 0;
    voice.partial->abuf = variant->bytes.data() + offset * frameBytes;
    voice.partial->alen = static_cast<Uint32>((frames - offset) * frameBytes);
    voice.partial->volume = MIX_MAX_VOLUME;
    chunk = voice.partial.get();
    voice.restartLoopAtWrap = voice.loop;
  }
  // Lies outside 0..1, so the next SetVoiceVolume reaches the mixer even if the volume is
  // unchanged.
  voice.appliedVolume = -1.0f;
  // Looping the partial chunk would repeat only the tail, so it plays once and OnVoiceWrapped
  // takes over.
  Mix_PlayChannel(voice.channel, chunk, voice.loop && !voice.partial ? -1 : 0);
  if (voice.paused) Mix_Pause(voice.channel);
}

void SetVoiceVolume(Voice& voice, float volume) {
  if (voice.channel < 0) return;
  // NaN would pass through clamp, so non-finite volumes become 0 first.
  volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  if (volume == voice.appliedVolume) return;
  voice.appliedVolume = volume;
  Mix_Volume(voice.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SetVoicePaused(Voice& voice, bool paused) {
  voice.paused = paused;
  if (voice.channel < 0) return;
  if (paused)
    Mix_Pause(voice.channel);
  else
    Mix_Resume(voice.channel);
}

void OnVoiceWrapped(Voice& voice, float pitch) {
  if (voice.channel >= 0 && voice.restartLoopAtWrap) {
    const double time = voice.time;
    // Time 0 makes StartOnDevice skip the partial path; the wrapped clock is put back afterwards.
    voice.time = 0.0;
    StartOnDevice(voice, pitch);  // the whole clip, looping on the mixer again
    voice.time = time;
  }
}

}  // namespace rs::audio_detail
