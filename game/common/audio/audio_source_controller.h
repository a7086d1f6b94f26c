#pragma once
// AudioSourceController: one pooled voice of the audio player: an audio source on its own
// object, playing one AudioUnit for one play id. It hands itself back to the player's pool when
// its clip has finished (checked from 0.2 s after the start, so a sound that has not begun yet
// is not mistaken for one that has ended) or when the player stops it.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/tween/tween_id.h"
#include "game/common/audio/audio_unit.h"

namespace roadsquad {

class AudioSourceController : public rs::Component {
  RS_COMPONENT(AudioSourceController)

 public:
  static constexpr float DELAY_BEFORE_CHECK_PLAY_STATE = 0.2f;

  rs::Ref<rs::AudioSource> audioSource;
  std::vector<rs::Ref<AudioSourceController>> additionalAudioSourceControllers;
  bool detectEndPlay = false;
  float currentTime = 0.0f;
  bool countTime = false;
  float StartVolume = 0.0f;
  float StartPitch = 1.0f;
  rs::TweenId PlaingId;
  int Index = -1;  // place in its id's list of playing controllers; -1 when not listed
  bool OnStopEvent = false;

  const AudioUnit& GetAudioUnit() const { return audioUnit; }
  // Configures the source: clip, start volume (minVolume), loop, pitch (random when asked).
  void SetAudioUnit(const AudioUnit& unit);
  float Volume() const;
  void SetVolume(float volume);
  const std::shared_ptr<const rs::AudioClip>& AudioClip() const;

  void Play();
  void Stop();
  void SavePitchAndVolume();
  void SetAudioSource(rs::AudioSource* source);
  // Editor aid: takes the source on this object.
  void Reset() { SetAudioSource(GetComponent<rs::AudioSource>()); }

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;

 private:
  AudioUnit audioUnit;
};

}  // namespace roadsquad
