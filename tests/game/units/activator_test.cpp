// Detection triggers: target choice (nearest that can be fought and is in clear sight), walls,
// double listings, destroyed units, and the enemy's fight switching.

#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

// Places a soldier at the origin with enemies and walls around it, then reads the target its
// detection trigger has chosen. Two things are kept apart throughout: the list of units inside the
// trigger, and the choice of one that can be fought and seen. A dead, landing or hidden enemy may
// stay listed without being chosen, so it can become the target again without entering anew. The
// last tests turn to the enemy's own trigger, which switches its fight on and off. Moves take
// effect after a few steps, whereas kills and disabling are checked at once.
class ActivatorTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    leader = rs::GameObject::Create("Leader");
    soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0}, 15.0f);
  }
  Enemy* MakeEnemy(const std::string& name, rs::Vector3 position, float detectRadius = 0) {
    Enemy* enemy = MakeUnit<Enemy>(name, position, detectRadius);
    // Health far beyond what ordinary hits take away, so that enemies die when a test kills them
    // and not from the soldier's fire. Set before Initialize, as is the fire rate.
    enemy->healthSettings.healthPoints = 1e6f;
    enemy->fireRate = 0;
    enemy->Initialize();
    return enemy;
  }
  PlayerActivator* Activator() const { return soldier->playerActivator.Get(); }

  rs::GameObject* leader = nullptr;
  ProbeFollower* soldier = nullptr;
};

TEST_F(ActivatorTest, ChoosesTheNearestEnemy) {
  Enemy* far = MakeEnemy("Far", {0, 0, 9});
  Enemy* nearer = MakeEnemy("Near", {-6, 0, 0});
  Step(2);
  EXPECT_EQ(Activator()->ActiveEnemies().size(), 2u);
  EXPECT_EQ(soldier->GetEnemy(), nearer);
  EXPECT_TRUE(soldier->IsInFight());
  // At 12 it is still inside the soldier's radius of 15, so it neither leaves nor enters. The
  // distance alone changes, from 6 to 12, and the enemy at 9 becomes the nearest.
  nearer->SetPosition({-12, 0, 0});
  Step(2);
  EXPECT_EQ(soldier->GetEnemy(), far) << "re-chosen every frame";
}

TEST_F(ActivatorTest, EnemyBehindAWallIsNeverChosen) {
  Enemy* hidden = MakeEnemy("Hidden", {0, 0, 4});
  Enemy* visible = MakeEnemy("Visible", {-8, 0, 0});
  // Crosses the line to the enemy at z = 4 halfway along, and leaves the line to the one at x = -8
  // open.
  rs::GameObject* wall = MakeWall({0, 1, 2}, {4, 3, 0.2f});
  Step(3);
  EXPECT_EQ(soldier->GetEnemy(), visible) << "the nearest one is behind the wall";

  // The hidden enemy never left the trigger, so once the view is clear it wins at distance 4
  // against 8.
  rs::Destroy(wall);
  Step(2);
  EXPECT_EQ(soldier->GetEnemy(), hidden);
}

TEST_F(ActivatorTest, OnlyHiddenEnemiesMeansNoTargetAndNoFireCount) {
  MakeEnemy("Hidden", {0, 0, 4});
  MakeWall({0, 1, 2}, {4, 3, 0.2f});
  // Twenty steps would let a running fire count show; it has to be still exactly zero.
  Step(20);
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
  EXPECT_FALSE(soldier->IsInFight());
  EXPECT_EQ(soldier->CurrentFireDelay(), 0) << "told 'no target' every frame";
}

TEST_F(ActivatorTest, DeadOrLandingEnemyStaysListedButIsSkipped) {
  Enemy* nearer = MakeEnemy("Near", {0, 0, 3});
  Enemy* far = MakeEnemy("Far", {0, 0, 10});
  Step(2);
  ASSERT_EQ(soldier->GetEnemy(), nearer);
  // Set before the kill, so that this death already uses the short time.
  nearer->healthSettings.respawnTime = 0.5f;
  nearer->KillInstant();
  Step(2);
  EXPECT_EQ(soldier->GetEnemy(), far);
  // Death does not take the unit off the list, which is why the choice has to test each entry.
  EXPECT_EQ(Activator()->ActiveEnemies().size(), 2u);

  StepFor(0.6f);  // respawned, descending: still unusable
  ASSERT_TRUE(nearer->IsAlive());
  EXPECT_EQ(soldier->GetEnemy(), far);
  // Being alive is not enough: the enemy at 3 is taken again once its descent has ended, with 0.1
  // s to spare.
  StepFor(nearer->respawnFlyDuration + 0.1f);
  EXPECT_EQ(soldier->GetEnemy(), nearer) << "landed";
}

TEST_F(ActivatorTest, ZoneEnteringTwiceIsListedTwiceAndNeedsTwoExits) {
  // Starts at 30, outside the soldier's radius, so that both zones enter through the same later
  // move.
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 30});
  // A second zone on the same enemy (a tank's hull and turret zones, say).
  rs::GameObject* second = Make("Zone2", {0, 0.5f, 0.6f}, LAYER_ZONES, enemy->transform());
  auto* secondShape = second->AddComponent<rs::SphereCollider>();
  secondShape->SetRadius(0.4f);
  secondShape->SetIsTrigger(true);
  second->AddComponent<UnitZone>()->Connect(enemy, UnitType::Enemy);
  Step(2);
  ASSERT_TRUE(Activator()->ActiveEnemies().empty());

  enemy->SetPosition({0, 0, 5});
  Step(2);
  ASSERT_EQ(Activator()->ActiveEnemies().size(), 2u) << "one entry per zone";
  EXPECT_EQ(soldier->GetEnemy(), enemy);

  // A disabled collider counts as leaving, although the enemy itself has not moved: two entries
  // become one.
  secondShape->SetEnabled(false);  // one zone leaves
  Step();
  EXPECT_EQ(Activator()->ActiveEnemies().size(), 1u);
  EXPECT_EQ(soldier->GetEnemy(), enemy) << "still listed once";

  // The remaining zone's exit must remove the last entry. The disabled zone has already left and
  // has none to remove.
  enemy->SetPosition({0, 0, 30});
  Step(2);
  EXPECT_TRUE(Activator()->ActiveEnemies().empty());
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
  EXPECT_FALSE(soldier->IsInFight());
}

