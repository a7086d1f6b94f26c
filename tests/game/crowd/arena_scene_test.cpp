// The arena stress scene on the game's content: the sides it was asked for, a square crowd of
// every infantry kind, bandits awake from the start, and a fight in which both sides shoot and
// nobody falls.

#include <gtest/gtest.h>

#include <set>

#include "game/debug/arena_scene.h"
#include "game/enemies/enemy.h"
#include "game/units/weapons/bullet.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::testing {
namespace {

class ArenaTest : public CrowdTest {
 protected:
  void SetUp() override {
    CrowdTest::SetUp();
    rs::Physics::LoadProjectSettings();
  }
  void TearDown() override {
    SetArenaSize({});
    CrowdTest::TearDown();
  }
};

TEST_F(ArenaTest, BothSidesFightAndNobodyFalls) {
  SetArenaSize({18, 23});
  ASSERT_TRUE(rs::SceneManager::SceneExists("arena"));
  ASSERT_NE(rs::SceneManager::LoadSceneNow("arena"), nullptr);
  StepFrame(0.02f);
  PlayerController* crowd = PlayerController::InstanceIfExists();
  ASSERT_NE(crowd, nullptr);
  ASSERT_EQ(crowd->AllCharacters().size(), 18u);
  std::set<CharacterType> kinds;
  for (FollowerPlayer* unit : crowd->AllCharacters()) kinds.insert(unit->GetCharacterType());
  EXPECT_EQ(kinds.size(), 4u) << "every infantry kind";
  const std::vector<Enemy*> enemies = rs::FindObjectsOfType<Enemy>();
  ASSERT_EQ(enemies.size(), 23u);
  for (Enemy* enemy : enemies) EXPECT_TRUE(enemy->IsEnemyEnabled());

  bool friendlyShots = false;
  bool enemyShots = false;
  for (int i = 0; i < 250; ++i) {
    StepFrame(0.02f);
    for (Bullet* bullet : rs::FindObjectsOfType<Bullet>()) {
      const bool enemyLayer = bullet->gameObject()->layer() == rs::LayerMask::NameToLayer("EnemyBullet");
      (enemyLayer ? enemyShots : friendlyShots) = true;
    }
  }
  EXPECT_TRUE(friendlyShots);
  EXPECT_TRUE(enemyShots);
  EXPECT_EQ(crowd->AliveCharacters(), 18);
  int hurt = 0;
  for (Enemy* enemy : enemies) {
    EXPECT_TRUE(enemy->IsAlive());
    if (enemy->CurrentHealth() < enemy->HealthPoints()) ++hurt;
  }
  EXPECT_GT(hurt, 0);
}

}  // namespace
}  // namespace roadsquad::testing
