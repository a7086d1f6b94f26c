// The audio player: the id throttle, forced plays, delays, fade-in, fade-out and stop by id,
// the pool growing past 20 voices, voices freeing themselves, the list of an id renumbered as
// its voices end, and the music and sound switches.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "game/common/audio/audio_player.h"
#include "game/common/audio/audio_source_controller.h"
#include "game/common/audio/audio_unit_player.h"
#include "game/common/audio/sound_manger.h"
#include "game/common/common_components.h"
#include "game/persistence/custom_preferences.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

class AudioPlayerTest : public rs::testing::TestWorld {
 protected:
  // The save folder and the silent device come before the player, which finds its music and sound
  // switches in the preferences and needs a device for its voices.
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    rs::AudioDevice::Initialize(rs::AudioOutput::Silent);
    RegisterCommonComponents();
    player = rs::GameObject::Create("Audio")->AddComponent<AudioPlayer>();
    // 0.5 s of sound, and 2 s.
    shortClip = rs::AudioSynth::Render("Short", rs::SynthVoice{.duration = 0.5f});
    longClip = rs::AudioSynth::Render("Long", rs::SynthVoice{.duration = 2.0f});
  }
  // The reverse of SetUp: the world with its player and voices goes first, while the audio device
  // and the save folder still exist.
  void TearDown() override {
    TestWorld::TearDown();
    rs::AudioDevice::Shutdown();
    saves.reset();
  }

  // A gap of 0 leaves the id throttle out of tests that are about something else. The two volumes
  // differ so that the start and the end of a fade can be told apart.
  AudioUnit Unit(std::shared_ptr<rs::AudioClip> clip, float gap = 0.0f) {
    AudioUnit unit;
    unit.clip = std::move(clip);
    unit.audioInfo.delayBetweenSameSounds = gap;
    unit.audioInfo.minVolume = 0.2f;
    unit.audioInfo.maxVolume = 0.8f;
    return unit;
  }
  // An id with no entry counts as 0, since the player drops an id from the map when it is stopped.
  size_t Playing(const rs::TweenId& id) const {
    auto found = player->PlayingObjects().find(id);
    return found == player->PlayingObjects().end() ? 0 : found->second.size();
  }
  // Throws when the id or the position does not exist, so callers make sure that the voice is
  // playing first.
  AudioSourceController* Voice(const rs::TweenId& id, size_t at) const {
    return player->PlayingObjects().at(id).at(at).Get();
  }

  std::unique_ptr<test::SaveFolder> saves;
  // Owned by its game object and gone after the world's TearDown.
  AudioPlayer* player = nullptr;
  std::shared_ptr<rs::AudioClip> shortClip;
  std::shared_ptr<rs::AudioClip> longClip;
};

TEST_F(AudioPlayerTest, PlaysOfOneIdInsideTheGapPlayOnceUnlessForced) {
  const AudioUnit shot = Unit(longClip, 0.3f);
  player->PlayAudio(shot, "shot");
  player->PlayAudio(shot, "shot");
  EXPECT_EQ(Playing("shot"), 1u) << "the second play is inside the gap";
  player->PlayAudio(shot, "other");
  EXPECT_EQ(Playing("other"), 1u) << "another id has its own gap";

  StepSeconds(0.2);
  player->PlayAudio(shot, "shot", true);
  EXPECT_EQ(Playing("shot"), 2u) << "a forced play goes through";
  StepSeconds(0.2);
  // At 0.4 s this is past the gap counted from the first play, but only 0.2 s after the forced
  // one, so it is refused. The next play, at 0.55 s, comes 0.35 s after the forced one and goes
  // through.
  player->PlayAudio(shot, "shot");
  EXPECT_EQ(Playing("shot"), 2u) << "the forced play restarted the gap";
  StepSeconds(0.15);
  player->PlayAudio(shot, "shot");
  EXPECT_EQ(Playing("shot"), 3u);
}

TEST_F(AudioPlayerTest, OnlyOneLikeThisWaitsForTheIdToFinish) {
  player->PlayAudio(Unit(shortClip), "loop", false, true);
  // The gap is 0 here, so it is the last argument and not the throttle that refuses this play.
  player->PlayAudio(Unit(shortClip), "loop", false, true);
  EXPECT_EQ(Playing("loop"), 1u);
  StepSeconds(0.7);
  EXPECT_EQ(Playing("loop"), 0u) << "the voice freed itself at its end";
  player->PlayAudio(Unit(shortClip), "loop", false, true);
  EXPECT_EQ(Playing("loop"), 1u);
}

