// Enemies sleep outside the camera's view box: hidden, frozen (no healing, walking, shooting or
// respawn count), and wake when the box reaches them — through the real CameraBounds trigger.

#include "game/level_objects/triggers/camera_bounds.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// The tests check sleeping and waking by calling Enter and Exit directly, or by moving a real
// trigger box over the enemy. MakeEnemy leaves the enemy asleep and MakeAwakeEnemy hands it over
// awake. Sleep shows in three places that change together: the enabled flag, the model and the
// object of the detection trigger.
class EnemyCameraBoundsTest : public EnemiesTest {
 protected:
  static bool Shown(const Enemy& enemy) { return enemy.model->activeSelf(); }
  static bool TriggerShown(const Enemy& enemy) {
    return enemy.enemyActivator->gameObject()->activeSelf();
  }
  // The view box: a static trigger on the bounds layer, which meets unit bodies only.
  static rs::GameObject* MakeViewBox(rs::Vector3 position) {
    // The box is 10 m wide and deep, so it reaches 5 m to each side of its position.
    rs::GameObject* box = Make("ViewBox", position, LAYER_BOUNDS, nullptr);
    auto* shape = box->AddComponent<rs::BoxCollider>();
    shape->SetSize({10, 6, 10});
    shape->SetIsTrigger(true);
    box->AddComponent<CameraBounds>();
    return box;
  }
};

TEST_F(EnemyCameraBoundsTest, StartsAsleepAndFrozenAndWakesOnEnter) {
  // At 6 m the soldier is well inside the detection radius of 8, so sleep is what keeps the enemy
  // out of the fight in the first half.
  MakeCrowd({{0, 0, 0}}, {0, 0, 6});
  ProbeEnemy* enemy = MakeEnemy<ProbeEnemy>("Enemy", {0, 0, 0}, 8);
  enemy->fireRate = 10;
  // With a stopping distance of 2 it has about 4 m to run, enough to pass the 1 m mark checked at
  // the end.
  enemy->minDistanceToStop = 2;
  StepFor(1);
  EXPECT_FALSE(enemy->IsEnemyEnabled());
  EXPECT_FALSE(Shown(*enemy));
  EXPECT_FALSE(TriggerShown(*enemy));
  EXPECT_FALSE(enemy->IsInFight()) << "its hidden trigger saw nobody";
  EXPECT_EQ(enemy->shots, 0);
  EXPECT_LT(Flat(enemy->Position(), {0, 0, 0}), 1e-4f) << "asleep, it does not chase";

  enemy->Enter();
  StepFor(1);
  EXPECT_TRUE(Shown(*enemy));
  EXPECT_TRUE(enemy->IsInFight());
  EXPECT_GT(enemy->shots, 0);
  EXPECT_GT(enemy->Position().z, 1.0f) << "awake, it chases the soldier";
}

TEST_F(EnemyCameraBoundsTest, LeavingTheBoxFreezesHealingWalkingAndShooting) {
  MakeCrowd({{0, 0, 0}}, {0, 0, 6});
  ProbeEnemy* enemy = MakeAwakeEnemy<ProbeEnemy>("Enemy", {0, 0, 0}, 8);
  enemy->fireRate = 10;
  enemy->minDistanceToStop = 2;
  StepFor(0.5f);
  ASSERT_TRUE(enemy->IsInFight());
  // The wound gives healing something to restore; at full health the later check would prove
  // nothing.
  enemy->Hit(30, false);
  const float health = enemy->CurrentHealth();

  enemy->Exit();
  // The shots and the position are read right after Exit, so whatever is added during the five
  // seconds was done asleep.
  const int shots = enemy->shots;
  const rs::Vector3 at = enemy->Position();
  StepFor(5);  // far past the heal delay and healing time
  EXPECT_FALSE(Shown(*enemy));
  EXPECT_FALSE(TriggerShown(*enemy));
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), health) << "no healing while asleep";
  EXPECT_EQ(enemy->shots, shots) << "no shots while asleep";
  EXPECT_LT(Flat(enemy->Position(), at), 1e-4f) << "no walking while asleep";
  EXPECT_FALSE(enemy->IsInFight());
  // The targets are dropped on falling asleep, so the enemy does not keep a soldier who may be
  // gone when it wakes.
  EXPECT_TRUE(enemy->CharactersToAtack().empty());
}

