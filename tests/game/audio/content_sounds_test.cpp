// Sounds wired in the content: a building's door opening plays its sound through its animator
// state (the validator checks that every clip a template names exists).

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/platform/engine_modules.h"
#include "game/common/audio/animator_state_sound.h"
#include "game/common/audio/audio_player.h"
#include "game/game_module.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

// Spawns a building from the game's content folder and checks that its sound is silent until the
// animator's trigger is set. The fixture swaps in that content root, starts audio with silent
// output and registers both module sets before the test body loads a template. Teardown ends the
// world first, then audio, then puts the root back.
class ContentSoundsTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    // Must be read before SetRoot overwrites it, or TearDown would have no earlier root to restore
    // for later tests.
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::AudioDevice::Initialize(rs::AudioOutput::Silent);
    rs::RegisterEngineModules();
    RegisterGameModule();
  }
  void TearDown() override {
    TestWorld::TearDown();
    rs::AudioDevice::Shutdown();
    rs::Resources::SetRoot(previousRoot);
    saves.reset();
  }
  std::unique_ptr<test::SaveFolder> saves;
  std::filesystem::path previousRoot;
};

TEST_F(ContentSoundsTest, ABuildingsDoorSoundsAsItOpens) {
  auto building = rs::Resources::Load<rs::Template>("LevelObjects/Buildings/SteelBuilding");
  ASSERT_NE(building, nullptr);
  rs::GameObject* object = rs::Instantiate(*building);
  ASSERT_NE(object, nullptr);
  auto* sound = object->GetComponent<AnimatorStateSound>();
  auto* animator = object->GetComponentInChildren<rs::Animator>(true);
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(animator, nullptr);
  // Runs frames without a trigger, so a sound that starts on spawn fails the quiet check below.
  StepFrames(3);
  AudioPlayer* player = AudioPlayer::Instance();
  // The id comes from the address of this component's audioUnit, so both checks ask about this
  // building's sound alone.
  EXPECT_FALSE(player->IsPlaying(rs::TweenId(&sound->audioUnit))) << "quiet while closed";
  animator->SetTrigger("Open");
  StepFrames(3);
  EXPECT_TRUE(player->IsPlaying(rs::TweenId(&sound->audioUnit)));
}

}  // namespace
}  // namespace roadsquad
