// The shipped units doing what the game asks of them: running to a slot and idling there,
// firing (bullets from the pool, recoil, muzzle flash), showing their health bar when hurt,
// dying (ragdoll and dropped gun, or the tank's wreck) and dropping back in by parachute; the
// rocket and the breakables; the leader point.

#include <cmath>

#include "game/level_objects/obstacles/breaking_by_bullet_obstacle_controller.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/point_to_follow.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/presentation/parashute.h"
#include "game/units/presentation/ui_health_point_component.h"
#include "game/units/tank_unit.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// Runs its tests for the entries of UNIT_KINDS without a crowd controller: Spawn gives the unit a
// bare leader transform, and a test then moves that leader or calls the unit directly. Spawn takes
// the kind's name as an argument instead of reading GetParam, so a plain TEST_F in a derived
// fixture can use it too.
class UnitBehaviourTest : public ContentUnitsTest, public ::testing::WithParamInterface<UnitKind> {
 protected:
  // Puts unit and leader at the same point, so the unit starts out standing in its slot, and steps
  // one frame before handing it over. Returns null when the object could not be made, so callers
  // assert on the result first.
  FollowerPlayer* Spawn(const std::string& kind, rs::Vector3 slot) {
    rs::GameObject* root = Make("Units/" + kind, slot);
    if (!root) return nullptr;
    auto* unit = root->GetComponent<FollowerPlayer>();
    leader = rs::GameObject::Create("Leader");
    leader->transform()->SetPosition(slot);
    // With a zero offset the slot is the leader's own position: moving the leader to (0, 0, 6)
    // makes (0, 0, 6) the slot.
    unit->Initialize(rs::math::kZero, leader->transform());
    StepFrame(STEP);
    return unit;
  }

  static rs::Animator* AnimatorOf(FollowerPlayer* unit) {
    return unit->characterDataBehaviour->Animator();
  }

  // A part that every gait swings: a leg, or the tank's hull.
  static rs::Transform* GaitPart(FollowerPlayer* unit, bool tank) {
    // The path starts at the animator's transform, not at the unit's root.
    return AnimatorOf(unit)->transform()->Find(tank ? "Hull" : "Body/LegL");
  }

  // Set by Spawn and null before it; a second Spawn in the same test would replace it.
  rs::GameObject* leader = nullptr;
};

TEST_P(UnitBehaviourTest, RunsToItsSlotThenIdles) {
  FollowerPlayer* unit = Spawn(GetParam().name, {0, 0, 0});
  ASSERT_NE(unit, nullptr);
  rs::Transform* part = GaitPart(unit, GetParam().isTank);
  ASSERT_NE(part, nullptr);
  StepSteps(10);
  // Sampled while the unit stands at its leader, so the comparison below is running against
  // standing.
  const rs::Quaternion rest = part->localRotation();
  const rs::Vector3 restPosition = part->localPosition();

  leader->transform()->SetPosition({0, 0, 6});
  StepSteps(12);
  EXPECT_EQ(AnimatorOf(unit)->currentStateName(), "Run");
  // A swinging part passes through its rest pose, so a single sample could miss the motion. Up to
  // 15 frames are tried and the first clear difference ends the loop. A turn or a shift is enough,
  // since a leg and a hull need not move the same way.
  bool moved = false;
  for (int i = 0; i < 15 && !moved; ++i) {
    StepFrame(STEP);
    moved = rs::math::Angle(part->localRotation(), rest) > 2.0f ||
            rs::math::Distance(part->localPosition(), restPosition) > 0.005f;
  }
  EXPECT_TRUE(moved) << "the gait moves its parts";

  StepSteps(200);
  EXPECT_LT(rs::math::Distance(unit->Position(), {0, 0, 6}), 0.6f) << "reached its slot";
  EXPECT_EQ(AnimatorOf(unit)->currentStateName(), "Idle");
  EXPECT_NEAR(unit->Position().y, 0.0f, 1e-3f) << "stays on the ground";
}

