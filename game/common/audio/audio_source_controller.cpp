/*
 * Takes a voice from setup to handback. SetAudioUnit loads a unit's settings into the source, Play
 * starts the source and its clock, and Update watches for the end of the clip, which it handles
 * through the same Stop that serves an early end. Stop finishes in
 * StopPlayingAudioSourceController, so a voice returns to the pool by one route. A voice that has
 * lost its source is stopped at its first check.
 */
#include "game/common/audio/audio_source_controller.h"

#include "engine/core/time.h"
#include "game/common/audio/audio_player.h"

namespace roadsquad {

void AudioSourceController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("audioSource", audioSource);
}

void AudioSourceController::SetAudioSource(rs::AudioSource* source) { audioSource = source; }

void AudioSourceController::SetAudioUnit(const AudioUnit& unit) {
  audioUnit = unit;
  rs::AudioSource* source = audioSource.Get();
  if (!source) return;
  // Clip() stores what it loads, so the loaded clip stays in this voice's own copy and not in the
  // caller's unit.
  source->SetClip(audioUnit.Clip());
  source->volume = audioUnit.audioInfo.minVolume;
  source->loop = audioUnit.audioInfo.loop;
  source->pitch = audioUnit.audioInfo.isRandomPitch ? AudioRandomRange(audioUnit.audioInfo.randomPitchValue.minValue,
                                                                     audioUnit.audioInfo.randomPitchValue.maxValue)
                                                    : audioUnit.audioInfo.pitch;
  // A reused voice still carries the mute of its last play, so it is set anew for this unit's
  // kind.
  if (AudioPlayer* player = AudioPlayer::InstanceIfExists())
    source->mute = player->IsMuted(audioUnit.inGameAudioType);
}

float AudioSourceController::Volume() const {
  const rs::AudioSource* source = audioSource.Get();
  return source ? source->volume : 0.0f;
}

void AudioSourceController::SetVolume(float volume) {
  if (rs::AudioSource* source = audioSource.Get()) source->volume = volume;
}

const std::shared_ptr<const rs::AudioClip>& AudioSourceController::AudioClip() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::shared_ptr<const rs::AudioClip> none;
  const rs::AudioSource* source = audioSource.Get();
  return source ? source->clip() : none;
}

void AudioSourceController::SavePitchAndVolume() {
  if (const rs::AudioSource* source = audioSource.Get()) {
    StartPitch = source->pitch;
    StartVolume = source->volume;
  }
}

void AudioSourceController::Play() {
  if (rs::AudioSource* source = audioSource.Get()) source->Play();
  // A reused voice still holds the time of its last play; unless zeroed, the end check would run
  // before the new clip has had its 0.2 s.
  currentTime = 0.0f;
  detectEndPlay = false;
  countTime = true;
}

void AudioSourceController::Stop() {
  // Already back in the pool (its clip ended while a fade-out was running): handing it back a
  // second time would give one voice to two plays.
  if (!OnStopEvent) return;
  if (rs::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->SetClip(nullptr);
  }
  countTime = false;
  if (AudioPlayer* player = AudioPlayer::InstanceIfExists())
    player->StopPlayingAudioSourceController(this);
  OnStopEvent = false;
}

void AudioSourceController::Update() {
  if (!countTime) return;
  // Sounds keep real time (a paused game still hears its clicks end), so their check does too.
  currentTime += rs::Time::unscaledDeltaTime();
  // At 0.016 s a frame the first check comes on the 13th frame (0.208 s), then on every frame.
  if (currentTime < DELAY_BEFORE_CHECK_PLAY_STATE) return;
  const rs::AudioSource* source = audioSource.Get();
  if (!source || !source->isPlaying())
    Stop();
  else
    detectEndPlay = true;
}

}  // namespace roadsquad
