/*
 * Plays listed sounds by type through audio sources that the scene supplies. Play and PlayButton
 * check the sound switch, look the entry up with Find and hand it to PlayOn, which sets up the
 * source and starts it from a tween callback. The switch is read from AudioPlayer in Awake and
 * then kept current by its event.
 */
#include "game/common/audio/sound_manger.h"

#include "engine/audio/audio_clip.h"
#include "engine/tween/tweens.h"
#include "game/common/audio/audio_player.h"

namespace roadsquad {
namespace {

// The amplitude is the full width of the range, centred on the value: 1.0 with amplitude 0.2 gives
// 0.9 to 1.1.
float Spread(float value, bool isRandom, float amplitude) {
  if (!isRandom) return value;
  return AudioRandomRange(value - amplitude * 0.5f, value + amplitude * 0.5f);
}

}  // namespace

void SoundManger::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("soundList", soundList);
  v.Field("audioSource1", audioSource1);
  v.Field("audioSource2", audioSource2);
  v.Field("audioSourceButton", audioSourceButton);
  v.Field("isSoundOn", isSoundOn);
}

void SoundManger::Awake() {
  isSoundOn = AudioPlayer::IsSoundEnabled();
  AudioPlayer::OnSoundEnableStateChange.Add(this, &SoundManger::AudioPlayer_OnSoundEnableStateChange);
}

void SoundManger::OnDestroy() {
  AudioPlayer::OnSoundEnableStateChange.RemoveAll(this);
  rs::Tweens::Kill(this);
}

// Searches from the back, so when a type is listed twice the later entry wins. The pointer refers
// into soundList and holds only while the list is unchanged.
const SoundInfo* SoundManger::Find(GameSoundType type) const {
  for (auto it = soundList.rbegin(); it != soundList.rend(); ++it)
    if (it->soundType == type) return &*it;
  return nullptr;
}

void SoundManger::Play(GameSoundType type) {
  if (!isSoundOn) return;
  const SoundInfo* info = Find(type);
  if (!info) return;
  audioSourceTemp = info->isSecondChenal ? audioSource2 : audioSource1;
  PlayOn(audioSourceTemp.Get(), *info, true);
}

void SoundManger::PlayButton() {
  if (!isSoundOn) return;
  const SoundInfo* info = Find(GameSoundType::ButtonPress);
  if (!info) return;
  audioSourceTemp = audioSourceButton;
  PlayOn(audioSourceTemp.Get(), *info, false);
}

void SoundManger::PlayOn(rs::AudioSource* source, const SoundInfo& info, bool setClip) {
  if (!source) return;
  if (setClip) {
    source->loop = info.isLoop;
    source->SetClip(rs::AudioClip::Resolve(info.audioClip));
  } else if (!source->clip()) {
    // The button channel keeps the clip it was given; one that has none takes the sound's.
    source->SetClip(rs::AudioClip::Resolve(info.audioClip));
  }
  source->volume = Spread(info.volume, info.isRandomVolume, info.volumeRandomAmplitude);
  source->pitch = Spread(info.pitch, info.isRandomPitch, info.pitchRandomAmplitude);
  // The callback runs later, when the source may already be destroyed, so it holds a Ref and
  // checks it again. The sequence carries this object's id so that OnDestroy can kill pending
  // starts.
  rs::Ref<rs::AudioSource> target(source);
  rs::Tweens::CreateSequence()
      .SetId(this)
      .SetIgnoreTimeScale(true)
      .AppendInterval(info.delay)
      .AppendCallback([target] {
        if (rs::AudioSource* s = target.Get()) {
          s->Stop();
          s->Play();
        }
      });
}

void SoundManger::Stop(bool isSecondChenal) {
  rs::AudioSource* source = (isSecondChenal ? audioSource2 : audioSource1).Get();
  if (source && source->isPlaying()) source->Stop();
}

}  // namespace roadsquad
