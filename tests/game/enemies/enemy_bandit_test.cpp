// Ambush bandits: they start awake, walk to their place and report it once; until the fight is
// chosen they neither shoot nor take hits nor get targeted, and never walk back; paying calms
// them for good.

#include "game/units/base_player.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// The probe counts the shots of a bandit, and the fixture adds a place to walk to and a soldier
// that can pick targets. A test sends the bandit off with Initialize, then chooses the fight with
// ActivateFight or calls it off with DeactivateFight. What it checks is how targeting, damage,
// shooting and the return timer change at that choice.
class ProbeBandit : public EnemyBandit {
  RS_COMPONENT(ProbeBandit)

 public:
  int shots = 0;
  // The count comes first and the call is then passed on, so the bandit still fires as it would
  // without the probe.
  void Fire(rs::Vector3 nextRotation) override {
    ++shots;
    EnemyBandit::Fire(nextRotation);
  }
};

class EnemyBanditTest : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    // A soldier that picks targets, to see whom the crowd would shoot.
    armedSoldier = MakeTemplate(R"({"root": {"name": "Soldier", "layer": 8, "components": [
        {"type": "Rigidbody", "useGravity": false, "constraints": 116},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FollowerPlayer", "characterType": "Soldier", "rigidbody": ".",
         "collider": ".", "speed": 300, "limitedSpeed": 7, "playerActivator": "Activator",
         "healthSettings": {"healthPoints": 100000, "respawnTime": 100},
         "distanceForTeleport": 100}],
      "children": [
        {"name": "Zone", "layer": 11, "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.5, "center": [0, 0.9, 0]},
          {"type": "UnitZone", "baseUnit": ".", "unitType": "Friendly"}]},
        {"name": "Activator", "layer": 12, "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": 10},
          {"type": "PlayerActivator", "raycastLayerMask": {"value": 1024}, "character": "."}]}]}})",
                                "ArmedSoldier");
    // The place lies 5 m from the origin, where the tests spawn their bandits.
    place = rs::GameObject::Create("Place")->transform();
    place->SetPosition({0, 0, 5});
  }

  // The rate and the stopping distance are set before the Step, so the first frame already has
  // them. With minDistanceToStop at 100 a fighting bandit has no need to chase, as the soldiers
  // stand about 4 m away. Tests that leave detectRadius at 0 call Activate and Deactivate
  // themselves.
  ProbeBandit* MakeBandit(rs::Vector3 at, float detectRadius = 0) {
    ProbeBandit* bandit = MakeEnemy<ProbeBandit>("Bandit", at, detectRadius);
    bandit->fireRate = 10;
    bandit->minDistanceToStop = 100;
    Step();
    return bandit;
  }

  std::shared_ptr<rs::Template> armedSoldier;
  rs::Transform* place = nullptr;
};

TEST_F(EnemyBanditTest, StartsAwakeWalksToItsPlaceAndReportsOnce) {
  ProbeBandit* bandit = MakeBandit({0, 0, 0});
  EXPECT_TRUE(bandit->IsEnemyEnabled()) << "bandits need no view box";
  int arrivals = 0;
  EnemyBandit* reported = nullptr;
  // The callback counts its calls as well as keeping the bandit, so a second report would show up
  // as 2 arrivals.
  bandit->Initialize(place, false, [&](EnemyBandit* who) {
    ++arrivals;
    reported = who;
  });
  StepFor(2);
  // Arrival means being within spawnOffset of the place, not exactly on it.
  EXPECT_LT(Flat(bandit->Position(), {0, 0, 5}), bandit->spawnOffset + 1e-4f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(reported, bandit);
  EXPECT_FALSE(bandit->CanMove());
}

TEST_F(EnemyBanditTest, BeforeTheFightItIsUntouchableHarmlessAndIgnored) {
  // At 4 m the soldier is inside the bandit's radius of 8 and the bandit is inside the soldier's
  // activator radius of 10. Distance therefore cannot explain why neither attacks the other.
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, -4}, armedSoldier);
  auto* soldier = dynamic_cast<BasePlayer*>(Member(crowd, 0));
  ASSERT_NE(soldier, nullptr);
  ProbeBandit* bandit = MakeBandit({0, 0, 0}, 8);
  // Its own transform as the place means there is nowhere to walk, so the bandit stays in range
  // for the whole test.
  bandit->Initialize(bandit->transform(), false, nullptr);
  StepFor(1);
  EXPECT_EQ(bandit->shots, 0);
  EXPECT_EQ(soldier->GetEnemy(), nullptr) << "the crowd does not aim at a talking bandit";
  bandit->Hit(50, false);
  EXPECT_FLOAT_EQ(bandit->CurrentHealth(), bandit->HealthPoints());

  // Nothing else changes between the two halves of the test, so the targeting, the shots and the
  // lost health that follow all come from this call.
  bandit->ActivateFight();
  StepFor(1);
  EXPECT_EQ(soldier->GetEnemy(), bandit);
  EXPECT_GT(bandit->shots, 0);
  bandit->Hit(50, false);
  EXPECT_LT(bandit->CurrentHealth(), bandit->HealthPoints());
}

TEST_F(EnemyBanditTest, ItsReturnTimerRunsOnlyInTheChosenFight) {
  PlayerController* crowd = MakeCrowd({{0, 0, 0}}, {0, 0, 4});
  FollowerPlayer* soldier = Member(crowd, 0);
  ProbeBandit* bandit = MakeBandit({0, 0, 0});
  // An enemy that loses its last target would normally start its return timer here; before the
  // fight is chosen the same pair of calls must leave it stopped.
  bandit->Activate(soldier);
  bandit->Deactivate(soldier);
  EXPECT_FALSE(bandit->IsTimerStarted());
  // Waiting past the full delay also rules out a return that starts without the timer showing.
  StepFor(bandit->delayBeforeReturn + 0.5f);
  EXPECT_FALSE(bandit->IsReturning());

  // The same Activate and Deactivate pair is repeated after the choice, and now the timer has to
  // start.
  bandit->ActivateFight();
  bandit->Activate(soldier);
  bandit->Deactivate(soldier);
  EXPECT_TRUE(bandit->IsTimerStarted());
}

TEST_F(EnemyBanditTest, PayingCalmsItForGood) {
  MakeCrowd({{0, 0, 0}}, {0, 0, 4});
  ProbeBandit* bandit = MakeBandit({0, 0, 0}, 8);
  StepFor(0.5f);
  // The soldier at 4 m is already listed as a target before the choice, so the empty lists below
  // are the work of DeactivateFight.
  ASSERT_FALSE(bandit->CharactersToAtack().empty());
  bandit->DeactivateFight();
  EXPECT_TRUE(bandit->CharactersToAtack().empty());
  EXPECT_TRUE(bandit->enemyActivator->ActiveEnemies().empty());
  // The soldier is still within the radius, so clearing the lists would not be enough: a running
  // activator could list him again.
  EXPECT_FALSE(bandit->enemyActivator->enabled());
  StepFor(1);
  EXPECT_FALSE(bandit->IsInFight());
  EXPECT_EQ(bandit->shots, 0);
}

}  // namespace
}  // namespace roadsquad::testing