TEST_F(EnemyCameraBoundsTest, RespawnTimeCountsOnlyWhileAwake) {
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {2, 0, 3});
  enemy->KillInstant();
  // It falls asleep right after dying, before any step could add to the respawn count.
  enemy->Exit();
  StepFor(enemy->healthSettings.respawnTime * 3);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_FLOAT_EQ(enemy->CurrentRespawnTime(), 0.0f);

  enemy->Enter();
  // The two waits after waking end 0.2 s before and 0.2 s after the respawn time, so time counted
  // during sleep would bring it back too early.
  StepFor(enemy->healthSettings.respawnTime - 0.2f);
  EXPECT_FALSE(enemy->IsAlive()) << "the count starts when it wakes";
  StepFor(0.4f);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_LT(Flat(enemy->Position(), {2, 0, 3}), 1e-3f) << "back at its post";
}

TEST_F(EnemyCameraBoundsTest, RespawnOnlyIfVisibleWaitsForTheBox) {
  Enemy* enemy = MakeEnemy<Enemy>("Enemy", {0, 0, 0});
  enemy->respawnOnlyIfVisible = true;
  Step();
  enemy->KillInstant();
  // The refused call is not lost: it leaves CanRespawnPending set, which Enter then acts upon.
  enemy->Respawn();  // the timer's call while asleep
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_TRUE(enemy->CanRespawnPending());
  // No step runs between this call and the check, so Enter itself must carry out the owed respawn.
  enemy->Enter();
  EXPECT_TRUE(enemy->IsAlive()) << "the owed respawn runs when the box arrives";
  EXPECT_FALSE(enemy->CanShoot()) << "dropping in by parachute";
  StepFor(enemy->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(enemy->CanShoot());
}

TEST_F(EnemyCameraBoundsTest, TheViewBoxTriggerWakesAndSleepsIt) {
  // The box first covers z -5 to 5, then 23 to 33, then 55 to 65, so the enemy at z 30 is inside
  // only at the second position.
  Enemy* enemy = MakeEnemy<Enemy>("Enemy", {0, 0, 30});
  rs::GameObject* box = MakeViewBox({0, 0, 0});
  Step(3);
  EXPECT_FALSE(enemy->IsEnemyEnabled());
  box->transform()->SetPosition({0, 0, 28});
  Step(2);
  EXPECT_TRUE(enemy->IsEnemyEnabled());
  EXPECT_TRUE(Shown(*enemy));
  box->transform()->SetPosition({0, 0, 60});
  Step(2);
  EXPECT_FALSE(enemy->IsEnemyEnabled());
  EXPECT_FALSE(Shown(*enemy));
}

TEST_F(EnemyCameraBoundsTest, ABoxThereBeforeTheFirstFrameIsNotForgotten) {
  Enemy* enemy = MakeEnemy<Enemy>("Enemy", {0, 0, 0});
  enemy->Enter();  // reported before the enemy's first frame
  Step();
  EXPECT_TRUE(enemy->IsEnemyEnabled());
  EXPECT_TRUE(Shown(*enemy));
}

TEST_F(EnemyCameraBoundsTest, SleepsOnlyWhenTheLastOfItsCollidersLeft) {
  // Entries are counted. The count goes from 1 to 2, back to 1 while still awake, then to 0 and
  // asleep. The extra Exit must hold it at 0: at -1 the next Enter would reach just 0 and fail to
  // wake the enemy.
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {0, 0, 0});
  enemy->Enter();  // a second collider of the same enemy
  enemy->Exit();
  EXPECT_TRUE(enemy->IsEnemyEnabled());
  enemy->Exit();
  EXPECT_FALSE(enemy->IsEnemyEnabled());
  enemy->Exit();  // an unmatched exit does not make the next entry count double
  enemy->Enter();
  EXPECT_TRUE(enemy->IsEnemyEnabled());
  enemy->Exit();
  EXPECT_FALSE(enemy->IsEnemyEnabled());
}

}  // namespace
}  // namespace roadsquad::testing
