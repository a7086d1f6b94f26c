/*
 * Plays a source's sounds as voices: one main voice for its clip and a list of one-shots, each
 * with its own clock. Play and PlayOneShot make a voice, start it on the device and register the
 * source with the AudioSystem. Advance then moves the clocks, drops finished voices, passes
 * changed settings to the device and leaves the system once nothing is left. The clock, not the
 * mixer, decides when a sound ends, which is why silent runs keep the same timing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rs {
namespace {

// Frame times are float; a clip whose length the frames reach within this counts as ended.
constexpr double END_TOLERANCE = 1e-6;

// Same limits as PitchStep but without its rounding, so the clock follows the exact pitch while
// the device plays the nearest step.
double PlayRate(float pitch) {
  if (!std::isfinite(pitch)) return 1.0;
  return std::clamp(pitch, audio_detail::MIN_PITCH, audio_detail::MAX_PITCH);
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  if (auto* system = Engine::GetSystem<AudioSystem>()) system->Remove(this);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  std::string path = clipPath_;
  // Passes the clip only if it was already looked up, so visiting the fields does not load it.
  std::shared_ptr<void> handle =
      std::const_pointer_cast<AudioClip>(clipResolved_ ? clip_ : nullptr);
  v.FieldAssetHandle("clip", path, "AudioClip", handle);
  if (v.Assigns()) {
    auto given = std::static_pointer_cast<const AudioClip>(handle);
    // A clip object given directly wins over the path and counts as resolved; a changed path alone
    // goes through SetClipPath and is looked up on next use.
    if (given && given != clip_) {
      clipPath_ = std::move(path);
      clip_ = std::move(given);
      clipResolved_ = true;
    } else if (path != clipPath_) {
      SetClipPath(std::move(path));
    }
  }
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mute", mute);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  main_.reset();
  pendingTime_ = 0;
  clip_ = std::move(clip);
  // Also holds for a null clip: without it, clip() would bring back the one named by the path.
  clipResolved_ = true;
}

const std::shared_ptr<const AudioClip>& AudioSource::clip() const {
  if (!clipResolved_) {
    // Set before the lookup, so a path that finds nothing is tried once and not on every call;
    // SetClipPath clears it.
    clipResolved_ = true;
    if (!clipPath_.empty()) clip_ = AudioClip::Resolve(clipPath_);
  }
  return clip_;
}

void AudioSource::SetClipPath(std::string path) {
  main_.reset();
  clipPath_ = std::move(path);
  clip_.reset();
  clipResolved_ = false;
}

void AudioSource::Register() {
  Engine::RequireSystem<AudioSystem>().Add(this);
}

float AudioSource::EffectiveVolume(const audio_detail::Voice& voice) const {
  if (mute) return 0.0f;
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // The scale has no upper limit here: volume 0.5 with scale 3 gives 1.5 before the listener's
  // factor.
  return v * voice.volumeScale * AudioListener::EffectiveVolume();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '", GetName(), "' is disabled and cannot play");
    return;
  }
  const auto& playing = clip();
  if (!playing) {
    Log::Debug("audio source on '", GetName(), "' has no clip to play");
    return;
  }
  auto voice = std::make_unique<audio_detail::Voice>();
  voice->clip = playing;
  // Clamped again because SetClipPath keeps the pending time: 5 s set on a long clip becomes 3 s
  // on a 3 s one.
  voice->time = std::clamp(pendingTime_, 0.0, playing->lengthPrecise());
  voice->loop = loop;
  voice->startFrame = Time::frameCount();
  main_ = std::move(voice);  // the old voice, if any, stops here
  pendingTime_ = 0;
  // Play lifts the pause for the whole source, as the flag is shared by the main voice and the
  // one-shots.
  if (paused_) {
    paused_ = false;
    for (auto& shot : oneShots_) audio_detail::SetVoicePaused(shot, false);
  }
  // Records what the device is about to get, so the next ApplyToDevice does not restart the voice
  // for nothing.
  appliedLoop_ = loop;
  appliedPitchStep_ = audio_detail::PitchStep(pitch);
  audio_detail::StartOnDevice(*main_, pitch);
  audio_detail::SetVoiceVolume(*main_, EffectiveVolume(*main_));
  Register();
}

void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
  paused_ = false;
  pendingTime_ = 0;
  if (auto* system = Engine::GetSystem<AudioSystem>()) system->Remove(this);
}

void AudioSource::Pause() {
  // With nothing playing the pause is ignored; otherwise the next one-shot would start paused.
  if (paused_ || (!main_ && oneShots_.empty())) return;
  paused_ = true;
  if (main_) audio_detail::SetVoicePaused(*main_, true);
  for (auto& shot : oneShots_) audio_detail::SetVoicePaused(shot, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (main_) audio_detail::SetVoicePaused(*main_, false);
  for (auto& shot : oneShots_) audio_detail::SetVoicePaused(shot, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio source on '", GetName(), "': PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '", GetName(), "' is disabled and cannot play");
    return;
  }
  audio_detail::Voice& shot = oneShots_.emplace_back();
  shot.clip = std::move(clip);
  shot.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  shot.startFrame = Time::frameCount();
  // Added to a paused source, the shot waits with the others for UnPause or Play.
  shot.paused = paused_;
  audio_detail::StartOnDevice(shot, pitch);
  audio_detail::SetVoiceVolume(shot, EffectiveVolume(shot));
  Register();
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
  return static_cast<float>(main_ ? main_->time : pendingTime_);
}

void AudioSource::SetTime(float seconds) {
  const auto& c = clip();
  const double length = c ? c->lengthPrecise() : 0.0;
  // Without a clip the length is 0, so any time becomes 0.
  double t = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
  if (!main_) {
    pendingTime_ = t;
    return;
  }
  main_->time = t;
  // Restarts the sound at its new time; a voice without a channel needs only its clock changed.
  if (main_->channel >= 0) audio_detail::StartOnDevice(*main_, pitch);
}

// Restarts a voice only when its rounded pitch step, or the main voice's loop flag, has changed.
// Volume is sent every time, since the listener's volume or mute may have changed as well.
void AudioSource::ApplyToDevice() {
  const int step = audio_detail::PitchStep(pitch);
  const bool pitchChanged = step != appliedPitchStep_;
  appliedPitchStep_ = step;
  if (main_) {
    const bool loopChanged = loop != appliedLoop_;
    appliedLoop_ = loop;
    main_->loop = loop;
    if ((pitchChanged || loopChanged) && main_->channel >= 0)
      audio_detail::StartOnDevice(*main_, pitch);
    audio_detail::SetVoiceVolume(*main_, EffectiveVolume(*main_));
  }
  for (auto& shot : oneShots_) {
    if (pitchChanged && shot.channel >= 0) audio_detail::StartOnDevice(shot, pitch);
    audio_detail::SetVoiceVolume(shot, EffectiveVolume(shot));
  }
}

void AudioSource::Advance(double seconds, uint64_t frame) {
  if (main_) main_->loop = loop;
  if (!paused_) {
    const double step = seconds * PlayRate(pitch);
    // A voice is not charged for the frame it started in.
    if (main_ && main_->startFrame != frame) {
      main_->time += step;
      const double length = main_->clip->lengthPrecise();
      if (main_->time >= length - END_TOLERANCE) {
        if (main_->loop && length > 0.0) {
          // Carries the overshoot into the next round: at 2.2 s in a 2 s clip the clock goes to
          // 0.2. fmod covers steps longer than the clip, and max covers an end reached just short
          // of the length, within the tolerance.
          main_->time = std::fmod(std::max(0.0, main_->time - length), length);
          audio_detail::OnVoiceWrapped(*main_, pitch);
        } else {
          main_.reset();
        }
      }
    }
    std::erase_if(oneShots_, [&](audio_detail::Voice& shot) {
      if (shot.startFrame == frame) return false;
      shot.time += step;
      return shot.time >= shot.clip->lengthPrecise() - END_TOLERANCE;
    });
  }
  // Outside the pause check, so volume and pitch changes made while paused still reach the device.
  ApplyToDevice();
  if (!main_ && oneShots_.empty())
    if (auto* system = Engine::GetSystem<AudioSystem>()) system->Remove(this);
}

}  // namespace rs
