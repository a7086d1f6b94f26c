/*
 * Checks the timing and control rules of an audio source with silent output, where only the
 * source's own clock decides when a sound ends. Each test starts sounds on a source, steps the
 * world in fixed frames and asserts on the frame before the end as well as on the end itself.
 * Frame counts are therefore exact, and a change in when the clock advances shows up as an error
 * of one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

// A power of two, so sums of frames are exact in float and a clip ends on a predictable frame.
constexpr float FRAME = 1.0f / 16.0f;

std::shared_ptr<AudioClip> Clip(float seconds, const std::string& name = "clip") {
  return SilentClip(seconds, name);
}

class SilentAudioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AudioDevice::Initialize(AudioOutput::Silent);
    // The game object belongs to the world; this pointer only borrows the component and is set
    // anew for each test.
    speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    TestWorld::TearDown();
    AudioDevice::Shutdown();
  }
  void Frames(int n) { StepFrames(n, FRAME); }

  AudioSource* speaker = nullptr;
};

TEST_F(SilentAudioTest, PlaysUntilTheClipLengthHasPassed) {
  ASSERT_TRUE(AudioDevice::IsSilent());
  speaker->SetClip(Clip(0.5f));
  speaker->Play();
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(speaker->time(), 0.0f);
  // 7/16 is 0.4375 s, one frame short of the clip's 0.5 s. The eighth frame ends it and sets the
  // time back to 0.
  Frames(7);  // each frame after the one it started in adds its real time
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_FLOAT_EQ(speaker->time(), 0.4375f);
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(speaker->time(), 0.0f);
}

TEST_F(SilentAudioTest, LoopedClipPlaysOnAndItsTimeWraps) {
  speaker->SetClip(Clip(0.5f));
  speaker->loop = true;
  speaker->Play();
  Frames(12);  // 0.75 s
  EXPECT_TRUE(speaker->isPlaying());
  // 0.75 s is one full round of 0.5 s plus 0.25 s.
  EXPECT_FLOAT_EQ(speaker->time(), 0.25f);

  speaker->loop = false;  // finishes the round it is in
  // The flag is read while playing, not just at Play. From 0.25 s, three frames reach 0.4375 s and
  // the fourth completes the round.
  Frames(3);
  EXPECT_TRUE(speaker->isPlaying());
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(SilentAudioTest, OneShotsOverlapAndLeaveTheClipAlone) {
  speaker->SetClip(Clip(1.0f));
  speaker->PlayOneShot(Clip(0.25f), 0.5f);
  EXPECT_TRUE(speaker->isPlaying()) << "a one-shot alone counts as playing";
  Frames(2);
  speaker->PlayOneShot(Clip(0.25f));
  EXPECT_EQ(speaker->oneShotCount(), 2);
  // Each one-shot keeps its own clock: after these frames the first has had 5 and is gone, while
  // the second has had 3 of its 4.
  Frames(3);  // the first has had its 4 frames
  EXPECT_EQ(speaker->oneShotCount(), 1);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(speaker->time(), 0.0f) << "one-shots do not move the clip's time";
  Frames(2);
  EXPECT_FALSE(speaker->isPlaying());

  speaker->Play();
  speaker->PlayOneShot(Clip(0.25f));
  speaker->Stop();
  EXPECT_FALSE(speaker->isPlaying()) << "Stop silences the one-shots too";
  EXPECT_EQ(speaker->oneShotCount(), 0);
}

TEST_F(SilentAudioTest, PauseFreezesTimeAndUnPauseGoesOn) {
  speaker->SetClip(Clip(0.5f));
  speaker->Play();
  Frames(3);
  speaker->Pause();
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_TRUE(speaker->isPaused());
  // Twenty frames would outlast the clip if the clock ran. The three frames before the pause still
  // count, so five more after it make the eight that end the clip.
  Frames(20);
  EXPECT_FLOAT_EQ(speaker->time(), 0.1875f);
  speaker->UnPause();
  EXPECT_TRUE(speaker->isPlaying());
  Frames(4);
  EXPECT_TRUE(speaker->isPlaying());
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(SilentAudioTest, PitchChangesHowLongASoundLasts) {
  struct Case {
    float pitch;
    int framesToEnd;  // a 0.5 s clip at this pitch, in 1/16 s frames
  };
  // Frames to the end are 0.5 s / pitch * 16. At the limit of 3 that is 2.67, rounded up to the
  // third frame; an unclamped 10 would end within the first.
  for (Case k : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}, Case{10.0f, 3}}) {
    SCOPED_TRACE(k.pitch);
    speaker->SetClip(Clip(0.5f));
    speaker->pitch = k.pitch;  // 10 is clamped to 3
    speaker->Play();
    Frames(k.framesToEnd - 1);
    EXPECT_TRUE(speaker->isPlaying());
    Frames(1);
    EXPECT_FALSE(speaker->isPlaying());
  }
}

TEST_F(SilentAudioTest, SoundsRunInRealTimeWhateverTheTimeScale) {
  speaker->SetClip(Clip(0.25f));
  speaker->Play();
  Time::SetTimeScale(0.0f);  // the rush-mode offer pauses the game, not the sound
  // At time scale 0 the scaled frame time is 0, so a clock using it would never end the sound.
  Frames(4);
  EXPECT_FALSE(speaker->isPlaying());
  Time::SetTimeScale(1.0f);
}

TEST_F(SilentAudioTest, TimeSetBeforePlayIsWherePlayStarts) {
  speaker->SetClip(Clip(1.0f));
  speaker->SetTime(0.75f);
  EXPECT_FLOAT_EQ(speaker->time(), 0.75f);
  speaker->Play();
  // Starting at 0.75 s leaves 0.25 s, or four frames, of the 1 s clip.
  Frames(3);
  EXPECT_TRUE(speaker->isPlaying());
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());

  // The time went back to 0 when the sound ended, so this starts from the beginning until SetTime
  // moves it to the clip's end.
  speaker->Play();
  speaker->SetTime(5.0f);  // clamped to the clip
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(SilentAudioTest, PlayOnAwakeAndDisableStops) {
  GameObject* radio = GameObject::Create("Radio");
  // The object is switched off before the source is added, so the clip can be set before
  // playOnAwake has its chance to act.
  radio->SetActive(false);
  auto* source = radio->AddComponent<AudioSource>();
  source->SetClip(Clip(1.0f));
  EXPECT_FALSE(source->isPlaying());
  radio->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays when the source comes on";
  // Well short of the 1 s clip, so it is the disabling that stops the sound.
  Frames(4);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // playOnAwake is consulted each time the source is enabled, not just the first time.
  source->playOnAwake = false;
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(false);
  source->Play();  // refused: a disabled source cannot play
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, PlayingWithoutAClipIsANoOp) {
  speaker->Play();
  speaker->PlayOneShot(nullptr);
  EXPECT_FALSE(speaker->isPlaying());
  // A frame is stepped to show that the update also copes with a source that has no clip.
  Frames(1);
}

TEST_F(SilentAudioTest, DestroyingAPlayingSourceIsSafe) {
  speaker->SetClip(Clip(1.0f));
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(Clip(0.5f));
  Frames(2);
  // The looped clip and the one-shot are both still running at this point. Afterwards the audio
  // system must no longer list the source, or it would update a destroyed component.
  Destroy(speaker->gameObject());
  Frames(3);
  EXPECT_EQ(Engine::GetSystem<AudioSystem>()->count(), 0u);
}

TEST_F(SilentAudioTest, ClipsAreResolvedByPath) {
  // Static storage lets the lambda below use the clip without capturing it.
  static std::shared_ptr<const AudioClip> stored;
  stored = Clip(0.25f, "Sfx/Coin");
  AudioClip::SetResolver(
      [](const std::string& path) { return path == "Sfx/Coin" ? stored : nullptr; });
  GameObject* o = GameObject::Create("Coin");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->SetClipPath("Sfx/Coin");
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->clip(), stored);
  // The resolver is set on the class, not on a source, so it is cleared here to keep it from
  // answering lookups in later tests. The static clip is released for the same reason: it would
  // otherwise live until the program ends.
  AudioClip::SetResolver(nullptr);
  stored.reset();
}

}  // namespace
}  // namespace rs::testing