TEST_P(UnitBehaviourTest, FiringSpawnsBulletsWithRecoilAndFlash) {
  FollowerPlayer* unit = Spawn(GetParam().name, {0, 0, 0});
  ASSERT_NE(unit, nullptr);
  StepSteps(20);
  BulletController* muzzle = unit->bulletController.Get();
  const rs::Template* shot = muzzle->bulletTemplate.Get();
  ASSERT_NE(shot, nullptr);

  unit->Fire({0, 0, 1});
  // Integer division makes any fan odd: a bulletsCount of 4 or 5 gives 2 * 2 + 1 = 5, and 2 gives
  // 3. Below 2 a single bullet is expected. The count is read with no step after Fire, so the
  // bullets must be spawned within that call.
  const int expected = muzzle->bulletsCount >= 2 ? 2 * (muzzle->bulletsCount / 2) + 1 : 1;
  EXPECT_EQ(rs::Pool::SpawnedCount(*shot), expected);
  if (std::string(GetParam().name) == "Shotgun") {
    // By the formula above this needs a bulletsCount of at least 4.
    EXPECT_GE(expected, 5) << "a fan of pellets";
  }
  StepFrame(STEP);
  const std::string state = AnimatorOf(unit)->currentStateName();
  EXPECT_EQ(state, "Attack");

  if (GetParam().isTank) {
    // The tank carries its flash effect itself; the other kinds go through their gun, which holds
    // the effect it created.
    auto* tank = dynamic_cast<TankUnit*>(unit);
    ASSERT_NE(tank->shotEffect.Get(), nullptr);
    EXPECT_TRUE(tank->shotEffect->IsPlaying());
  } else {
    Gun* gun = unit->weapon.Get();
    ASSERT_NE(gun->createdShotEffect.Get(), nullptr) << "the muzzle flash was made";
    EXPECT_TRUE(gun->createdShotEffect->IsPlaying());
  }

  // The shots fly forwards, level, and end by themselves.
  StepSteps(5);
  // The scene is searched by component, and inactive objects are passed over so that a bullet
  // which has already ended is not judged.
  std::vector<rs::GameObject*> all, flying;
  rs::SceneManager::GetActiveScene()->GetAllObjects(all);
  for (rs::GameObject* object : all)
    if (object->activeInHierarchy() && object->GetComponent<Bullet>()) flying.push_back(object);
  ASSERT_FALSE(flying.empty());
  for (rs::GameObject* bullet : flying) {
    // The unit stands at the origin and fired along +z, so z is the distance covered; the lower
    // bound on y catches shots that sink.
    EXPECT_GT(bullet->transform()->position().z, 1.5f);
    EXPECT_GT(bullet->transform()->position().y, 0.6f);
  }
  StepSteps(150);
  EXPECT_EQ(rs::Pool::SpawnedCount(*shot), 0) << "bullets end at their range";
  EXPECT_NE(AnimatorOf(unit)->currentStateName(), "Attack") << "the recoil ends";
}

TEST_P(UnitBehaviourTest, HurtShowsTheHealthBar) {
  FollowerPlayer* unit = Spawn(GetParam().name, {0, 0, 0});
  ASSERT_NE(unit, nullptr);
  UiHealthPointComponent* bar = unit->characterDataBehaviour->GetUiHealthPointComponent();
  ASSERT_NE(bar, nullptr);
  StepSteps(5);
  // Without this check a bar that is shown all the time would pass the rest of the test.
  EXPECT_FALSE(bar->showHideAnimation->IsShow()) << "hidden at full health";

  // The damage is taken from the current health, so the result is the same for any kind: 100
  // points lose 40 and the bar must fill to 0.6. The steps that follow give the bar time to appear
  // and settle.
  unit->Hit(unit->HealthPoints() * 0.4f, false);
  StepSteps(60);
  EXPECT_TRUE(bar->showHideAnimation->IsShow());
  EXPECT_NEAR(bar->healthFilledImages[0]->fillAmount(), 0.6f, 0.02f);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
}

