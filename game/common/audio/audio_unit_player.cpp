#include "game/common/audio/audio_unit_player.h"

#include "game/common/audio/audio_player.h"
#include "game/common/audio/sound_manger.h"

namespace roadsquad {

void AudioUnitPlayer::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("audioUnit", audioUnit);
  v.Field("idName", idName);
  v.Field("force", force);
  v.Field("isOnlyOneSoundLikeThis", isOnlyOneSoundLikeThis);
  v.Field("playOnEnable", playOnEnable);
  v.Field("playOnClick", playOnClick);
  v.Field("stopOnDisable", stopOnDisable);
}

rs::TweenId AudioUnitPlayer::PlayId() const {
  // A plain key, not the component itself: a tween named by a component dies with it, and the
  // fade-out of a sound stopped on destruction must outlive its owner.
  if (idName.empty()) return rs::TweenId(&audioUnit);
  return rs::TweenId(idName);
}

void AudioUnitPlayer::Awake() {
  if (!playOnClick) return;
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &AudioUnitPlayer::Button_OnClick);
    listenedButton = clickable;
  }
}

void AudioUnitPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void AudioUnitPlayer::OnDisable() {
  if (stopOnDisable) Stop();
}

void AudioUnitPlayer::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &AudioUnitPlayer::Button_OnClick);
  listenedButton.Reset();
  // A sound owned by this object (its own id) ends with it; shared ids play out.
  if (idName.empty()) Stop();
}

void AudioUnitPlayer::Play() {
  if (AudioPlayer* player = AudioPlayer::Instance())
    player->PlayAudio(audioUnit, PlayId(), force, isOnlyOneSoundLikeThis);
}

void AudioUnitPlayer::Stop() {
  if (AudioPlayer* player = AudioPlayer::InstanceIfExists()) player->StopAudio(PlayId());
}

void ButtonPressSound::Awake() {
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &ButtonPressSound::Button_OnClick);
    listenedButton = clickable;
  }
}

void ButtonPressSound::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &ButtonPressSound::Button_OnClick);
  listenedButton.Reset();
}

void ButtonPressSound::Button_OnClick() {
  if (SoundManger* sounds = SoundManger::InstanceIfExists()) sounds->PlayButton();
}

}  // namespace roadsquad
