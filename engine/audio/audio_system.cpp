/*
 * Advances the playing sources once per frame and keeps them in a flat list. Each listed source
 * stores its index in systemSlot_, where a negative value means not listed, so Add can refuse
 * duplicates and Remove needs no search. Remove leaves a null hole, which Compact closes at once
 * or, during the AfterUpdate walk, at its end.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace rs {

void AudioSystem::Add(AudioSource* source) {
  if (source->systemSlot_ >= 0) return;
  source->systemSlot_ = static_cast<int>(sources_.size());
  sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  const int slot = source->systemSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= sources_.size() ||
      sources_[static_cast<size_t>(slot)] != source)
    return;
  sources_[static_cast<size_t>(slot)] = nullptr;
  source->systemSlot_ = -1;
  ++holes_;
  if (!advancing_) Compact();
}

void AudioSystem::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (AudioSource* s : sources_) {
    if (!s) continue;
    // Order is kept: [A, null, C] becomes [A, C], with C's slot going from 2 to 1.
    s->systemSlot_ = static_cast<int>(kept);
    sources_[kept++] = s;
  }
  sources_.resize(kept);
  holes_ = 0;
}

void AudioSystem::AfterUpdate() {
  const double dt = Time::unscaledDeltaTime();
  const uint64_t frame = Time::frameCount();
  advancing_ = true;
  // Sources added during the walk land beyond count and first advance next frame.
  const size_t count = sources_.size();
  for (size_t i = 0; i < count; ++i) {
    AudioSource* s = sources_[i];
    if (!s) continue;
    Engine::Invoke(s, "audio update", [s, dt, frame] { s->Advance(dt, frame); });
  }
  advancing_ = false;
  Compact();
}

void AudioSystem::OnReset() {
  for (AudioSource* s : sources_)
    if (s) s->systemSlot_ = -1;
  sources_.clear();
  holes_ = 0;
  advancing_ = false;
  AudioListener::SetVolume(1.0f);
  AudioListener::SetMute(false);
}

}  // namespace rs
