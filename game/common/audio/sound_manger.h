#pragma once
// SoundManger: the scene's simple sound player: a fixed list of sounds by type on two channels
// and a button channel. Each play restarts its channel after the sound's delay (real time), at
// its volume and pitch, each with an optional random spread. It follows the player's sound
// switch. Buttons reach it through ButtonPressSound.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace roadsquad {

enum class GameSoundType : int { None = 0, ButtonPress = 1 };

struct SoundInfo {
  GameSoundType soundType = GameSoundType::None;
  std::string audioClip;  // resource path
  bool isSecondChenal = false;
  float delay = 0.0f;
  bool isLoop = false;
  float volume = 1.0f;
  bool isRandomVolume = false;
  float volumeRandomAmplitude = 0.0f;
  float pitch = 1.0f;
  bool isRandomPitch = false;
  float pitchRandomAmplitude = 0.0f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("soundType", soundType);
    v.FieldAsset("audioClip", audioClip, "AudioClip");
    v.Field("isSecondChenal", isSecondChenal);
    v.Field("delay", delay);
    v.Field("isLoop", isLoop);
    v.Field("volume", volume);
    v.Field("isRandomVolume", isRandomVolume);
    v.Field("volumeRandomAmplitude", volumeRandomAmplitude);
    v.Field("pitch", pitch);
    v.Field("isRandomPitch", isRandomPitch);
    v.Field("pitchRandomAmplitude", pitchRandomAmplitude);
  }
};

class SoundManger : public rs::Singleton<SoundManger> {
  RS_COMPONENT(SoundManger)

 public:
  std::vector<SoundInfo> soundList;
  rs::Ref<rs::AudioSource> audioSource1;
  rs::Ref<rs::AudioSource> audioSource2;
  rs::Ref<rs::AudioSource> audioSourceButton;
  bool isSoundOn = true;

  bool IsSoundOn() const { return isSoundOn; }
  void SetIsSoundOn(bool value) { isSoundOn = value; }

  void Play(GameSoundType type);
  void PlayButton();
  void Stop(bool isSecondChenal);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  const SoundInfo* Find(GameSoundType type) const;
  void PlayOn(rs::AudioSource* source, const SoundInfo& info, bool setClip);
  void AudioPlayer_OnSoundEnableStateChange(bool enabled) { isSoundOn = enabled; }
  rs::Ref<rs::AudioSource> audioSourceTemp;
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::GameSoundType, "None", "ButtonPress")
