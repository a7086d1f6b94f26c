/*
 * Plays, fades and stops sounds grouped by tween id, on audio sources taken from a pool. PlayAudio
 * checks the id's repeat gap, takes a controller, lists it in playingObjects and starts it at once
 * or after a delay; StopAudio detaches the id's whole list and fades it out together.
 * StopPlayingAudioSourceController puts a controller back in the pool and keeps the list's
 * numbering whole. Delays and fades carry the sound's id, so they can be killed through it. The
 * music and sound switches are stored as preferences and reach the sources through events that set
 * the mute flags.
 */
#include "game/common/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/common/audio/audio_source_controller.h"
#include "game/persistence/custom_preferences.h"

namespace roadsquad {

void AudioPlayer::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("defaultAudioAnimationInfo", defaultAudioAnimationInfo);
}

void AudioPlayer::Awake() {
  if (AudioPlayer* existing = InstanceIfExists(); existing && existing != this) {
    // The player of an earlier scene lives on; this scene's copy is not needed.
    rs::Destroy(gameObject());
    return;
  }
  // Subscribed before the switches are set further down, since those calls raise the events that
  // fill musicMuted and soundMuted.
  OnMusicEnableStateChange.Add(this, &AudioPlayer::AudioPlayer_OnMusicEnableStateChange);
  OnSoundEnableStateChange.Add(this, &AudioPlayer::AudioPlayer_OnSoundEnableStateChange);

  rs::GameObject* sourceTemplate = rs::GameObject::Create("AudioSource");
  sourceTemplate->transform()->SetParent(transform(), false);
  sourceTemplate->SetActive(false);
  auto* templateSource = sourceTemplate->AddComponent<rs::AudioSource>();
  templateSource->playOnAwake = false;
  sourceTemplate->AddComponent<AudioSourceController>()->SetAudioSource(templateSource);
  audioSourceControllerTemplate = sourceTemplate;
  for (int i = 0; i < AUDIO_SOURCE_POOL_COUNT; ++i) audioPool.emplace_back(CreateController());

  if (!CustomPreferences::HasKey(IS_MUSIC_ENABLED_SAVE_KEY))
    CustomPreferences::SetInt(IS_MUSIC_ENABLED_SAVE_KEY, 1);
  if (!CustomPreferences::HasKey(IS_SOUND_ENABLED_SAVE_KEY))
    CustomPreferences::SetInt(IS_SOUND_ENABLED_SAVE_KEY, 1);
  // Each switch is set to its own stored value for the sake of the event, which brings the mute
  // flags in line with the preferences.
  SetIsMusicEnabled(IsMusicEnabled());
  SetIsSoundEnabled(IsSoundEnabled());

  transform()->SetParent(nullptr, true);
  rs::SceneManager::DontDestroyOnLoad(gameObject());
}

void AudioPlayer::OnDestroy() {
  OnMusicEnableStateChange.RemoveAll(this);
  OnSoundEnableStateChange.RemoveAll(this);
  // PlayAudio passes IsLockedByDelay before it creates any tween, and that records each new id
  // here once, so this loop reaches the delayed starts and fades of every id used.
  for (const rs::TweenId& id : idKyes) rs::Tweens::Kill(id);
}

AudioSourceController* AudioPlayer::CreateController() {
  // A copy of the template's make-up, awake and listening (an inactive source cannot play).
  rs::GameObject* holder = rs::GameObject::Create("AudioSource");
  holder->transform()->SetParent(transform(), false);
  auto* source = holder->AddComponent<rs::AudioSource>();
  source->playOnAwake = false;
  auto* controller = holder->AddComponent<AudioSourceController>();
  controller->SetAudioSource(source);
  ++controllerCount;
  return controller;
}

// Takes from the front while returned controllers join the back, so the one idle longest is reused
// first. Entries whose controller has died are dropped on the way, and an empty pool grows by a
// new controller instead of refusing the sound.
AudioSourceController* AudioPlayer::TakeController() {
  while (!audioPool.empty()) {
    rs::Ref<AudioSourceController> front = audioPool.front();
    audioPool.erase(audioPool.begin());
    if (AudioSourceController* controller = front.Get()) return controller;
  }
  return CreateController();
}

void AudioPlayer::Update() {
  const float dt = rs::Time::unscaledDeltaTime();
  for (auto& [id, elapsed] : currentIdToDelay) elapsed += dt;
}

