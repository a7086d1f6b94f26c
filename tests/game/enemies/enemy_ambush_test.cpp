// Ambushes: the enemy waits under the ground, untouchable, until the leader point (nothing
// else) enters its ambush trigger; then it drops in by parachute at its post. Dead, it comes
// back only at the next entry of the leader, however long ago its respawn time ran out.

#include "game/level_objects/triggers/collision_checker.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// The fixture sets a one-soldier crowd at z 2, a trigger box around z 10 and an ambusher whose
// post at z 14 lies beyond the box. The tests move the leader point through LeaderTo and read
// whether the ambush is still owed from CanRespawnPending, and whether the enemy is hidden or
// dropping in from the height of its model.
class EnemyAmbushTest : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    crowd = MakeCrowd({{0, 0, -1}}, {0, 0, 2});
    rs::GameObject* zone = Make("AmbushZone", {0, 0, 10}, 0, nullptr);
    auto* shape = zone->AddComponent<rs::BoxCollider>();
    shape->SetSize({4, 4, 4});
    shape->SetIsTrigger(true);
    checker = zone->AddComponent<CollisionChecker>();
    zone->SetActive(false);  // the enemy switches its trigger on
    enemy = MakeEnemy<Enemy>("Ambusher", {0, 0, 14}, 8);
    // Both ambush fields are set before the first Step, so the enemy's first frame already finds
    // them.
    enemy->isAmbush = true;
    enemy->ambushChecker = checker;
    Step();
    // There is no view box in this scene, so the test wakes the enemy by hand.
    enemy->Enter();
  }
  // PlaceAt puts the point straight at the position, and the two steps let the trigger report the
  // entry or exit before the test looks. The box spans z 8 to 12, so 10 is inside it, while the
  // starting z 2 and -20 are outside.
  void LeaderTo(rs::Vector3 position) {
    crowd->MainPointToFollow()->PlaceAt(position);
    Step(2);
  }

  PlayerController* crowd = nullptr;
  CollisionChecker* checker = nullptr;
  Enemy* enemy = nullptr;
};

TEST_F(EnemyAmbushTest, HidesUntouchableUnderTheGroundUntilTheLeaderComes) {
  EXPECT_TRUE(checker->gameObject()->activeSelf());
  EXPECT_NEAR(enemy->model->transform()->position().y, -2.0f, 1e-4f);
  EXPECT_FALSE(enemy->CanShoot());
  // The hit must leave health exactly full, not merely leave the enemy alive.
  enemy->Hit(1000, false);
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), enemy->HealthPoints());
  StepFor(2);
  EXPECT_FALSE(enemy->IsInFight());
  EXPECT_LT(Flat(enemy->Position(), {0, 0, 14}), 1e-4f);
}

TEST_F(EnemyAmbushTest, ASoldierWalkingInDoesNotSpringIt) {
  rs::GameObject* walker = Make("Walker", {0, 0, 30}, LAYER_UNITS, nullptr);
  walker->AddComponent<rs::Rigidbody>()->SetUseGravity(false);
  walker->AddComponent<rs::SphereCollider>()->SetRadius(0.4f);
  Step();
  // The body starts at z 30 and is moved after a step, so this is a real entry into the box by
  // something that is not the leader.
  walker->GetComponent<rs::Rigidbody>()->SetPosition({0, 0.5f, 10});
  Step(3);
  // The flag is the spawn the ambush still owes: the leader's entry uses it up, and a soldier's
  // must not.
  EXPECT_TRUE(enemy->CanRespawnPending());
  EXPECT_NEAR(enemy->model->transform()->position().y, -2.0f, 1e-4f);
}

TEST_F(EnemyAmbushTest, TheLeaderSpringsItAndItDropsInAtItsPost) {
  LeaderTo({0, 0, 10});
  EXPECT_FALSE(enemy->CanRespawnPending());
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_FALSE(enemy->CanShoot()) << "untouchable while it drops in";
  EXPECT_GT(enemy->model->transform()->localPosition().y, 1.0f) << "under a parachute";
  // The body already stands at its post on the ground plane, and the drop shows only in the local
  // height of the model.
  EXPECT_LT(Flat(enemy->Position(), {0, 0, 14}), 1e-4f);
  StepFor(enemy->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(enemy->CanShoot());
  EXPECT_NEAR(enemy->model->transform()->localPosition().y, 0.0f, 1e-3f);
  Step(3);
  EXPECT_TRUE(enemy->IsInFight()) << "landed next to the crowd, it fights";
}

TEST_F(EnemyAmbushTest, ADeadAmbusherReturnsOnlyAtTheLeadersNextEntry) {
  LeaderTo({0, 0, 10});
  StepFor(enemy->respawnFlyDuration + 0.1f);
  enemy->KillInstant();
  // Three respawn times pass with the leader inside, so a plain timer would have brought it back
  // by now.
  StepFor(enemy->healthSettings.respawnTime * 3);
  EXPECT_FALSE(enemy->IsAlive()) << "the leader is still inside: no new entry";
  EXPECT_TRUE(enemy->CanRespawnPending());

  // Leaving alone must not revive it, but it makes the following move to z 10 count as a new
  // entry.
  LeaderTo({0, 0, -20});
  EXPECT_FALSE(enemy->IsAlive());
  LeaderTo({0, 0, 10});
  EXPECT_TRUE(enemy->IsAlive());
  EXPECT_FALSE(enemy->CanRespawnPending());
}

}  // namespace
}  // namespace roadsquad::testing
