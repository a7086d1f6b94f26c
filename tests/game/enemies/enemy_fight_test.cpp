// The fight: the detection trigger switches it on and off; in it the enemy chases the nearest
// living crowd member (anywhere, not only the ones it sees) up to minDistanceToStop, and with
// nobody of the crowd left alive it leaves the fight without moving. After the fight the
// return timer runs, then it walks back to its post.

#include "engine/anim/animator.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// The fight is entered either through the real detection trigger or by calling Activate and
// Deactivate by hand. While it lasts the tests follow the chosen target, the direction of the
// chase, the stopping distance and the rate of fire. Once it ends they follow the return timer and
// the walk back to the post.
class EnemyFightTest : public EnemiesTest {
 protected:
  static bool AnimatorInFight(const Enemy& enemy) {
    return enemy.characterDataBehaviour->Animator()->GetBool("IsInFight");
  }
};

TEST_F(EnemyFightTest, TheDetectionTriggerStartsAndEndsTheFight) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 6});
  FollowerPlayer* soldier = Member(crowd, 0);
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {0, 0, 0}, 8);
  enemy->minDistanceToStop = 10;  // it stands and fights
  Step(3);
  EXPECT_TRUE(enemy->IsInFight());
  EXPECT_TRUE(AnimatorInFight(*enemy));
  ASSERT_EQ(enemy->CharactersToAtack().size(), 1u);
  EXPECT_EQ(enemy->CharactersToAtack()[0].Get(), soldier);
  EXPECT_FALSE(enemy->IsTimerStarted());

  // The wall stands halfway to the soldier, who stays inside the radius of 8, so the fight ends
  // through lost sight and not through distance.
  rs::GameObject* wall = MakeWall({0, 1, 3}, {4, 3, 0.2f});
  Step(3);
  EXPECT_FALSE(enemy->IsInFight()) << "out of sight";
  EXPECT_FALSE(AnimatorInFight(*enemy));
  EXPECT_TRUE(enemy->IsTimerStarted()) << "the return timer runs";

  rs::Destroy(wall);
  Step(3);
  EXPECT_TRUE(enemy->IsInFight());
  EXPECT_FALSE(enemy->IsTimerStarted()) << "a new fight stops the timer";
}

TEST_F(EnemyFightTest, ChasesTheNearestLivingCrowdMemberAndStopsShortOfIt) {
  // The nearer soldier at ~11.7 m, the other at ~15.2 m; the trigger sees both.
  PlayerController* crowd = MakeCrowd({{-6, 0, 10}, {6, 0, 14}});
  // Members keep the order of the offsets given to MakeCrowd, so index 0 is the soldier at about
  // 11.7 m.
  FollowerPlayer* nearer = Member(crowd, 0);
  FollowerPlayer* farther = Member(crowd, 1);
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {0, 0, 0}, 30);
  Step(2);
  ASSERT_TRUE(enemy->IsInFight());
  EXPECT_EQ(enemy->Player(), nearer);

  rs::Vector3 from = enemy->Position();
  StepFor(0.5f);
  rs::Vector3 heading = rs::math::Normalized(enemy->Position() - from);
  rs::Vector3 wanted = rs::math::Normalized(nearer->Position() - from);
  // A dot product above 0.99 between unit vectors keeps the heading within about 8 degrees of the
  // soldier, which tells the two soldiers' directions apart.
  EXPECT_GT(glm::dot(heading, wanted), 0.99f);

  nearer->KillInstant();
  // The target is chosen anew during a step, so one has to run before Player names the other
  // soldier.
  Step();
  EXPECT_EQ(enemy->Player(), farther) << "the dead one is no target";
  from = enemy->Position();
  StepFor(0.5f);
  heading = rs::math::Normalized(enemy->Position() - from);
  wanted = rs::math::Normalized(farther->Position() - from);
  EXPECT_GT(glm::dot(heading, wanted), 0.99f);

  StepFor(4);
  const float left = Flat(enemy->Position(), farther->Position());
  EXPECT_LE(left, enemy->minDistanceToStop + 1e-3f);
  // It keeps walking while it is farther than minDistanceToStop, so its last stride can carry it
  // inside by up to speedCoefficient, but no further.
  EXPECT_GT(left, enemy->minDistanceToStop - enemy->speedCoefficient - 1e-3f)
      << "it stops at minDistanceToStop, not on top of the soldier";
}

TEST_F(EnemyFightTest, WithNobodyAliveItLeavesTheFightWithoutMoving) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 12});
  FollowerPlayer* soldier = Member(crowd, 0);
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {0, 0, 0}, 15);
  // The fight is switched on by hand, so it is already running when the only soldier dies.
  enemy->Activate(soldier);
  soldier->KillInstant();
  const rs::Vector3 at = enemy->Position();
  Step();
  EXPECT_FALSE(enemy->IsInFight());
  EXPECT_EQ(enemy->Player(), nullptr);
  // With no target the position falls back to zero and does not keep the dead soldier's last
  // place.
  EXPECT_EQ(enemy->PlayerPosition(), rs::math::kZero);
  EXPECT_LT(Flat(enemy->Position(), at), 1e-5f);
}

TEST_F(EnemyFightTest, FiresAtTheNearestMemberAtItsRate) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 5});
  ProbeEnemy* enemy = MakeAwakeEnemy<ProbeEnemy>("Enemy", {0, 0, 0}, 8);
  // The soldier at 5 m is already within 10, so the enemy stands still and the distance does not
  // change during the count.
  enemy->minDistanceToStop = 10;
  enemy->fireRate = 2;
  // Without damage the soldier outlives the three seconds, and the shooting is not cut short by a
  // lost target.
  enemy->bulletDamage = 0;
  enemy->Initialize();  // takes the new rate and damage
  Step(2);
  ASSERT_TRUE(enemy->IsInFight());
  const int before = enemy->shots;
  StepFor(3);
  // Two shots a second for 3 seconds make 6; the margin of one covers where the window falls
  // between shots.
  EXPECT_NEAR(enemy->shots - before, 6, 1);
  EXPECT_TRUE(Member(crowd, 0)->IsAlive());
}

TEST_F(EnemyFightTest, AfterTheReturnDelayItWalksBackToItsPost) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 10});
  FollowerPlayer* soldier = Member(crowd, 0);
  // No detection radius is given here; the fight begins and ends with the calls to Activate and
  // Deactivate.
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {1, 0, 0});
  enemy->Activate(soldier);
  StepFor(2);
  const rs::Vector3 chased = enemy->Position();
  // It must be well away from its post at {1, 0, 0}, or the walk back would prove nothing.
  ASSERT_GT(chased.z, 5.0f);

  enemy->Deactivate(soldier);
  EXPECT_TRUE(enemy->IsTimerStarted());
  // The first wait ends 0.1 s before the delay runs out and the next one 0.1 s after it, which
  // pins the start of the return between them.
  StepFor(enemy->delayBeforeReturn - 0.1f);
  EXPECT_FALSE(enemy->IsReturning());
  EXPECT_LT(Flat(enemy->Position(), chased), 1e-4f) << "it waits where the fight ended";
  StepFor(0.2f);
  EXPECT_TRUE(enemy->IsReturning());
  StepFor(3);
  EXPECT_FALSE(enemy->IsReturning());
  // The walk ends within spawnOffset of the post, so the exact spot is not expected.
  EXPECT_LT(Flat(enemy->Position(), {1, 0, 0}), enemy->spawnOffset);
  EXPECT_FALSE(enemy->IsTimerStarted());
}

}  // namespace
}  // namespace roadsquad::testing
