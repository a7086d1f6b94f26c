/*
 * Checks that audio sources work with the resource and template system: a clip named by path in
 * JSON is found and played, and a clip set from code survives copying. The fixture writes a small
 * content tree to a temporary directory, points Resources at it and registers the audio module,
 * then puts the old root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_module.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

class AudioContentTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AudioDevice::Initialize(AudioOutput::Silent);
    // The root is shared by everything that uses Resources, so the old value is kept for TearDown
    // to restore.
    previousRoot = Resources::root();
    content = std::filesystem::temp_directory_path() /
              ("rs_audio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(content / "resources" / "Sfx");
    std::filesystem::create_directories(content / "resources" / "Props");
    // The unnamed stream is destroyed at the end of the statement, which flushes the file before
    // anything loads it. 4000 frames at 16000 Hz last 0.25 s.
    std::ofstream(content / "resources" / "Sfx" / "Coin.wav", std::ios::binary)
        << Wav(1, 16, 1, 16000, 4000);
    std::ofstream(content / "resources" / "Props" / "Chest.json") << R"({
      "root": {"name": "Chest", "components": [{"type": "AudioSource", "clip": "Sfx/Coin", "volume": 0.5}]}
    })";
    Resources::SetRoot(content);
    RegisterAudioModule();
  }
  void TearDown() override {
    // The root is restored before its directory is deleted, and the world is torn down before the
    // device, the reverse of SetUp.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(content);
    TestWorld::TearDown();
    AudioDevice::Shutdown();
  }
  std::filesystem::path content, previousRoot;
};

TEST_F(AudioContentTest, SourceFromATemplatePlaysItsClipOnAwake) {
  auto chest = Resources::Load<Template>("Props/Chest");
  ASSERT_TRUE(chest);
  // Nothing calls Play: instantiating the template is enough to start the sound. Four frames of
  // 1/16 s then cover the clip's 0.25 s.
  GameObject* copy = Instantiate(*chest);
  auto* source = copy->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  ASSERT_TRUE(source->clip());
  EXPECT_FLOAT_EQ(source->clip()->length(), 0.25f);
  EXPECT_TRUE(source->isPlaying());
  StepFrames(4, 1.0f / 16.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioContentTest, CopiesKeepAClipSetInCode) {
  GameObject* speaker = GameObject::Create("Speaker");
  auto* source = speaker->AddComponent<AudioSource>();
  auto beep = AudioSynth::Render("Beep", AudioSynth::Click());
  source->SetClip(beep);
  GameObject* copy = Instantiate(*speaker);
  // The same clip object is expected, not an equal one. This clip has no resource behind it, so a
  // copy that only carried a path could not find it again.
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip(), beep);
}

}  // namespace
}  // namespace rs::testing