TEST_F(AudioPlayerTest, FadesInFromMinToMaxAndStartsAfterItsDelay) {
  AudioUnit unit = Unit(longClip);
  // The fade starts after the delay and so runs from 0.25 s to 0.75 s. The checks fall at 0.1 s,
  // before it, at 0.55 s, a little past its middle, and at 0.95 s, after its end.
  unit.audioInfo.delayToPlaySound = 0.25f;
  unit.audioInfo.isRewriteSoundAnimationInfo = true;
  unit.audioInfo.audioAnimationInfo.enableAudioAnimationInfo.duration = 0.5f;
  player->PlayAudio(unit, "music");
  AudioSourceController* voice = Voice("music", 0);
  StepSeconds(0.1);
  EXPECT_FALSE(voice->audioSource->isPlaying()) << "still waiting for its delay";
  EXPECT_NEAR(voice->Volume(), 0.2f, 1e-4f);
  StepSeconds(0.45);
  EXPECT_TRUE(voice->audioSource->isPlaying());
  EXPECT_GT(voice->Volume(), 0.3f);
  EXPECT_LT(voice->Volume(), 0.8f);
  StepSeconds(0.4);
  EXPECT_NEAR(voice->Volume(), 0.8f, 1e-4f);
}

TEST_F(AudioPlayerTest, StopAudioFadesOutEveryVoiceOfTheIdAndFreesThem) {
  AudioUnit unit = Unit(longClip);
  unit.audioInfo.loop = true;
  unit.additionalClipsToPlay.push_back(Unit(longClip));
  player->PlayAudio(unit, "engine");
  StepFrame();
  ASSERT_EQ(Playing("engine"), 2u) << "the additional clip plays under the same id";
  // Taken while both voices are in use, so their return must raise the count by exactly two.
  const int idle = player->PoolCount();

  AnimationInfo fade;
  fade.duration = 0.5f;
  player->StopAudio("engine", &fade);
  // The id is free for new plays while its old voices are still fading; they reach the pool only
  // when the fade is over.
  EXPECT_EQ(Playing("engine"), 0u) << "the id is gone at once";
  StepSeconds(0.25);
  EXPECT_EQ(player->PoolCount(), idle) << "still fading";
  StepSeconds(0.35);
  EXPECT_EQ(player->PoolCount(), idle + 2) << "both voices are back in the pool";
  player->StopAudio("engine");  // nothing plays: nothing happens
}

TEST_F(AudioPlayerTest, AVoiceThatEndsDuringItsFadeOutGoesBackToThePoolOnce) {
  player->PlayAudio(Unit(shortClip), "shot");
  const int idle = player->PoolCount();
  AnimationInfo fade;
  fade.duration = 1.0f;
  player->StopAudio("shot", &fade);
  // Two events could hand this voice back: the end of its clip and the end of its fade. If both
  // did, the pool would hold it twice, and the plays of "a" and "b" below could receive the same
  // voice.
  StepSeconds(1.3);  // the clip ends at 0.5 s, the fade at 1 s
  EXPECT_EQ(player->PoolCount(), idle + 1) << "one voice, handed back once";
  player->PlayAudio(Unit(longClip), "a", true);
  player->PlayAudio(Unit(longClip), "b", true);
  EXPECT_NE(Voice("a", 0), Voice("b", 0)) << "two plays never share a voice";
}

TEST_F(AudioPlayerTest, ALoopNeverFreesItsVoiceByItself) {
  AudioUnit unit = Unit(shortClip);
  unit.audioInfo.loop = true;
  player->PlayAudio(unit, "rotor");
  // Four times the length of the clip, so a voice that freed itself at the clip's end would be
  // long gone.
  StepSeconds(2.0);
  EXPECT_EQ(Playing("rotor"), 1u);
}

TEST_F(AudioPlayerTest, TheTwentyFirstSoundMakesANewVoice) {
  EXPECT_EQ(player->ControllerCount(), AudioPlayer::AUDIO_SOURCE_POOL_COUNT);
  // Each sound has a number of its own as its id, so neither the throttle nor a shared list plays
  // a part. The first 20 empty the pool and the last one needs a new voice.
  for (int i = 0; i < 21; ++i) player->PlayAudio(Unit(longClip), i);
  EXPECT_EQ(player->ControllerCount(), 21);
  EXPECT_EQ(player->PoolCount(), 0);
}

TEST_F(AudioPlayerTest, VoicesOfAnIdStayNumberedAsOneEnds) {
  // Three voices of one id; the middle one (the short clip) ends first.
  player->PlayAudio(Unit(longClip), "crowd", true);
  player->PlayAudio(Unit(shortClip), "crowd", true);
  player->PlayAudio(Unit(longClip), "crowd", true);
  StepSeconds(0.7);
  ASSERT_EQ(Playing("crowd"), 2u);
  // Index must match the voice's place in the list. When the middle voice ends, the third one
  // moves from place 2 to place 1 and has to be renumbered with it.
  EXPECT_EQ(Voice("crowd", 0)->Index, 0);
  EXPECT_EQ(Voice("crowd", 1)->Index, 1);
  // At 2.3 s both long clips are over, so the remaining two voices have ended with their new
  // numbers.
  StepSeconds(1.6);
  EXPECT_EQ(Playing("crowd"), 0u) << "each later end removed its own voice";
  EXPECT_EQ(player->PoolCount(), AudioPlayer::AUDIO_SOURCE_POOL_COUNT);
}