TEST_F(ActivatorTest, DestroyedEnemyIsDroppedAndTheTargetCleared) {
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 5});
  Step(2);
  ASSERT_EQ(soldier->GetEnemy(), enemy);
  rs::Destroy(enemy->gameObject());
  // The enemy never moved out of the trigger, so its entry has to go because the object no longer
  // exists.
  Step(2);
  EXPECT_TRUE(Activator()->ActiveEnemies().empty());
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
  EXPECT_FALSE(soldier->IsInFight());
}

TEST_F(ActivatorTest, DeadSoldierChoosesNothingUntilItLands) {
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 5});
  Step(2);
  ASSERT_EQ(soldier->GetEnemy(), enemy);
  soldier->KillInstant();
  // No step lies between the kill and these checks: the target is cleared within the kill itself,
  // not at the next update.
  EXPECT_FALSE(Activator()->IsAlive());
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
  Step(10);
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
  // Covers the wait and the descent in full; the ten steps already taken are extra margin. The
  // enemy stood in the trigger all along and is found without a new entry.
  StepFor(soldier->healthSettings.respawnTime + soldier->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(Activator()->IsAlive());
  EXPECT_EQ(soldier->GetEnemy(), enemy);
}

TEST_F(ActivatorTest, DisablingTheTriggerForgetsEverything) {
  MakeEnemy("Enemy", {0, 0, 5});
  Step(2);
  ASSERT_NE(soldier->GetEnemy(), nullptr);
  Activator()->SetEnabled(false);
  // Checked without a step, so disabling has to empty the list and clear the target immediately.
  EXPECT_TRUE(Activator()->ActiveEnemies().empty());
  EXPECT_EQ(soldier->GetEnemy(), nullptr);
}

TEST_F(ActivatorTest, EnemyFightsWhileACrowdMemberIsInSight) {
  // A radius of 8 lets this enemy detect the soldier 5 away.
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 5}, 8.0f);
  Step(2);
  EXPECT_TRUE(enemy->IsInFight());
  ASSERT_EQ(enemy->enemyActivator->ActiveEnemies().size(), 1u);
  EXPECT_EQ(enemy->CharactersToAtack().size(), 1u);

  // Stands halfway between the two, cutting the view while both keep their places.
  rs::GameObject* wall = MakeWall({0, 1, 2.5f}, {4, 3, 0.2f});
  Step(2);
  EXPECT_FALSE(enemy->IsInFight()) << "out of sight";
  EXPECT_TRUE(enemy->IsTimerStarted()) << "the return timer runs";
  rs::Destroy(wall);
  Step(2);
  EXPECT_TRUE(enemy->IsInFight());
}

TEST_F(ActivatorTest, RespawningCrowdMemberSwitchesTheEnemyOnOnlyWhenItLands) {
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 5}, 8.0f);
  Step(2);
  ASSERT_TRUE(enemy->IsInFight());
  soldier->KillInstant();
  Step(2);
  EXPECT_FALSE(enemy->IsInFight());
  // Just past the respawn, so the soldier is alive but still descending. The two assertions
  // confirm that moment before the fight is judged.
  StepFor(soldier->healthSettings.respawnTime + STEP);
  ASSERT_TRUE(soldier->IsAlive());
  ASSERT_FALSE(soldier->CanShoot());
  Step(5);
  EXPECT_FALSE(enemy->IsInFight()) << "a descending soldier cannot be fought";
  StepFor(soldier->respawnFlyDuration + 0.1f);
  EXPECT_TRUE(enemy->IsInFight());
}

TEST_F(ActivatorTest, EnemyListsACrowdMemberOnceAndStopsWhenKilled) {
  // The same double zone as in the soldier's test above, now on the soldier. There the list held
  // two entries, while the enemy's list must hold one.
  rs::GameObject* second = Make("Zone2", {0, 0.5f, 0.6f}, LAYER_ZONES, soldier->transform());
  auto* shape = second->AddComponent<rs::SphereCollider>();
  shape->SetRadius(0.4f);
  shape->SetIsTrigger(true);
  second->AddComponent<UnitZone>()->Connect(soldier, UnitType::Friendly);
  Enemy* enemy = MakeEnemy("Enemy", {0, 0, 5}, 8.0f);
  Step(2);
  EXPECT_EQ(enemy->enemyActivator->ActiveEnemies().size(), 1u);

  enemy->KillInstant();
  // The kill has to end the fight and empty the attack list at once, though the soldier is still
  // in range.
  EXPECT_FALSE(enemy->enemyActivator->IsAlive());
  EXPECT_FALSE(enemy->IsInFight());
  EXPECT_TRUE(enemy->CharactersToAtack().empty());
}

}  // namespace
}  // namespace roadsquad::testing
