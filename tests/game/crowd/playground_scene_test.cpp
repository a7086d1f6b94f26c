// The crowd playground runs headless on the game's content: a mixed crowd of a dozen fights the
// bandit posts under the pilot's stick, is wiped out at 12 s and drops back in together.

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "game/enemies/enemy.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::testing {
namespace {

class PlaygroundTest : public CrowdTest {
 protected:
  void SetUp() override {
    CrowdTest::SetUp();
    rs::Physics::LoadProjectSettings();
    rs::Application::SetScreenSize(540, 960);
    rs::EventSystem::SetPointerSource(nullptr);
  }
  void TearDown() override {
    rs::EventSystem::ResetInputHooks();
    CrowdTest::TearDown();
  }
  // Frames of 1/30 s until the scene clock reads `seconds`.
  void RunUntil(double seconds) {
    while (rs::Time::time() < seconds) StepFrame(1.0f / 30.0f);
  }
};

TEST_F(PlaygroundTest, TheCrowdFightsThePostsIsWipedOutAndDropsBackInTogether) {
  ASSERT_TRUE(rs::SceneManager::SceneExists("playground"));
  ASSERT_NE(rs::SceneManager::LoadSceneNow("playground"), nullptr);
  StepFrame(1.0f / 30.0f);
  PlayerController* crowd = PlayerController::InstanceIfExists();
  ASSERT_NE(crowd, nullptr);
  ASSERT_EQ(crowd->AllCharacters().size(), 12u);
  std::set<CharacterType> kinds;
  for (FollowerPlayer* unit : crowd->AllCharacters()) kinds.insert(unit->GetCharacterType());
  EXPECT_EQ(kinds, (std::set<CharacterType>{CharacterType::Soldier, CharacterType::Sniper,
                                            CharacterType::Shotgun, CharacterType::RocketBomber}));
  const std::vector<Enemy*> posts = rs::FindObjectsOfType<Enemy>();
  ASSERT_EQ(posts.size(), 4u);

  // The pilot's stick takes the crowd up the road into the posts' reach.
  RunUntil(6.0);
  EXPECT_GT(crowd->MainPointToFollow()->Position().z, 10.0f);
  bool anyHurt = false;
  for (Enemy* post : posts)
    anyHurt = anyHurt || !post->IsAlive() || post->CurrentHealth() < post->HealthPoints();
  EXPECT_TRUE(anyHurt);

  int allDied = 0;
  crowd->OnAllDied.AddListener([&] { ++allDied; });
  RunUntil(12.5);
  EXPECT_EQ(allDied, 1);
  EXPECT_EQ(crowd->AliveCharacters(), 0);
  EXPECT_FALSE(crowd->MainPointToFollow()->CanMove());

  // Two seconds later everyone is back at the start, dropping in together.
  RunUntil(14.5);
  EXPECT_EQ(crowd->AliveCharacters(), 12);
  EXPECT_TRUE(crowd->MainPointToFollow()->CanMove());
  for (FollowerPlayer* unit : crowd->AllCharacters())
    EXPECT_LT(rs::math::Distance(unit->Position(), unit->FollowOffset()), 1.0f);
}

}  // namespace
}  // namespace roadsquad::testing
