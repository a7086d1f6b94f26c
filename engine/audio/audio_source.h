#pragma once
// AudioSource: plays clips from an object: its own clip (Play, Stop, Pause, UnPause, time,
// loop) and any number of overlapping one-shots (PlayOneShot), all at the source's volume and
// pitch. Designer-set: clip, volume, pitch, loop, playOnAwake, mute.
//
// Guarantees:
// - A sound's clock runs in real time (unaffected by the time scale), once per frame after
//   the Update phase; a sound started in frame N (during it or after it) is first advanced
//   in frame N+1. A clip of length L at pitch p is playing until the frames after its start
//   add up to L / p seconds, then isPlaying() turns false (a looped clip plays on, its time
//   wrapping). This holds with or without a device.
// - isPlaying() is true while the clip or any one-shot plays and the source is not paused.
// - Pitch is clamped to 0.1..3 and heard in steps of 2%; changes of volume, pitch, loop and
//   mute apply from the next audio update.
// - Disabling the source (or its object) stops it; enabling it with playOnAwake plays the
//   clip from the start.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class AudioSource : public Component {
  RS_COMPONENT(AudioSource)

 public:
  AudioSource();
  ~AudioSource() override;

  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 1 = as recorded
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  // Setting a clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const;
  const std::string& clipPath() const { return clipPath_; }
  void SetClipPath(std::string path);

  // Plays the clip from the start (or from the time set while stopped).
  void Play();
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever else plays, at volume * volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (0 when stopped, unless set).
  float time() const;
  void SetTime(float seconds);
  // One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

 private:
  friend class AudioSystem;
  void Advance(double seconds, uint64_t frame);
  void Register();
  float EffectiveVolume(const audio_detail::Voice& voice) const;
  void ApplyToDevice();

  std::string clipPath_;
  mutable std::shared_ptr<const AudioClip> clip_;
  mutable bool clipResolved_ = false;
  std::unique_ptr<audio_detail::Voice> main_;
  std::vector<audio_detail::Voice> oneShots_;
  double pendingTime_ = 0;
  bool paused_ = false;
  int appliedPitchStep_ = 0;
  bool appliedLoop_ = false;
  int systemSlot_ = -1;
};

}  // namespace rs
