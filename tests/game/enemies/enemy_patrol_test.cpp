// Patrols: points are offsets from the post; the first walk goes to point 1 and point 0 comes
// last in each round, with a pause at each. A fight stops the patrol; after the return it goes
// on. A walker faster than the arrival tolerance still arrives.

#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

class EnemyPatrolTest : public EnemiesTest {
 protected:
  // Patrol nodes at the given local positions (no parent: local is world).
  Enemy* MakePatroller(rs::Vector3 post, const std::vector<rs::Vector3>& offsets) {
    Enemy* enemy = MakeEnemy<Enemy>("Patroller", post);
    for (size_t i = 0; i < offsets.size(); ++i)
      enemy->patrolPoints.emplace_back(
          rs::GameObject::Create("Point" + std::to_string(i))->transform());
    for (size_t i = 0; i < offsets.size(); ++i)
      enemy->patrolPoints[i]->SetLocalPosition(offsets[i]);
    enemy->patrolDelay = 0.3f;
    Step();
    enemy->Enter();
    return enemy;
  }

  // The walk targets in the order they were taken, with where the enemy stood when each new
  // one was chosen.
  struct Leg {
    rs::Vector3 target;
    rs::Vector3 standingAt;
  };
  std::vector<Leg> Watch(Enemy* enemy, int legs, float maxSeconds) {
    std::vector<Leg> seen;
    rs::Vector3 last = enemy->TargetPosition();
    rs::Vector3 standing = enemy->Position();
    for (int frame = 0; frame < static_cast<int>(maxSeconds / STEP) && seen.size() < size_t(legs);
         ++frame) {
      standing = enemy->Position();
      Step();
      if (rs::math::Distance(enemy->TargetPosition(), last) > 1e-4f) {
        last = enemy->TargetPosition();
        seen.push_back({last, standing});
      }
    }
    return seen;
  }
};

TEST_F(EnemyPatrolTest, PointOneFirstAndPointZeroLast) {
  const rs::Vector3 post{10, 0, 0};
  const std::vector<rs::Vector3> offsets{{2, 0, 0}, {0, 0, 4}, {-3, 0, 0}};
  Enemy* enemy = MakePatroller(post, offsets);
  ASSERT_TRUE(enemy->CanPatrol());
  const std::vector<Leg> legs = Watch(enemy, 4, 20);
  ASSERT_EQ(legs.size(), 4u);
  const std::vector<rs::Vector3> expected{post + offsets[1], post + offsets[2], post + offsets[0],
                                          post + offsets[1]};
  for (size_t i = 0; i < legs.size(); ++i)
    EXPECT_LT(rs::math::Distance(legs[i].target, expected[i]), 1e-4f) << "leg " << i;
  // Each new leg starts where the last one ended (the first one at the post).
  EXPECT_LT(Flat(legs[0].standingAt, post), enemy->spawnOffset);
  for (size_t i = 1; i < legs.size(); ++i)
    EXPECT_LT(Flat(legs[i].standingAt, legs[i - 1].target), enemy->spawnOffset) << "leg " << i;
}

TEST_F(EnemyPatrolTest, PausesPatrolDelayAtEachPoint) {
  Enemy* enemy = MakePatroller({0, 0, 0}, {{0, 0, 0}, {0, 0, 2}});
  // Walk to point 1 (2 m at 5 m/s), then stand.
  StepFor(0.3f + 0.5f);
  ASSERT_LT(Flat(enemy->Position(), {0, 0, 2}), enemy->spawnOffset);
  const rs::Vector3 at = enemy->Position();
  StepFor(0.2f);
  EXPECT_LT(Flat(enemy->Position(), at), 1e-4f) << "pausing";
  EXPECT_FALSE(enemy->CanMove());
  StepFor(0.3f);
  EXPECT_GT(Flat(enemy->Position(), at), 0.1f) << "off to point 0 after the pause";
}

TEST_F(EnemyPatrolTest, AFightStopsThePatrolAndTheReturnResumesIt) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 12});
  FollowerPlayer* soldier = Member(crowd, 0);
  Enemy* enemy = MakePatroller({0, 0, 0}, {{0, 0, 0}, {3, 0, 0}});
  StepFor(0.5f);
  enemy->Activate(soldier);
  EXPECT_FALSE(enemy->CanPatrol());
  StepFor(1);
  enemy->Deactivate(soldier);
  StepFor(enemy->delayBeforeReturn + 4);
  EXPECT_FALSE(enemy->IsReturning());
  EXPECT_TRUE(enemy->CanPatrol()) << "back at its walk target, the patrol goes on";
  const std::vector<Leg> legs = Watch(enemy, 1, 5);
  EXPECT_EQ(legs.size(), 1u);
}

TEST_F(EnemyPatrolTest, AFastWalkerStillArrives) {
  Enemy* enemy = MakePatroller({0, 0, 0}, {{0, 0, 0}, {0, 0, 3.3f}});
  enemy->speedCoefficient = 1;  // five times the arrival tolerance per step
  StepFor(0.3f + 0.2f);
  EXPECT_LT(Flat(enemy->Position(), {0, 0, 3.3f}), enemy->spawnOffset);
  EXPECT_FALSE(enemy->CanMove()) << "it arrived and pauses";
}

}  // namespace
}  // namespace roadsquad::testing