TEST_P(UnitBehaviourTest, DiesAndDropsBackInByParachute) {
  FollowerPlayer* unit = Spawn(GetParam().name, {0, 0, 0});
  ASSERT_NE(unit, nullptr);
  const bool tank = GetParam().isTank;
  StepSteps(10);
  rs::Transform* model = unit->model->transform();
  // A tank has no ragdoll, so bone stays null there and the bone checks below are skipped.
  rs::Transform* bone = tank ? nullptr : unit->ragdoll->bones[0]->transform();
  // Kept in local space, so the comparison after the respawn does not depend on where the unit
  // stands.
  const rs::Vector3 boneRest = bone ? bone->localPosition() : rs::math::kZero;

  unit->KillInstant();
  StepFrame(STEP);
  EXPECT_FALSE(unit->IsAlive());
  EXPECT_FALSE(unit->collider->enabled());
  if (tank) {
    auto* wreck = dynamic_cast<TankUnit*>(unit)->deathCollider.Get();
    // A dead tank swaps colliders: the living one is off by now and this separate one takes over.
    EXPECT_TRUE(wreck->enabled()) << "the wreck stays solid";
    EXPECT_EQ(AnimatorOf(unit)->currentStateName(), "Death");
  } else {
    EXPECT_TRUE(unit->ragdoll->IsRagdollEnabled());
    EXPECT_FALSE(unit->ragdoll->bones[0]->mainRigidbody->isKinematic()) << "the body falls";
    EXPECT_FALSE(unit->weapon->rigidbody->isKinematic()) << "the gun is thrown down";
    EXPECT_TRUE(unit->weapon->collider->enabled());
  }
  StepSteps(20);
  if (!tank) {
    EXPECT_LT(bone->position().y, 1.0f - 0.05f) << "the ragdoll went down";
  }

  // Dead for respawnTime, then back in the air under a canopy.
  int steps = 0;
  // The cap turns a unit that never comes back into a failed assertion instead of an endless loop.
  while (!unit->IsAlive() && steps < 1000) {
    StepFrame(STEP);
    ++steps;
  }
  ASSERT_TRUE(unit->IsAlive());
  // The 21 extra steps are those already spent dead before the loop: one right after KillInstant
  // and 20 while the body fell.
  EXPECT_NEAR(steps * STEP + 21 * STEP, unit->healthSettings.respawnTime, 0.1f);
  StepFrame(STEP);
  EXPECT_EQ(AnimatorOf(unit)->currentStateName(), "Respawn");
  // The descent is measured on the model inside the unit, which has to be back at its local origin
  // on landing.
  EXPECT_GT(model->localPosition().y, 1.0f) << "dropping in from above";
  Parashute* canopy = model->gameObject()->GetComponentInChildren<Parashute>();
  ASSERT_NE(canopy, nullptr);
  EXPECT_TRUE(canopy->gameObject()->activeInHierarchy());
  EXPECT_FALSE(unit->CanShoot()) << "no fighting while hanging from the canopy";
  if (bone) {
    EXPECT_LT(rs::math::Distance(bone->localPosition(), boneRest), 0.02f)
        << "the ragdoll stood up again";
  }
  if (!tank) {
    EXPECT_TRUE(unit->weapon->rigidbody->isKinematic()) << "the gun is back in hand";
  }

  // The extra 0.6 seconds leave time after touchdown for the animator to reach Idle.
  StepSeconds(unit->respawnFlyDuration + 0.6f, STEP);
  EXPECT_TRUE(unit->CanShoot()) << "landed";
  EXPECT_LT(rs::math::Distance(model->localPosition(), rs::math::kZero), 1e-3f);
  EXPECT_EQ(AnimatorOf(unit)->currentStateName(), "Idle");
  // The pointer found during the descent is still used here, which relies on the canopy being
  // pooled and not destroyed.
  EXPECT_FALSE(rs::Pool::IsSpawned(canopy->gameObject())) << "the canopy went back to the pool";
}

INSTANTIATE_TEST_SUITE_P(FriendlyKinds, UnitBehaviourTest, ::testing::ValuesIn(UNIT_KINDS),
                         KindName);

// Inherits Spawn but is used with TEST_F, so these tests have no parameter and must not call
// GetParam.
class WeaponContentTest : public UnitBehaviourTest {};