// Not a pure query: an unlocked answer also restarts the id's gap, so call it once per play. With
// a gap of 0.2 s, a call 0.15 s after the last play is locked and leaves the timer running; one at
// 0.25 s passes and sets it to 0. An id seen for the first time passes, and a gap of 0 never
// locks.
bool AudioPlayer::IsLockedByDelay(const AudioUnit& audioUnit, const rs::TweenId& id) {
  auto found = currentIdToDelay.find(id);
  if (found != currentIdToDelay.end() && found->second < audioUnit.audioInfo.delayBetweenSameSounds)
    return true;
  if (found == currentIdToDelay.end()) {
    currentIdToDelay.emplace(id, 0.0f);
    idKyes.push_back(id);
  } else {
    found->second = 0.0f;
  }
  return false;
}

const AudioAnimationInfos& AudioPlayer::GetAudioAnimationInfo(const AudioUnit& audioUnit) const {
  return audioUnit.audioInfo.isRewriteSoundAnimationInfo ? audioUnit.audioInfo.audioAnimationInfo
                                                         : defaultAudioAnimationInfo;
}

void AudioPlayer::PlayAudio(AudioUnit audioUnit, const rs::TweenId& id, bool force,
                            bool isOnlyOneSoundLikeThis) {
  if (!audioUnit.Clip()) return;  // no clip set, or none at its path (reported when loaded)
  // A forced play inside the gap goes through and restarts the gap too.
  if (IsLockedByDelay(audioUnit, id)) {
    if (!force) return;
    currentIdToDelay[id] = 0.0f;
  }
  if (isOnlyOneSoundLikeThis && IsPlaying(id)) return;

  rs::Log::Debug("audio: plays ", audioUnit.clip->name(), " at ", rs::Time::unscaledTime());
  ControllerList& list = playingObjects[id];
  const AnimationInfo fadeIn = GetAudioAnimationInfo(audioUnit).enableAudioAnimationInfo;

  AudioSourceController* controller = TakeController();
  controller->additionalAudioSourceControllers.clear();
  controller->SetAudioUnit(audioUnit);
  controller->PlaingId = id;
  // The index is the place the controller gets in the list when it is appended below;
  // StopPlayingAudioSourceController removes it by that number.
  controller->Index = static_cast<int>(list.size());
  controller->OnStopEvent = true;

  const float delay = audioUnit.audioInfo.delayToPlaySound;
  if (delay > 0.0f) {
    // The controller is listed while it waits, and the call carries the id, so StopAudio can
    // cancel a sound that has not started yet. The references are checked again when the delay
    // ends, as either object may be gone by then.
    rs::Ref<AudioSourceController> waiting(controller);
    rs::Ref<AudioPlayer> self(this);
    rs::Tweens::DelayedCall(
        delay,
        [self, waiting, id, fadeIn] {
          if (AudioPlayer* player = self.Get())
            if (AudioSourceController* c = waiting.Get()) player->StartController(c, id, fadeIn);
        },
        true)
        .SetId(id);
  } else {
    StartController(controller, id, fadeIn);
  }
  list.emplace_back(controller);

  // The extra clips share the id, so one StopAudio ends them with the main sound. They are forced
  // because the main clip has just set the id's gap to 0, which would lock out any extra clip with
  // a gap of its own.
  for (const AudioUnit& additional : audioUnit.additionalClipsToPlay)
    PlayAudio(additional, id, true, false);
}

void AudioPlayer::StartController(AudioSourceController* controller, const rs::TweenId& id,
                                  const AnimationInfo& fadeIn) {
  controller->Play();
  const AudioInfo& info = controller->GetAudioUnit().audioInfo;
  if (fadeIn.duration > 0.0f) {
    rs::Ref<AudioSourceController> fading(controller);
    // The fade runs between the unit's two volumes: from 0.2 to 0.8, a value of 0.5 gives 0.5.
    // Clamping keeps a curve that overshoots from leaving that range.
    const float from = info.minVolume;
    const float to = info.maxVolume;
    fadeIn.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, fadeIn.duration,
                                          [fading, from, to](float value) {
                                            if (AudioSourceController* c = fading.Get())
                                              c->SetVolume(from + rs::math::Clamp01(value) *
                                                                      (to - from));
                                          }),
                 id);
  } else {
    controller->SetVolume(info.maxVolume);
  }
}