TEST_F(AudioPlayerTest, AFreshInstallHasMusicAndSoundOnAndTheSwitchesMuteTheirKind) {
  // The default passed in is 0, so reading 1 shows that the player really stored the switch. The
  // check after switching sound off passes 1 for the same reason.
  EXPECT_EQ(CustomPreferences::GetInt(AudioPlayer::IS_MUSIC_ENABLED_SAVE_KEY, 0), 1);
  EXPECT_EQ(CustomPreferences::GetInt(AudioPlayer::IS_SOUND_ENABLED_SAVE_KEY, 0), 1);

  AudioUnit music = Unit(longClip);
  // The type decides which switch applies: this one follows the music switch, while a unit left at
  // its default type follows the sound switch.
  music.inGameAudioType = InGameAudioType::Background;
  player->PlayAudio(music, "music");
  player->PlayAudio(Unit(longClip), "shot");
  int heard = 0;
  AudioPlayer::OnSoundEnableStateChange.AddListener([&](bool on) { heard += on ? 1 : -1; });

  AudioPlayer::SetIsSoundEnabled(false);
  EXPECT_EQ(heard, -1);
  EXPECT_EQ(CustomPreferences::GetInt(AudioPlayer::IS_SOUND_ENABLED_SAVE_KEY, 1), 0);
  EXPECT_TRUE(Voice("shot", 0)->audioSource->mute);
  EXPECT_FALSE(Voice("music", 0)->audioSource->mute);
  player->PlayAudio(Unit(longClip), "later");
  EXPECT_TRUE(Voice("later", 0)->audioSource->mute) << "plays go on, muted";

  AudioPlayer::SetIsMusicEnabled(false);
  EXPECT_TRUE(Voice("music", 0)->audioSource->mute);
  AudioPlayer::SetIsSoundEnabled(true);
  // Muting did not stop the voice, so it is still in the list and only its mute flag changes.
  EXPECT_FALSE(Voice("shot", 0)->audioSource->mute) << "heard again at once";
}

TEST_F(AudioPlayerTest, ASecondPlayerStepsAsideForTheFirst) {
  // Held by a Ref because it turns false once the object is destroyed; a raw pointer could not be
  // tested after the frame.
  rs::Ref<rs::GameObject> second = rs::GameObject::Create("Audio again");
  second->AddComponent<AudioPlayer>();
  StepFrame();
  EXPECT_FALSE(second) << "the copy of a later scene is gone";
  EXPECT_EQ(AudioPlayer::Instance(), player);
}

TEST_F(AudioPlayerTest, AUnitPlayerStopsItsOwnSoundWhenDisabled) {
  auto* holder = rs::GameObject::Create("Music");
  // Kept inactive while it is filled in, so that the unit and both flags are set when activation
  // triggers the play.
  holder->SetActive(false);
  auto* music = holder->AddComponent<AudioUnitPlayer>();
  music->audioUnit = Unit(longClip);
  // A looping sound cannot end by itself, so the drop to 0 below comes from disabling the holder.
  music->audioUnit.audioInfo.loop = true;
  music->playOnEnable = true;
  music->stopOnDisable = true;
  holder->SetActive(true);
  EXPECT_EQ(Playing(music->PlayId()), 1u);
  holder->SetActive(false);
  EXPECT_EQ(Playing(music->PlayId()), 0u);
}

TEST(SoundMangerTest, PlaysTheLastEntryOfATypeAndNothingWhenOff) {
  // There is no fixture here, so the test resets the engine and makes its own scene, and resets
  // again at the end.
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Sounds");
  test::SaveFolder saves;
  auto* holder = rs::GameObject::Create("Sounds");
  auto* channel = holder->AddComponent<rs::AudioSource>();
  channel->playOnAwake = false;
  auto* sounds = holder->AddComponent<SoundManger>();
  sounds->audioSource1 = channel;
  SoundInfo first;
  first.soundType = GameSoundType::ButtonPress;
  first.volume = 0.3f;
  SoundInfo last = first;
  last.volume = 0.9f;
  sounds->soundList = {first, last};
  // The same source serves as the general channel and the button channel, so one volume shows what
  // either way of playing did.
  sounds->audioSourceButton = channel;
  sounds->PlayButton();
  EXPECT_NEAR(channel->volume, 0.9f, 1e-5f) << "a type listed twice plays its last entry";

  // Volume 0 serves as a marker: playing the entry would set it to 0.9, so an unchanged 0 shows
  // that neither call reached the source.
  channel->volume = 0.0f;
  sounds->SetIsSoundOn(false);
  sounds->PlayButton();
  sounds->Play(GameSoundType::ButtonPress);
  EXPECT_EQ(channel->volume, 0.0f) << "off: nothing is touched";
  rs::Engine::Reset();
}

}  // namespace
}  // namespace roadsquad
