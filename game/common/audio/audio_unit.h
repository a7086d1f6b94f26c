#pragma once
// The records that describe a sound for the audio player, as designers set them:
//   AudioUnit:  which clip (and further clips pulled along), music or effect, and how it plays;
//   AudioInfo:  throttle gap, start delay, pitch (fixed or random), fade-in volumes, loop;
//   AudioAnimationInfos: the fade-in and fade-out timing a unit may bring instead of the
//   player's default.
//
//   { "inGameAudioType": "Sound", "clipPath": "Audio/Shot",
//     "audioInfo": { "delayBetweenSameSounds": 0.06, "minVolume": 0.5, "maxVolume": 0.5,
//                    "isRandomPitch": true, "randomPitchValue": { "minValue": 0.9, "maxValue": 1.1 } } }

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_visitor.h"
#include "game/common/animation/animation_info.h"
#include "game/common/min_max_value.h"

namespace roadsquad {

// Which of the player's switches a sound answers to: sound effects or the music.
enum class InGameAudioType : int { Sound = 0, Background = 1 };

struct AudioAnimationInfos {
  AnimationInfo enableAudioAnimationInfo;   // fade-in
  AnimationInfo disableAudioAnimationInfo;  // fade-out

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("enableAudioAnimationInfo", enableAudioAnimationInfo);
    v.Field("disableAudioAnimationInfo", disableAudioAnimationInfo);
  }
};

struct AudioInfo {
  float delayBetweenSameSounds = 0.0f;  // seconds between two plays of the same id
  float delayToPlaySound = 0.0f;        // seconds
  float pitch = 1.0f;
  int priority = 128;  // kept for the designers' data; every sound mixes alike
  float minVolume = 1.0f;  // where the fade-in starts
  float maxVolume = 1.0f;  // where it ends
  bool isRandomPitch = false;
  MinMaxValue randomPitchValue;
  bool loop = false;
  bool isRewriteSoundAnimationInfo = false;
  AudioAnimationInfos audioAnimationInfo;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("delayBetweenSameSounds", delayBetweenSameSounds);
    v.Field("delayToPlaySound", delayToPlaySound);
    v.Field("pitch", pitch);
    v.Field("priority", priority);
    v.Field("minVolume", minVolume);
    v.Field("maxVolume", maxVolume);
    v.Field("isRandomPitch", isRandomPitch);
    v.Field("randomPitchValue", randomPitchValue);
    v.Field("loop", loop);
    v.Field("isRewriteSoundAnimationInfo", isRewriteSoundAnimationInfo);
    v.Field("audioAnimationInfo", audioAnimationInfo);
  }
};

struct AudioUnit {
  InGameAudioType inGameAudioType = InGameAudioType::Sound;
  std::string clipPath;  // a resource path, editor form accepted ("Assets/Resources/...wav")
  std::shared_ptr<const rs::AudioClip> clip;  // loaded from clipPath on first play when unset
  std::vector<AudioUnit> additionalClipsToPlay;
  AudioInfo audioInfo;

  AudioUnit() = default;
  AudioUnit(InGameAudioType type, std::string path, std::shared_ptr<const rs::AudioClip> clip,
            std::vector<AudioUnit> additional, AudioInfo info)
      : inGameAudioType(type),
        clipPath(std::move(path)),
        clip(std::move(clip)),
        additionalClipsToPlay(std::move(additional)),
        audioInfo(std::move(info)) {}

  // The clip, loading it from clipPath the first time (null when nothing is there).
  const std::shared_ptr<const rs::AudioClip>& Clip();

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("inGameAudioType", inGameAudioType);
    v.FieldAsset("clipPath", clipPath, "AudioClip");
    v.Field("additionalClipsToPlay", additionalClipsToPlay);
    v.Field("audioInfo", audioInfo);
  }

 private:
  bool clipLoaded = false;
};

// A uniform value in [min, max] from the sounds' own generator: random pitches must not move
// the game's seeded random stream, or switching the sound off would change a replayed run.
float AudioRandomRange(float min, float max);

// Editor paths to resource paths: "Assets/Resources/Audio/Shot.wav" -> "Audio/Shot".
class AudioLoader {
 public:
  static constexpr const char* CHUNK_PRE_PATH = "Assets/Resources/";
  static constexpr const char* MP3_EXTENSION = ".mp3";
  static constexpr const char* WAV_EXTENSION = ".wav";

  static std::string PrepareObjectPath(std::string path);
  // The clip at the prepared path, or null.
  static std::shared_ptr<const rs::AudioClip> LoadObject(const std::string& path);
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::InGameAudioType, "Sound", "Background")
