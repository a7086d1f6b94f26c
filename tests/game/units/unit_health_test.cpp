// Health, hits, damage numbers, healing and the parameter store of the unit core.

#include <cmath>
#include <vector>

#include "game/units/player_controller.h"
#include "game/units/presentation/effect_handler.h"
#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks how hits, healing and parameter changes move a unit's health, and which damage numbers
// they announce. The fixture listens to the static BaseUnit::OnDamageNotification and collects
// each notification in numbers, whichever unit raised it. A test sets the unit's fields first and
// calls Initialize after that, because Initialize takes the maximum health from them; only then
// does it hit the unit and step time. Notifications need canShowDamageNotifications, so tests that
// count numbers switch it on themselves.
class UnitHealthTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    listener = BaseUnit::OnDamageNotification.AddListener(
        [this](int damage, bool isCritical, rs::Transform* at) {
          numbers.push_back({damage, isCritical, at});
        });
  }
  void TearDown() override {
    // The event outlives the fixture and the lambda holds this, so a listener left behind would
    // write into a destroyed test object during the next test.
    BaseUnit::OnDamageNotification.RemoveListener(listener);
    UnitsTest::TearDown();
  }

  struct Number {
    // A whole number, so the fraction of a hit is already gone here: 37.9 arrives as 37.
    int damage;
    bool isCritical;
    rs::Transform* at;
  };
  std::vector<Number> numbers;
  rs::ListenerId listener = 0;
};

struct HitCase {
  std::vector<float> damages;
  bool alive;
  // Compared only when alive is true; in the fatal cases the 0 is a filler.
  float health;
};

class ExactlyZeroTest : public UnitHealthTest, public ::testing::WithParamInterface<HitCase> {};

// The hits add up in order against the default 100 health. For {60, 40, 0.01} the health goes 40,
// 0, then below zero, and only that last hit kills.
TEST_P(ExactlyZeroTest, DiesOnlyBelowZero) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->Initialize();
  for (float damage : GetParam().damages) unit->Hit(damage, false);
  EXPECT_EQ(unit->IsAlive(), GetParam().alive);
  if (GetParam().alive) EXPECT_FLOAT_EQ(unit->CurrentHealth(), GetParam().health);
}

INSTANTIATE_TEST_SUITE_P(Hits, ExactlyZeroTest,
                         ::testing::Values(HitCase{{100}, true, 0},     // one hit to exactly zero
                                           HitCase{{60, 40}, true, 0},  // two hits to exactly zero
                                           HitCase{
                                               {60, 40, 0.01f}, false, 0},  // the next hit kills
                                           HitCase{{100.5f}, false, 0}, HitCase{{0}, true, 100},
                                           HitCase{{30, 30}, true, 40}));

TEST_F(UnitHealthTest, DeadUnitIgnoresHitsAndShowsNoNumber) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->canShowDamageNotifications = true;
  unit->Initialize();
  unit->Hit(150, false);
  ASSERT_FALSE(unit->IsAlive());
  // Drops whatever the fatal hit announced, so that only the hit on the dead unit is measured.
  numbers.clear();
  unit->Hit(10, false);
  EXPECT_TRUE(numbers.empty());
}

TEST_F(UnitHealthTest, DescendingSoldierIgnoresHitsCompletely) {
  rs::GameObject* leader = rs::GameObject::Create("Leader");
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->canShowDamageNotifications = true;
  soldier->KillInstant();
  // The extra step carries the timer past the respawn time, so the soldier is alive but has only
  // begun its descent.
  StepFor(soldier->healthSettings.respawnTime + STEP);
  ASSERT_TRUE(soldier->IsAlive());
  // These checks pin the state under test: alive, weapon off, in the air. Had the soldier landed
  // already, the hits below would count.
  ASSERT_FALSE(soldier->CanShoot());
  ASSERT_GT(ModelHeight(*soldier), 0.5f) << "still in the air";

  numbers.clear();
  soldier->Hit(50, false);
  // Bullets arrive by their own method, so both ways of taking damage have to be blocked.
  soldier->BulletCollided(50, true);
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 100);
  EXPECT_TRUE(numbers.empty()) << "not even a damage number while descending";

  StepFor(soldier->respawnFlyDuration + 2 * STEP);
  ASSERT_TRUE(soldier->CanShoot()) << "landed";
  soldier->Hit(50, false);
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 50);
  EXPECT_EQ(numbers.size(), 1u);
}

TEST_F(UnitHealthTest, FollowerWithFightDisabledTakesNoDamage) {
  rs::GameObject* leader = rs::GameObject::Create("Leader");
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->SetFightEnabled(false);
  EXPECT_FALSE(soldier->CanShoot());
  // Five times the full health, so a hit that got through would kill and not just scratch.
  soldier->Hit(500, false);
  EXPECT_TRUE(soldier->IsAlive());
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 100);
}

TEST_F(UnitHealthTest, CrowdDamageSwitchOffShowsNumbersButKeepsHealth) {
  // The crowd controller is never handed to the unit; its existence with the switch off is enough
  // to protect the unit's health.
  auto* crowd = rs::GameObject::Create("Crowd")->AddComponent<PlayerController>();
  crowd->canReceiveDamage = false;
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->canShowDamageNotifications = true;
  unit->Initialize();
  unit->Hit(37.9f, true);
  unit->Hit(500, false);
  EXPECT_TRUE(unit->IsAlive());
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].damage, 37) << "whole number, truncated";
  EXPECT_TRUE(numbers[0].isCritical);
  EXPECT_FALSE(numbers[1].isCritical);

  crowd->canReceiveDamage = true;
  // The two switches work independently, and either one blocks damage. Here the crowd allows it
  // and the unit alone refuses.
  unit->SetCanReceiveDamage(false);  // the unit's own switch (rush mode)
  unit->Hit(500, false);
  EXPECT_TRUE(unit->IsAlive());
  unit->SetCanReceiveDamage(true);
  // With both switches on damage counts again: 100 - 40 = 60, so none of the blocked hits was
  // saved up.
  unit->Hit(40, false);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 60);
}