// A rocket meets a crate: the blast breaks it into pieces and the explosion effect plays.
TEST_F(WeaponContentTest, RocketBlastBreaksACrate) {
  FollowerPlayer* bomber = Spawn("RocketBomber", {0, 0, 0});
  ASSERT_NE(bomber, nullptr);
  rs::GameObject* crate = Make("Props/Breakables/Crate", {0, 0, 5});
  ASSERT_NE(crate, nullptr);
  auto* breakable = crate->GetComponent<BreakingByBulletObstacleController>();
  ASSERT_NE(breakable, nullptr);
  StepSteps(10);
  std::shared_ptr<const rs::Template> blast = Load("Effects/Explosion");
  ASSERT_NE(blast, nullptr);

  bomber->Fire({0, 0, 1});
  int steps = 0;
  // Stops at the step in which the crate breaks, so the explosion is counted while it is still
  // playing.
  while (!breakable->IsBroken() && steps < 100) {
    StepFrame(STEP);
    ++steps;
  }
  ASSERT_TRUE(breakable->IsBroken());
  EXPECT_LT(steps, 30) << "a 20 m/s rocket needs about a quarter second for 4 m";
  EXPECT_EQ(rs::Pool::SpawnedCount(*blast), 1);
  ASSERT_NE(breakable->obstacle.Get(), nullptr);
  EXPECT_GE(breakable->obstacle->bodies.size(), 8u);
  for (const auto& body : breakable->obstacle->bodies) EXPECT_FALSE(body->isKinematic());
  // The intact model is switched off, not removed, so Find still returns it.
  EXPECT_FALSE(crate->transform()->Find("Intact")->gameObject()->activeSelf());
}

// A plain bullet breaks a barrel; the rest of a shotgun fan finds it broken already.
TEST_F(WeaponContentTest, ShotgunFanBreaksABarrelOnce) {
  FollowerPlayer* shotgun = Spawn("Shotgun", {0, 0, 0});
  ASSERT_NE(shotgun, nullptr);
  rs::GameObject* barrel = Make("Props/Breakables/Barrel", {0, 0, 3});
  ASSERT_NE(barrel, nullptr);
  auto* breakable = barrel->GetComponent<BreakingByBulletObstacleController>();
  StepSteps(10);
  shotgun->Fire({0, 0, 1});
  StepSteps(30);
  ASSERT_TRUE(breakable->IsBroken());
  // Each further break would add another broken barrel under the same parent, so a second pellet
  // that broke it again would show as a count of 2.
  int broken = 0;
  for (rs::Transform* child : barrel->transform()->children())
    if (child->gameObject()->name().starts_with("BarrelBroken")) ++broken;
  EXPECT_EQ(broken, 1);
}

class LeaderPointTest : public ContentUnitsTest {};

// Pushes the leader point forwards at full strength every physics step, as a held joystick does.
class JoystickPush : public rs::Component {
  RS_COMPONENT(JoystickPush)

 public:
  // Must be set before the next physics step, because FixedUpdate uses it unchecked.
  PointToFollow* point = nullptr;
  void FixedUpdate() override { point->Move({0, 0, 1}); }
};

// The joystick's full push moves the leader point level at about the followers' top speed,
// and level triggers find it from its collider.
TEST_F(LeaderPointTest, FullPushReachesTheFollowersSpeed) {
  rs::GameObject* root = Make("Players/LeaderPoint", {0, 0, 0});
  ASSERT_NE(root, nullptr);
  auto* point = root->GetComponent<PointToFollow>();
  ASSERT_NE(point, nullptr);
  ASSERT_NE(point->Body(), nullptr);
  auto* trigger = root->GetComponent<rs::Collider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger()) << "the leader point must not push the crowd";
  EXPECT_EQ(PointToFollow::FromCollider(trigger), point);
  EXPECT_EQ(root->layer(), Layer("Player"));

  point->SetCanMove(true);
  root->AddComponent<JoystickPush>()->point = point;
  // Gives the push time to build up speed; the final velocity is checked against a range, so small
  // tuning changes do not fail the test.
  StepSteps(100);
  const float speed = point->Body()->velocity().z;
  EXPECT_GT(speed, 5.0f);
  EXPECT_LT(speed, 9.0f);
  EXPECT_NEAR(point->Position().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace roadsquad::testing