void AudioPlayer::StopAudio(const rs::TweenId& id, const AnimationInfo* animationInfo) {
  auto found = playingObjects.find(id);
  if (found == playingObjects.end()) return;
  // Must come before the fade-out is created, which uses the same id and would be killed too. It
  // ends waiting starts and running fade-ins, which would otherwise go on setting the volume.
  rs::Tweens::Kill(id);

  // Detaching the list lets a new PlayAudio with this id begin a fresh one during the fade-out.
  // Index -1 marks these controllers as unlisted, so their return to the pool cannot remove an
  // entry from the newer list.
  ControllerList controllers = std::move(found->second);
  playingObjects.erase(found);
  for (const auto& ref : controllers)
    if (AudioSourceController* controller = ref.Get()) {
      controller->SavePitchAndVolume();
      controller->Index = -1;
    }

  AnimationInfo fadeOut;
  if (animationInfo) {
    fadeOut = *animationInfo;
  } else {
    // Without a timing from the caller, the first controller still alive decides for the whole
    // list; the player's default remains only when none is left.
    fadeOut = defaultAudioAnimationInfo.disableAudioAnimationInfo;
    for (const auto& ref : controllers)
      if (AudioSourceController* first = ref.Get()) {
        fadeOut = GetAudioAnimationInfo(first->GetAudioUnit()).disableAudioAnimationInfo;
        break;
      }
  }

  // Each source falls in proportion to its own StartVolume: one at 0.8 is at 0.6 when the value is
  // 0.25, so the mix keeps its balance.
  rs::Tween fade =
      rs::Tweens::Value<float>(0.0f, 1.0f, fadeOut.duration, [controllers](float value) {
        for (const auto& ref : controllers)
          if (AudioSourceController* c = ref.Get())
            c->SetVolume(c->StartVolume * (1.0f - rs::math::Clamp01(value)));
      });
  fadeOut.Setup(fade, id).OnComplete([controllers] {
    for (const auto& ref : controllers)
      if (AudioSourceController* c = ref.Get()) c->Stop();
  });
}

// Pools the controller in either case, then unlists it if it still has a place. Later entries move
// down one and are renumbered: when index 1 of three leaves, the former 2 becomes 1. An emptied
// list is erased, so playingObjects keeps no entry for it.
void AudioPlayer::StopPlayingAudioSourceController(AudioSourceController* controller) {
  if (!controller) return;
  audioPool.emplace_back(controller);
  auto found = playingObjects.find(controller->PlaingId);
  if (found == playingObjects.end() || controller->Index < 0) return;
  ControllerList& list = found->second;
  const int at = controller->Index;
  if (at < static_cast<int>(list.size())) list.erase(list.begin() + at);
  controller->Index = -1;
  if (list.empty()) {
    playingObjects.erase(found);
    return;
  }
  for (int i = at; i < static_cast<int>(list.size()); ++i)
    if (AudioSourceController* c = list[i].Get()) c->Index = i;
}

bool AudioPlayer::IsMusicEnabled() {
  return CustomPreferences::GetInt(IS_MUSIC_ENABLED_SAVE_KEY, 1) == 1;
}

void AudioPlayer::SetIsMusicEnabled(bool value) {
  // Stored before the event is raised, so a listener that reads IsMusicEnabled gets the new value.
  // The event is raised even when nothing changed, which Awake relies on.
  CustomPreferences::SetInt(IS_MUSIC_ENABLED_SAVE_KEY, value ? 1 : 0);
  OnMusicEnableStateChange(value);
}

bool AudioPlayer::IsSoundEnabled() {
  return CustomPreferences::GetInt(IS_SOUND_ENABLED_SAVE_KEY, 1) == 1;
}

void AudioPlayer::SetIsSoundEnabled(bool value) {
  CustomPreferences::SetInt(IS_SOUND_ENABLED_SAVE_KEY, value ? 1 : 0);
  OnSoundEnableStateChange(value);
}

bool AudioPlayer::IsMuted(InGameAudioType type) const {
  // Background follows the music switch; every other type follows the sound switch.
  return type == InGameAudioType::Background ? musicMuted : soundMuted;
}

void AudioPlayer::AudioPlayer_OnMusicEnableStateChange(bool enabled) {
  musicMuted = !enabled;
  ApplyMute();
}

void AudioPlayer::AudioPlayer_OnSoundEnableStateChange(bool enabled) {
  soundMuted = !enabled;
  ApplyMute();
}

// Sets the flag on listed sources in both directions, so a sound is muted without being stopped
// and can be heard again when its switch is turned back on.
void AudioPlayer::ApplyMute() {
  for (const auto& [id, list] : playingObjects)
    for (const auto& ref : list)
      if (AudioSourceController* c = ref.Get())
        if (rs::AudioSource* source = c->audioSource.Get())
          source->mute = IsMuted(c->GetAudioUnit().inGameAudioType);
}

}  // namespace roadsquad