TEST_F(UnitHealthTest, DamageNumberShowsAtTheNotificationNode) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->canShowDamageNotifications = true;
  // The model's transform differs from the unit's own, so the check below can tell the chosen node
  // from the unit itself.
  unit->damageNotificationTransform = unit->model->transform();
  unit->Initialize();
  unit->Hit(12.99f, false);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].damage, 12);
  EXPECT_EQ(numbers[0].at, unit->model->transform());
}

TEST_F(UnitHealthTest, HealsAfterTheDelayUpToFullAndNeverInFight) {
  auto healEffect = MakeTemplate(
      R"({"root": {"name": "Heal", "components": [{"type": "EffectHandler"}]}})", "Heal");
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->healEffectTemplate.Set(healEffect);
  unit->Initialize();  // heal delay 1 s, healing time 2 s: 1 hit point per step
  unit->Hit(30, false);

  StepFor(0.9f);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 70) << "no healing before the delay";
  // Now 1.2 s after the hit. About ten steps of healing have run at 1 point each, so health is
  // near 80, between the two bounds.
  StepFor(0.3f);
  EXPECT_GT(unit->CurrentHealth(), 70);
  EXPECT_LT(unit->CurrentHealth(), 100);
  EXPECT_TRUE(unit->IsHealing());
  EXPECT_EQ(rs::Pool::SpawnedCount(*healEffect), 1) << "heal effect shown once";

  // The 30 lost points need 30 steps, or 0.6 s after the delay. At 2.2 s healing would have
  // overshot 100 without the cap.
  StepFor(1.0f);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100) << "capped at full health";
  EXPECT_FALSE(unit->IsHealing());
  EXPECT_EQ(rs::Pool::SpawnedCount(*healEffect), 0) << "heal effect handed back";

  unit->Hit(50, false);
  unit->SetIsInFight(true);
  // Outside a fight 3 s would be plenty: 1 s of delay and 1 s to heal the 50 points.
  StepFor(3.0f);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 50) << "no healing in a fight";

  unit->SetIsInFight(false);
  StepFor(0.5f);
  // Health goes from 50 to 49, which also shows that time spent in the fight did not count toward
  // the delay. Without the restart, 0.5 s + 0.9 s would pass the 1 s delay and the next check
  // would see healing.
  unit->Hit(1, false);  // a hit restarts the delay
  StepFor(0.9f);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 49);
  StepFor(0.2f);
  EXPECT_GT(unit->CurrentHealth(), 49);
}

TEST_F(UnitHealthTest, ZeroHealingTimeHealsInOneStepInsteadOfBreakingHealth) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  // The amount healed per step is the maximum health times the step over this time, so zero here
  // means a division by zero unless it is handled.
  unit->healthSettings.healingTime = 0;
  unit->healthSettings.healDelay = 0;
  unit->Initialize();
  unit->Hit(60, false);
  Step(3);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100);
  EXPECT_FALSE(std::isnan(unit->CurrentHealthFactor()));
}

TEST_F(UnitHealthTest, NewMaximumHealthKeepsTheFraction) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->Initialize();
  unit->Hit(50, false);
  // The unit is at 50 of 100, a factor of 0.5, so the new maximum of 200 gives a current health of
  // 100.
  unit->SetCharacterParameter(CharacterParameterType::Health, 200);
  EXPECT_FLOAT_EQ(unit->HealthPoints(), 200);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100);
  EXPECT_FLOAT_EQ(unit->CurrentHealthFactor(), 0.5f);

  // Not stored: nothing happens.
  unit->SetCharacterParameter(CharacterParameterType::None, 7);
  EXPECT_FALSE(unit->HasCharacterParameter(CharacterParameterType::None));
  EXPECT_EQ(unit->GetCharacterParameter(CharacterParameterType::None), 0);
}

TEST_F(UnitHealthTest, StoreHoldsHealthDamageAndCriticalChance) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  // Set before Initialize, which copies these fields into the parameter store that the getters
  // read.
  unit->healthSettings.healthPoints = 80;
  unit->bulletDamage = 12;
  unit->criticalChance = 0.25f;
  unit->Initialize();
  EXPECT_FLOAT_EQ(unit->HealthPoints(), 80);
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 80);
  EXPECT_FLOAT_EQ(unit->Damage(), 12);
  EXPECT_FLOAT_EQ(unit->CriticalChance(), 0.25f);

  // A plain unit stores Health only; without a maximum its factor is 0, not a division by 0.
  BaseUnit* plain = rs::GameObject::Create("Plain")->AddComponent<BaseUnit>();
  plain->Initialize();
  EXPECT_TRUE(plain->HasCharacterParameter(CharacterParameterType::Health));
  EXPECT_FALSE(plain->HasCharacterParameter(CharacterParameterType::Damage));
  EXPECT_EQ(plain->CurrentHealthFactor(), 0);
}

TEST_F(UnitHealthTest, HitWithoutADamageValueChangesNothing) {
  Enemy* unit = MakeUnit<Enemy>("Target", {0, 0, 0});
  unit->Initialize();
  // Comparisons with NaN are false, so a death check would not notice it, and subtracting it would
  // turn the health into NaN for good.
  unit->Hit(std::nanf(""), false);
  EXPECT_TRUE(unit->IsAlive());
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100);
}

}  // namespace
}  // namespace roadsquad::testing
