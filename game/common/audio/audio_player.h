#pragma once
// AudioPlayer: the one sound player of the game, kept across scene changes. It plays
// AudioUnits on a pool of 20 voices (more are made when all are busy), each play under an id:
// plays of one id closer than the unit's `delayBetweenSameSounds` are dropped (a volley of
// shots is one shot), a play may wait `delayToPlaySound`, fades in from `minVolume` to
// `maxVolume`, pulls its additional clips along under the same id, and StopAudio(id) fades out
// and stops everything of that id. Finished voices return to the pool by themselves.
//
// It also keeps the player's music and sound switches ("is_music_enabled",
// "is_sound_enabled", on for a fresh install): plays are never refused for them; the voices of
// a switched-off kind are muted, so a switch turned back on is heard at once.
//
// Game code does not call it: designers wire sounds to buttons, objects and game events
// (AudioUnitPlayer, GameEventSound), and the settings panel flips the switches.

#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/tween/tween_id.h"
#include "game/common/animation/animation_info.h"
#include "game/common/audio/audio_unit.h"

namespace roadsquad {

class AudioSourceController;

class AudioPlayer : public rs::Singleton<AudioPlayer> {
  RS_COMPONENT(AudioPlayer)

 public:
  static constexpr int AUDIO_SOURCE_POOL_COUNT = 20;
  static constexpr const char* IS_MUSIC_ENABLED_SAVE_KEY = "is_music_enabled";
  static constexpr const char* IS_SOUND_ENABLED_SAVE_KEY = "is_sound_enabled";

  static inline rs::Event<bool> OnMusicEnableStateChange;
  static inline rs::Event<bool> OnSoundEnableStateChange;

  struct IdHash {
    size_t operator()(const rs::TweenId& id) const { return static_cast<size_t>(id.Hash()); }
  };
  using ControllerList = std::vector<rs::Ref<AudioSourceController>>;

  AudioAnimationInfos defaultAudioAnimationInfo;

  void PlayAudio(AudioUnit audioUnit, const rs::TweenId& id, bool force = false,
                 bool isOnlyOneSoundLikeThis = false);
  void StopAudio(const rs::TweenId& id, const AnimationInfo* animationInfo = nullptr);
  // True while the id played less than the unit's gap ago; otherwise restarts the id's clock.
  bool IsLockedByDelay(const AudioUnit& audioUnit, const rs::TweenId& id);
  const AudioAnimationInfos& GetAudioAnimationInfo(const AudioUnit& audioUnit) const;
  // A voice is done: back to the pool and out of its id's list.
  void StopPlayingAudioSourceController(AudioSourceController* controller);

  const std::unordered_map<rs::TweenId, ControllerList, IdHash>& PlayingObjects() const {
    return playingObjects;
  }
  bool IsPlaying(const rs::TweenId& id) const { return playingObjects.contains(id); }
  int PoolCount() const { return static_cast<int>(audioPool.size()); }
  int ControllerCount() const { return controllerCount; }

  static bool IsMusicEnabled();
  static void SetIsMusicEnabled(bool value);
  static bool IsSoundEnabled();
  static void SetIsSoundEnabled(bool value);
  // Whether voices of this kind are muted now (its switch is off).
  bool IsMuted(InGameAudioType type) const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  AudioSourceController* CreateController();
  AudioSourceController* TakeController();
  void StartController(AudioSourceController* controller, const rs::TweenId& id,
                       const AnimationInfo& fadeIn);
  void AudioPlayer_OnMusicEnableStateChange(bool enabled);
  void AudioPlayer_OnSoundEnableStateChange(bool enabled);
  void ApplyMute();

  std::vector<rs::Ref<AudioSourceController>> audioPool;  // a queue: taken from the front
  std::unordered_map<rs::TweenId, float, IdHash> currentIdToDelay;
  std::vector<rs::TweenId> idKyes;
  std::unordered_map<rs::TweenId, ControllerList, IdHash> playingObjects;
  rs::Ref<rs::GameObject> audioSourceControllerTemplate;
  int controllerCount = 0;
  bool musicMuted = false;
  bool soundMuted = false;
};

}  // namespace roadsquad
