// The mixer path, on SDL's "disk" driver (it writes the mix to a file instead of a speaker),
// so it runs on machines without sound hardware. Each test opens and closes the device.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

constexpr float FRAME = 1.0f / 16.0f;

std::shared_ptr<AudioClip> Tone(float seconds) {
  SynthVoice v;
  v.waveform = Waveform::Square;
  v.frequency = 440;
  v.duration = seconds;
  v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return AudioSynth::Render("tone", v, 16000);  // whole frames for every length used here
}

// The mixer channels that are playing now.
std::vector<int> PlayingChannels() {
  std::vector<int> out;
  for (int c = 0; c < AudioDevice::channelCount(); ++c)
    if (Mix_Playing(c)) out.push_back(c);
  return out;
}

class DeviceAudioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("rs_audio_device_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
    if (!AudioDevice::Initialize(AudioOutput::Auto))
      GTEST_SKIP() << "SDL has no disk audio driver here";
    speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    TestWorld::TearDown();
    AudioDevice::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove_all(dir);
  }
  void Frames(int n) { StepFrames(n, FRAME); }

  std::filesystem::path dir;
  AudioSource* speaker = nullptr;
};

TEST_F(DeviceAudioTest, PlayingUsesAChannelAndTheClockStillDecidesTheEnd) {
  EXPECT_FALSE(AudioDevice::IsSilent());
  // Long sounds and long frames: the mixer plays in real time, and this must not race it.
  speaker->SetClip(Tone(2.0f));
  speaker->loop = true;  // on the mixer a looped clip never ends by itself
  speaker->Play();
  ASSERT_EQ(PlayingChannels().size(), 1u);
  StepFrames(4, 0.25f);
  speaker->loop = false;  // the rest of this round, then silence
  StepFrames(3, 0.25f);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(PlayingChannels().size(), 1u);
  StepFrames(1, 0.25f);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_TRUE(PlayingChannels().empty()) << "the end of the sound's clock halts its channel";
}

TEST_F(DeviceAudioTest, VolumeListenerAndMuteReachTheChannel) {
  speaker->SetClip(Tone(2.0f));
  speaker->volume = 0.5f;
  speaker->Play();
  std::vector<int> playing = PlayingChannels();
  ASSERT_EQ(playing.size(), 1u);
  const int channel = playing[0];
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  AudioListener::SetVolume(0.5f);
  Frames(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  AudioListener::SetMute(true);
  Frames(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  AudioListener::SetMute(false);
  speaker->mute = true;
  Frames(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  speaker->mute = false;
  Frames(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
}

TEST_F(DeviceAudioTest, PauseStopAndOneShotsDriveTheMixer) {
  speaker->SetClip(Tone(2.0f));
  speaker->Play();
  speaker->PlayOneShot(Tone(0.25f));
  EXPECT_EQ(PlayingChannels().size(), 2u);
  speaker->Pause();
  for (int c : PlayingChannels()) EXPECT_TRUE(Mix_Paused(c));
  speaker->UnPause();
  for (int c : PlayingChannels()) EXPECT_FALSE(Mix_Paused(c));
  Frames(4);
  EXPECT_EQ(PlayingChannels().size(), 1u) << "the one-shot's channel is freed when it ends";
  speaker->pitch = 1.5f;  // heard from the same point at the new pitch
  Frames(1);
  EXPECT_EQ(PlayingChannels().size(), 1u);
  speaker->Stop();
  EXPECT_TRUE(PlayingChannels().empty());
}

TEST_F(DeviceAudioTest, MoreSoundsThanChannelsGrowTheMixer) {
  const int before = AudioDevice::channelCount();
  auto tone = Tone(1.0f);
  for (int i = 0; i < before + 5; ++i) speaker->PlayOneShot(tone);
  EXPECT_GT(AudioDevice::channelCount(), before);
  EXPECT_EQ(static_cast<int>(PlayingChannels().size()), before + 5);
  Frames(16);
  EXPECT_TRUE(PlayingChannels().empty());
  EXPECT_EQ(speaker->oneShotCount(), 0);
}

TEST_F(DeviceAudioTest, ClipFreedWhilePlayingAndDeviceClosedWhilePlayingAreSafe) {
  {
    auto tone = Tone(1.0f);
    speaker->PlayOneShot(tone);
  }  // the source keeps its clip alive while it plays
  Frames(2);
  EXPECT_EQ(PlayingChannels().size(), 1u);
  speaker->SetClip(Tone(3.0f));
  speaker->loop = true;
  speaker->Play();
  AudioDevice::Shutdown();  // every copy made for the mixer is released before it closes
  Frames(3);
  EXPECT_TRUE(speaker->isPlaying()) << "the clock goes on after the device is gone";
}

}  // namespace
}  // namespace rs::testing
