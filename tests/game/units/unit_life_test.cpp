// Death, the sinking body, the respawn timer and the parachute descent; followers keeping their
// slot, walking paths and dropping back in when they stray; saved and bought upgrades.

#include "game/upgrades/upgrade_settings.h"
#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

// Follows units through death, respawn and descent, and followers through keeping their slot,
// walking paths and taking upgrades. Time moves only through Step and StepFor, so each wait is
// chosen to fall just before or after a timer. During a descent the unit's own position is already
// on the ground and only the model is high up, which is why tests read both Position and
// ModelHeight. Moving the leader moves the slots of its followers. Saved records and bought
// upgrades end up in the same parameters that the health and damage getters read.
class UnitLifeTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    leader = rs::GameObject::Create("Leader");
  }
  // Counts the copies the pool has handed out and not yet received back, so it tells both that a
  // parachute opened and that it was returned.
  int ParachutesOut() const { return rs::Pool::SpawnedCount(*parachuteTemplate); }

  rs::GameObject* leader = nullptr;
};

TEST_F(UnitLifeTest, RespawnsAfterRespawnTimeAndLandsAfterTheDescent) {
  Enemy* unit = MakeUnit<Enemy>("Unit", {3, 0, 4});
  unit->Initialize();
  unit->Hit(150, false);
  ASSERT_FALSE(unit->IsAlive());
  EXPECT_FALSE(unit->CanShoot());
  EXPECT_FALSE(unit->collider->enabled());

  // Together with the next wait this brackets the respawn: still dead at 1.94 s, alive at 2.02 s.
  StepFor(2.0f - 3 * STEP);  // respawn time 2 s
  EXPECT_FALSE(unit->IsAlive());
  StepFor(4 * STEP);
  ASSERT_TRUE(unit->IsAlive());
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 100);
  // Health and collider come back at the respawn, the weapon only at the landing.
  EXPECT_FALSE(unit->CanShoot()) << "descending";
  EXPECT_TRUE(unit->collider->enabled());
  EXPECT_EQ(ParachutesOut(), 1);
  EXPECT_GT(ModelHeight(*unit), 3.0f) << "dropping from respawnOffset (5) above the ground";
  EXPECT_NEAR(unit->Position().x, 3, 1e-4f);
  EXPECT_NEAR(unit->Position().z, 4, 1e-4f);

  StepFor(unit->respawnFlyDuration + 2 * STEP);
  EXPECT_TRUE(unit->CanShoot());
  EXPECT_NEAR(ModelHeight(*unit), 0, 1e-4f);
  // The parachute is given a moment after the landing before it has to be back in the pool.
  StepFor(0.1f);
  EXPECT_EQ(ParachutesOut(), 0) << "the parachute went back to the pool";
}

TEST_F(UnitLifeTest, DeadBodyLiesThenSinksAndHides) {
  Enemy* unit = MakeUnit<Enemy>("Unit", {0, 0, 0});
  // Keeps a respawn from showing the model again, so the hidden state can be observed.
  unit->healthSettings.canRespawn = false;
  unit->Initialize();
  unit->KillInstant();
  StepFor(0.9f);  // lies for deadBodyHideTime (1 s)
  EXPECT_TRUE(unit->model->activeSelf());
  EXPECT_NEAR(unit->model->transform()->position().y, 0, 1e-3f);
  // At 1.2 s the body is 0.2 s into its 0.5 s fall.
  StepFor(0.3f);
  EXPECT_LT(unit->model->transform()->position().y, -0.05f) << "sinking";
  // At 1.7 s the fall, which ends at 1.5 s, is over.
  StepFor(0.5f);  // deadBodyFallTime 0.5 s
  EXPECT_FALSE(unit->model->activeSelf()) << "hidden at the bottom";
  StepFor(5.0f);
  EXPECT_FALSE(unit->IsAlive()) << "healthSettings.canRespawn is off";
}

TEST_F(UnitLifeTest, RespawnTimerWaitsWhileRespawnIsNotAllowed) {
  Enemy* unit = MakeUnit<Enemy>("Unit", {0, 0, 0});
  unit->Initialize();
  unit->KillInstant();
  // Switched off after the death, when the respawn is already pending. The 5 s that follow are
  // more than twice the 2 s respawn time.
  unit->SetCanRespawn(false);
  StepFor(5.0f);
  EXPECT_FALSE(unit->IsAlive());
  unit->SetCanRespawn(true);
  // Once allowed, the respawn needs no more than one full respawn time.
  StepFor(2.0f + STEP);
  EXPECT_TRUE(unit->IsAlive());
}

TEST_F(UnitLifeTest, RespawnInterruptsTheSinkingBody) {
  Enemy* unit = MakeUnit<Enemy>("Unit", {0, 0, 0});
  unit->healthSettings.respawnTime = 1.2f;  // while the body sinks (from 1 s to 1.5 s)
  unit->Initialize();
  unit->KillInstant();
  StepFor(1.2f + STEP);
  ASSERT_TRUE(unit->IsAlive());
  // Runs to about 1.7 s, past the 1.5 s at which the sinking body would have been hidden.
  StepFor(0.5f);
  EXPECT_TRUE(unit->model->activeSelf()) << "the pending hide was stopped by the respawn";
  EXPECT_GT(ModelHeight(*unit), 0.5f) << "descending, not sinking";
}

TEST_F(UnitLifeTest, KilledDuringTheDescentStaysDead) {
  rs::GameObject* point = leader;
  ProbeFollower* soldier = MakeFollower("Soldier", point->transform(), {0, 0, 0});
  soldier->ForceRespawn();  // an alive unit dropping in keeps its weapon: it can be hit
  ASSERT_TRUE(soldier->CanShoot());
  ASSERT_EQ(ParachutesOut(), 1);
  soldier->KillInstant();
  // Checked with no step in between: the death itself hands the parachute back.
  EXPECT_EQ(ParachutesOut(), 0);
  // Runs past the moment of the landing, so a landing callback that survived the death would have
  // fired by now.
  StepFor(soldier->respawnFlyDuration + 0.2f);
  EXPECT_FALSE(soldier->IsAlive());
  EXPECT_FALSE(soldier->CanShoot()) << "a landing must not arm a dead unit";
  // Holds for a soldier without an activator too; if there is one, it must not count as alive.
  EXPECT_FALSE(soldier->playerActivator.Get() != nullptr && soldier->playerActivator->IsAlive());
}

TEST_F(UnitLifeTest, FollowerBeyondTeleportDistanceDropsInAtItsSlot) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {1, 0, -2});
  // Leaves 60 health, so the 100 checked below can only come from the drop-in.
  soldier->Hit(40, false);
  leader->transform()->SetPosition({0, 0, 20});  // the slot is now 20 away (limit 10)
  Step();
  EXPECT_NEAR(soldier->Position().x, 1, 1e-3f);
  EXPECT_NEAR(soldier->Position().y, 0, 1e-3f);
  // The slot is the leader's position plus the offset: (0, 0, 20) + (1, 0, -2) = (1, 0, 18).
  EXPECT_NEAR(soldier->Position().z, 18, 1e-3f);
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 100) << "dropped in with full health";
  EXPECT_GT(ModelHeight(*soldier), 3.0f);
  EXPECT_EQ(ParachutesOut(), 1);
  StepFor(soldier->respawnFlyDuration + 0.1f);
  EXPECT_NEAR(ModelHeight(*soldier), 0, 1e-4f);
  EXPECT_EQ(ParachutesOut(), 0);
  // A follower may rest anywhere within distanceToMove of its slot, so an exact position cannot be
  // expected.
  EXPECT_LT(rs::math::Distance(soldier->Position(), soldier->TargetPosition()),
            soldier->distanceToMove + 0.1f);
}

TEST_F(UnitLifeTest, KinematicFollowerAlsoDropsInAtItsSlot) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {2, 0, 0});
  soldier->rigidbody->SetIsKinematic(true);
  // The slot moves to -15 + 2 = -13, which is 15 away from the soldier and beyond the teleport
  // limit of 10.
  leader->transform()->SetPosition({-15, 0, 0});
  Step();
  EXPECT_NEAR(soldier->Position().x, -13, 1e-3f) << "not where it stood before the respawn";
  EXPECT_NEAR(soldier->Position().z, 0, 1e-3f);
}

TEST_F(UnitLifeTest, FollowerRunsToItsSlotWithCappedSpeedAndIdlesThere) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  // Below the teleport distance of 10, so the soldier has to run and is not dropped in.
  leader->transform()->SetPosition({6, 0, 0});
  Step();
  // 6 m x gain 300 x 0.02 s would be 36 m/s.
  EXPECT_NEAR(soldier->rigidbody->velocity().x, 7, 1e-3f) << "capped at limitedSpeed";
  EXPECT_NEAR(soldier->rigidbody->velocity().z, 0, 1e-3f);
  soldier->rigidbody->SetDrag(20);  // the unit templates damp their bodies
  StepFor(2.0f);
  EXPECT_LT(rs::math::Distance(soldier->Position(), soldier->TargetPosition()), 0.6f);
  EXPECT_FALSE(soldier->characterDataBehaviour->Animator()->GetBool("IsRunning"));
}

TEST_F(UnitLifeTest, FollowerWalksItsPathThenReportsOnce) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  soldier->rigidbody->SetDrag(20);
  int reports = 0;
  // The path ends about 4.2 m from the slot at the origin, inside the teleport distance, so the
  // walk is not cut short by a drop-in.
  soldier->SetFollowerPath({{0, 0, 3}, {3, 0, 3}}, [&](FollowerPlayer* f) {
    EXPECT_EQ(f, soldier);
    ++reports;
  });
  // While the path lasts the follower is not free for other control; it becomes so again when the
  // walk is done.
  EXPECT_FALSE(soldier->CanControlFollower());
  StepFor(4.0f);
  // The wait goes on after the arrival, so a callback repeated on each step would show up as a
  // higher count.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(soldier->CanControlFollower());
  EXPECT_NEAR(soldier->Position().x, 3, 0.6f);
  EXPECT_NEAR(soldier->Position().z, 3, 0.6f);
}

TEST_F(UnitLifeTest, FreshSavedRecordTakesTheUnitsOwnParameters) {
  // A reference to the live record; a copy would not see what the soldier's initialization writes
  // into it.
  auto& saved = SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier);
  ASSERT_FALSE(saved.characterParametersInfos.has_value());
  MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  ASSERT_TRUE(saved.characterParametersInfos.has_value());
  const auto& parameters = *saved.characterParametersInfos;
  // The size is asserted before indexing, and the order is part of the check: Health, Damage,
  // CriticalChance.
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0], CharacterParameterInfo(CharacterParameterType::Health, 100));
  EXPECT_EQ(parameters[1], CharacterParameterInfo(CharacterParameterType::Damage, 10));
  EXPECT_EQ(parameters[2], CharacterParameterInfo(CharacterParameterType::CriticalChance, 0));
}

TEST_F(UnitLifeTest, SavedParametersOverrideTheTemplateValues) {
  auto& saved = SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier);
  // The record must be filled before MakeFollower, because the soldier reads it while being
  // initialized.
  saved.upgradeLevelNumber = 2;
  saved.characterParametersInfos =
      std::vector<CharacterParameterInfo>{{CharacterParameterType::Damage, 25},
                                          {CharacterParameterType::Health, 250},
                                          {CharacterParameterType::None, 9}};
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  EXPECT_FLOAT_EQ(soldier->Damage(), 25);
  EXPECT_FLOAT_EQ(soldier->HealthPoints(), 250);
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 250) << "full health of the new maximum";
  EXPECT_FALSE(soldier->HasCharacterParameter(CharacterParameterType::None));
}

TEST_F(UnitLifeTest, CharacterLevelUpgradeSetsAbsoluteValues) {
  ProbeFollower* soldier = MakeFollower("Soldier", leader->transform(), {0, 0, 0});
  // Half of 100 health is left, so the upgrade to 300 has to give 150.
  soldier->Hit(50, false);
  UpgradeSettings upgrade;
  upgrade.upgradeType = UpgradeType::CharacterLevel;
  UpgradedParameterInfo health;
  health.characterParameterType = CharacterParameterType::Health;
  // The new value itself, not an increase: the maximum becomes 300 and not 400.
  health.newHealth = 300;
  UpgradedParameterInfo crit;
  crit.characterParameterType = CharacterParameterType::CriticalChance;
  crit.newCritChance = 0.15f;
  upgrade.upgradedParametersInfos.infos = {health, crit};
  soldier->TryUpgrade(&upgrade, 1);
  EXPECT_FLOAT_EQ(soldier->HealthPoints(), 300);
  EXPECT_FLOAT_EQ(soldier->CurrentHealth(), 150) << "same fraction of the new maximum";
  EXPECT_FLOAT_EQ(soldier->CriticalChance(), 0.15f);
  EXPECT_FLOAT_EQ(soldier->Damage(), 10) << "not listed: kept";

  UpgradeSettings spawn = upgrade;
  spawn.upgradeType = UpgradeType::Spawn;
  // The list in upgrade holds its own copy of health, so this change reaches only the Spawn
  // upgrade. The 999 would stand out if it were applied.
  health.newHealth = 999;
  spawn.upgradedParametersInfos.infos = {health};
  soldier->TryUpgrade(&spawn, 2);
  EXPECT_FLOAT_EQ(soldier->HealthPoints(), 300) << "a Spawn upgrade sets no parameters";
  // A null upgrade is accepted and leaves the parameters alone.
  soldier->TryUpgrade(nullptr, 3);
  EXPECT_FLOAT_EQ(soldier->HealthPoints(), 300);
}

}  // namespace
}  // namespace roadsquad::testing
