// Bullet: the two endings (contact, range) happen once between them; explosive bullets blast
// once, after their delay, through a 20-slot buffer; damage and the critical flag reach what
// was hit; impact and blast effects go back to the pool by themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "game/camera/camera_controller.h"
#include "tests/game/weapons/weapons_test_support.h"

namespace roadsquad::testing {
namespace {

// Follows bullets from the shot to their end and counts what they do to their surroundings.
// FireOne sends one bullet out of the muzzle, the test steps time, and then the HitRecorders on
// the walls and the pool's counts tell what happened. An ended bullet is parked in the pool, so
// its pointer can still be read afterwards. Many tests let more time pass and count again, because
// a second ending would show only then. ExplosionTest skips the flight and calls ExplosionDamage
// on a bullet taken straight from the pool.
class BulletTest : public WeaponsTest {
 protected:
  // One bullet straight along +z from the origin.
  Bullet* FireOne(float damage = 7.0f, float range = 100.0f, bool isCritical = false,
                  rs::Vector3 direction = {0, 0, 1}) {
    muzzle->bulletsCount = 1;
    // A single bullet is turned by the whole scatter angle, so anything but 0 would send it off
    // the given direction.
    muzzle->scatterAngle = 0;
    muzzle->Fire(direction, damage, shooter, range, isCritical);
    std::vector<Bullet*> live = LiveBullets();
    // Earlier bullets must be back in the pool before a new one is fired, or this count fails. The
    // result is null when nothing was fired, so callers check it.
    EXPECT_EQ(live.size(), 1u);
    return live.empty() ? nullptr : live.front();
  }
  int Spawned() const { return rs::Pool::SpawnedCount(*bulletTemplate); }
};

TEST_F(BulletTest, ContactEndsTheBulletOnceAndHitsWhatItTouched) {
  auto impact = EffectTemplate("Impact", true, 0.5f);
  UseBullet(BulletTemplate({}));
  rs::GameObject* target = MakeWall("Target", {0, 0, 3}, {2, 2, 1}, true);
  MakeWall("Wall", {0, 0, -3}, {2, 2, 1}, false);

  Bullet* bullet = FireOne(7.0f, 100.0f, true);
  ASSERT_NE(bullet, nullptr);
  // Set on the fired copy, before the first step. The target's face is at z = 2.5, about 0.125 s
  // away at 20 m/s.
  bullet->hitEffectTemplate.Set(impact);
  // Contact comes after about 0.125 s and the effect lasts 0.5 s more, so at 0.5 s it is still
  // out. The later wait of 0.6 s takes the clock well past its end.
  StepSeconds(0.5);
  auto& hits = target->GetComponent<HitRecorder>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].damage, 7.0f);
  EXPECT_TRUE(hits[0].isCritical);
  EXPECT_FALSE(bullet->canCollide);
  EXPECT_EQ(Spawned(), 0) << "a plain bullet goes back at once";
  EXPECT_EQ(rs::Pool::IdleCount(*bulletTemplate), 1);

  // The impact effect appeared at the contact point and goes back after its delay.
  ASSERT_EQ(rs::Pool::SpawnedCount(*impact), 1);
  StepSeconds(0.6);
  EXPECT_EQ(rs::Pool::SpawnedCount(*impact), 0);
  EXPECT_EQ(hits.size(), 1u);

  // A wall without the reaction interface just ends the bullet.
  bullet = FireOne(7.0f, 100.0f, false, {0, 0, -1});
  ASSERT_NE(bullet, nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(Spawned(), 0);
  // The wall has no recorder, so this only shows that the first target was not hit again.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BulletTest, PlainBulletEndsAtItsRangeWhereItIs) {
  UseBullet(BulletTemplate({}));
  Bullet* bullet = FireOne(7.0f, 2.0f);
  ASSERT_NE(bullet, nullptr);
  // Each step covers 20 x 0.02 = 0.4 m. Five steps give exactly the range, which is not enough to
  // end the bullet; the sixth reaches 2.4 m and does.
  Step(5);  // 2.0 m: not beyond the range yet
  EXPECT_EQ(Spawned(), 1);
  Step();
  EXPECT_EQ(Spawned(), 0);
  EXPECT_NEAR(bullet->transform()->position().z, 2.4f, 1e-3f);
}

TEST_F(BulletTest, ExplosiveBulletEndsOnceWhenRangeAndContactCoincide) {
  BulletSettings settings;
  settings.shouldExplode = true;
  settings.explosionRadius = 2.0f;
  // The blast looks on the layer of the wall that the bullet touches. One hit together with one
  // blast means that the contact itself deals no damage of its own when the bullet explodes.
  settings.explosionLayerMask = 1 << LAYER_WALLS;
  settings.bulletDestroyDelay = 1.0f;  // it lingers after the blast
  UseBullet(BulletTemplate(settings));
  auto impact = EffectTemplate("Impact", true, 5.0f);  // made only by a contact ending
  // Front face at z = 2.5; the bullet gets there in the same frame that takes it past 2.2 m.
  rs::GameObject* wall = MakeWall("Wall", {0, 0, 3}, {4, 4, 1}, true);
  Bullet* bullet = FireOne(9.0f, 2.2f);
  ASSERT_NE(bullet, nullptr);
  bullet->hitEffectTemplate.Set(impact);

  // A frame of 0.1 s holds five physics steps, so the bullet moves 2 m between two range checks.
  // That lets the contact and the passed range fall into the same frame.
  StepFrame(0.1f);  // 5 steps: 2.0 m
  auto& hits = wall->GetComponent<HitRecorder>()->hits;
  EXPECT_TRUE(hits.empty());
  StepFrame(0.1f);  // contact at the face, and beyond the range by the frame's end
  EXPECT_EQ(rs::Pool::SpawnedCount(*impact), 1) << "the contact ended it";
  EXPECT_GT(bullet->transform()->position().z, 2.2f) << "the range check would end it too";
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].damage, 9.0f);
  EXPECT_EQ(wall->GetComponent<HitRecorder>()->blasts.size(), 1u);

  // The bullet ended during the second long frame and lingers for 1 s. After 0.5 s it is still
  // out, after 1.1 s it is gone.
  StepSeconds(0.5);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(Spawned(), 1) << "still lingering for its destroy delay";
  StepSeconds(0.6);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BulletTest, ExplosiveBulletPastItsRangeExplodesOnceWhileItLingers) {
  BulletSettings settings;
  settings.shouldExplode = true;
  settings.explosionRadius = 3.0f;
  // The walls are included so that a second blast at the far wall would be recorded there.
  settings.explosionLayerMask = (1 << LAYER_TARGETS) | (1 << LAYER_WALLS);
  settings.bulletDestroyDelay = 1.0f;
  UseBullet(BulletTemplate(settings));
  // Beside the flight path (bullets pass targets), within the blast radius.
  rs::GameObject* target =
      MakeWall("Target", {1.5f, 0, 2.5f}, {0.5f, 0.5f, 0.5f}, true, LAYER_TARGETS);
  // Something to hit later, far beyond the range: the ended bullet must not react.
  MakeWall("Wall", {0, 0, 12}, {4, 4, 1}, true);
  // The bullet ends at z = 2.4, where the target is about 1.5 m away and inside the 3 m blast. The
  // far wall, with its face at 11.5, is well outside it.
  Bullet* bullet = FireOne(5.0f, 2.0f);
  ASSERT_NE(bullet, nullptr);

  // Flying on at 20 m/s would reach the wall after about 0.58 s, so 0.9 s gives a wrong second
  // reaction time to happen. The hand-back is due at about 1.12 s and has not come yet.
  StepSeconds(0.9);  // past the range after 0.12 s, then on to the wall
  auto& hits = target->GetComponent<HitRecorder>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].damage, 5.0f);
  EXPECT_EQ(Spawned(), 1);
  StepSeconds(0.5);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_TRUE(rs::GameObject::Find("Wall")->GetComponent<HitRecorder>()->hits.empty());
}

TEST_F(BulletTest, BulletOfADestroyedShooterEndsWhereItIs) {
  BulletSettings settings;
  settings.shouldExplode = true;
  settings.explosionRadius = 3.0f;
  settings.explosionLayerMask = 1 << LAYER_TARGETS;
  UseBullet(BulletTemplate(settings));
  rs::GameObject* target =
      MakeWall("Target", {1.0f, 0, 1.2f}, {0.5f, 0.5f, 0.5f}, true, LAYER_TARGETS);
  // The range of 100 m and the free path leave the missing shooter as the only reason for this
  // bullet to end.
  Bullet* bullet = FireOne(5.0f, 100.0f);
  ASSERT_NE(bullet, nullptr);
  Step(2);
  const float zBefore = bullet->transform()->position().z;
  rs::Destroy(shooter->gameObject());
  Step();  // the next frame's check finds the shooter gone and ends the bullet where it is
  auto& blasts = target->GetComponent<HitRecorder>()->blasts;
  ASSERT_EQ(blasts.size(), 1u);
  // The bullet still moves through one more step of 0.4 m before the check ends it: 0.8 m becomes
  // 1.2 m, level with the target.
  EXPECT_NEAR(blasts[0].position.z, zBefore + 0.4f, 1e-3f);
  EXPECT_NEAR(blasts[0].position.z, bullet->transform()->position().z, 1e-3f);
  Step(10);
  EXPECT_EQ(blasts.size(), 1u);
  EXPECT_EQ(Spawned(), 0);
}

TEST_F(BulletTest, DelayedBlastArmsAWarningThenGoesOffOnce) {
  auto warning = EffectTemplate("Warning", false);
  auto blastEffect = EffectTemplate("Blast", true, 0.5f);
  BulletSettings settings;
  settings.shouldExplode = true;
  settings.explosionRadius = 2.0f;
  settings.explosionLayerMask = 1 << LAYER_WALLS;
  settings.explodeDelay = 0.5f;
  settings.bulletDestroyDelay = 0.5f;
  UseBullet(BulletTemplate(settings));
  rs::GameObject* wall = MakeWall("Wall", {0, 0, 1.5f}, {4, 4, 1}, true);
  Bullet* bullet = FireOne(4.0f, 100.0f);
  ASSERT_NE(bullet, nullptr);
  // Both effects are set on the fired copy before it moves, as the contact comes within the first
  // few steps.
  bullet->preExplodeEffect.Set(warning);
  bullet->explodeEffect.Set(blastEffect);

  Step(5);  // contact at z = 1
  auto& hits = wall->GetComponent<HitRecorder>()->hits;
  EXPECT_TRUE(hits.empty()) << "armed, not yet gone off";
  EXPECT_EQ(rs::Pool::SpawnedCount(*warning), 1);
  EXPECT_EQ(rs::Pool::SpawnedCount(*blastEffect), 0);

  // Contact is at about 0.05 s, so the blast is due near 0.55 s and the hand-back near 1.05 s. The
  // clock now stands at 0.65 s, between the two; the next wait takes it to 1.15 s, past both the
  // hand-back and the blast effect's 0.5 s.
  StepSeconds(0.55);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(rs::Pool::SpawnedCount(*blastEffect), 1);
  EXPECT_EQ(Spawned(), 1);
  StepSeconds(0.5);
  EXPECT_EQ(Spawned(), 0) << "handed back after explodeDelay + bulletDestroyDelay";
  EXPECT_EQ(rs::Pool::SpawnedCount(*blastEffect), 0);
  EXPECT_EQ(hits.size(), 1u);
  // A warning without an EffectHandler still goes back, after the loose-effect lifetime.
  StepSeconds(Bullet::LOOSE_EFFECT_LIFETIME);
  EXPECT_EQ(rs::Pool::SpawnedCount(*warning), 0);
}

class ExplosionTest : public BulletTest {
 protected:
  // An explosive bullet out of the pool, not fired, carrying `damage`.
  Bullet* ArmedBullet(float damage, float radius) {
    BulletSettings settings;
    settings.shouldExplode = true;
    settings.explosionRadius = radius;
    settings.explosionForce = 50.0f;
    settings.explosionLayerMask = 1 << LAYER_TARGETS;
    UseBullet(BulletTemplate(settings));
    // The height of 10 doesn't matter: ExplosionDamage is given the blast's centre and doesn't use
    // the bullet's own position.
    Bullet* bullet = rs::Pool::SpawnAs<Bullet>(*bulletTemplate, {0, 10, 0}, rs::math::kIdentity);
    // Has to come before a blast, since it makes the buffer that collects the hit colliders. The
    // flag marks the bullet as critical, and the recorded hits must show that.
    bullet->Initialize(shooter, true);
    // In a normal shot the damage comes in through Fire, which these tests skip.
    bullet->SetDamage(damage);
    return bullet;
  }
};

TEST_F(ExplosionTest, BlastCatchingMoreThanTwentyCollidersHitsTheFirstTwenty) {
  Bullet* bullet = ArmedBullet(10.0f, 3.0f);
  ASSERT_NE(bullet->hitAfterExplodeColliders, nullptr) << "made when initialised";
  std::vector<HitRecorder*> targets;
  // A 5 by 5 grid with 0.5 m spacing, from -1 to 1 on both axes. The corners are about 1.41 m from
  // the centre, inside the 3 m radius, so only the buffer size limits the hits.
  for (int i = 0; i < 25; ++i) {
    const float x = static_cast<float>(i % 5) - 2.0f;
    const float z = static_cast<float>(i / 5) - 2.0f;
    targets.push_back(MakeWall("Target" + std::to_string(i), {x * 0.5f, 0, z * 0.5f},
                               {0.2f, 0.2f, 0.2f}, true, LAYER_TARGETS)
                          ->GetComponent<HitRecorder>());
  }
  // Stands right at the centre of the blast, so only its layer can keep it from being hit.
  HitRecorder* offMask = MakeWall("OffMask", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true, LAYER_WALLS)
                             ->GetComponent<HitRecorder>();
  Step();

  bullet->ExplosionDamage({0, 0, 0});
  int hitCount = 0;
  for (int i = 0; i < 25; ++i) {
    const HitRecorder* t = targets[i];
    // Relies on the physics query filling the buffer in the order the targets were made: 0 to 19
    // fit, 20 to 24 do not.
    if (i < 20) {
      ASSERT_EQ(t->hits.size(), 1u) << "target " << i;
      EXPECT_EQ(t->hits[0].damage, 10.0f) << "the default curve gives full damage";
      EXPECT_TRUE(t->hits[0].isCritical);
      ASSERT_EQ(t->blasts.size(), 1u);
      EXPECT_EQ(t->blasts[0].force, 50.0f);
      EXPECT_EQ(t->blasts[0].radius, 3.0f);
    } else {
      EXPECT_TRUE(t->hits.empty()) << "target " << i << " is past the buffer";
    }
    hitCount += static_cast<int>(t->hits.size());
  }
  EXPECT_EQ(hitCount, Bullet::EXPLODE_HIT_COLLIDERS_COUNT);
  EXPECT_TRUE(offMask->hits.empty()) << "not on the blast's layers";
}

TEST_F(ExplosionTest, DamageFollowsTheCurveOverDistanceByRadius) {
  Bullet* bullet = ArmedBullet(10.0f, 4.0f);
  // Full damage at the centre, falling to none at the radius. The curve is read at distance /
  // radius: at x = 1 that is 1 / 4, which gives 0.75 and a damage of 7.5.
  bullet->damageCurve = rs::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  struct Case {
    float x;
    float damage;
  };
  const std::vector<Case> cases{{0.0f, 10.0f}, {1.0f, 7.5f}, {2.0f, 5.0f}, {3.0f, 2.5f}};
  std::vector<HitRecorder*> targets;
  for (const Case& c : cases)
    targets.push_back(MakeWall("T", {c.x, 0, 0}, {0.2f, 0.2f, 0.2f}, true, LAYER_TARGETS)
                          ->GetComponent<HitRecorder>());
  Step();
  bullet->ExplosionDamage({0, 0, 0});
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(targets[i]->hits.size(), 1u);
    // The distance runs to the target's position, not to its nearest face. The face at 0.9 would
    // give 7.75 instead of 7.5.
    EXPECT_NEAR(targets[i]->hits[0].damage, cases[i].damage, 1e-3f) << "at x " << cases[i].x;
  }
}

TEST_F(ExplosionTest, ZeroRadiusBlastHitsWhatTouchesItAtFullStrength) {
  // A radius of 0 can't be used to divide the distance, so the damage has to stay at the full 10
  // without it.
  Bullet* bullet = ArmedBullet(10.0f, 0.0f);
  HitRecorder* target = MakeWall("T", {0.05f, 0, 0}, {0.2f, 0.2f, 0.2f}, true, LAYER_TARGETS)
                            ->GetComponent<HitRecorder>();
  Step();
  bullet->ExplosionDamage({0, 0, 0});
  for (const auto& hit : target->hits) EXPECT_EQ(hit.damage, 10.0f) << "no NaN from 0 / 0";
}

TEST_F(ExplosionTest, BlastShakesTheLiveCameraWhenAsked) {
  rs::GameObject* rig = Make("CameraController", {0, 5, -5});
  auto* controller = rig->AddComponent<CameraController>();
  auto* crowdCamera = Make("CrowdCamera", {0, 5, -5})->AddComponent<rs::VirtualCamera>();
  // The shake goes to the camera the controller holds as active, so this must be set before the
  // blast.
  controller->SetCurrentActiveVirtualCamera(crowdCamera);

  Bullet* bullet = ArmedBullet(10.0f, 3.0f);
  bullet->ExplosionDamage({0, 0, 0});
  EXPECT_EQ(crowdCamera->noise.amplitudeGain, 0.0f) << "this rocket does not shake";
  bullet->shouldShakeCamera = true;
  bullet->shakeAmplitude = 2.5f;
  // The same bullet is blasted a second time and now shakes the camera. ExplosionDamage itself
  // does not limit how often it runs; that a fired bullet explodes once is settled before it is
  // called.
  bullet->ExplosionDamage({0, 0, 0});
  EXPECT_EQ(crowdCamera->noise.amplitudeGain, 2.5f);
  StepSeconds(0.3);  // shakeTime 0.1
  EXPECT_EQ(crowdCamera->noise.amplitudeGain, 0.0f);
}

TEST_F(BulletTest, CriticalShotDamagesAUnitByItsFullDamage) {
  UseBullet(BulletTemplate({}));
  // On the wall layer, because bullets fly through the target layer without contact.
  rs::GameObject* enemy = Make("Enemy", {0, 0, 3}, LAYER_WALLS);
  enemy->AddComponent<rs::BoxCollider>()->SetSize({1, 2, 1});
  auto* unit = enemy->AddComponent<BaseUnit>();
  unit->healthSettings.healthPoints = 100.0f;
  unit->healthSettings.healDelay = 100.0f;  // no healing while the test looks
  unit->Initialize();

  Bullet* bullet = FireOne(36.0f, 100.0f, true);
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->IsCritical());
  EXPECT_EQ(bullet->Damage(), 36.0f);
  EXPECT_EQ(bullet->Shooter(), shooter);
  StepSeconds(0.5);
  // 100 - 36 = 64. The critical flag travels with the bullet but must not multiply the damage
  // again on arrival.
  EXPECT_FLOAT_EQ(unit->CurrentHealth(), 64.0f);
}

TEST_F(BulletTest, PooledBulletComesBackCleanForTheNextShot) {
  UseBullet(BulletTemplate({}));
  rs::GameObject* north = MakeWall("North", {0, 0, 3}, {2, 2, 1}, true);
  rs::GameObject* west = MakeWall("West", {-3, 0, 0}, {1, 2, 2}, true);
  // Differs from the second shot in damage, critical flag and direction, so a leftover of any of
  // them shows up at the west wall.
  Bullet* first = FireOne(7.0f, 100.0f, true);
  StepSeconds(0.5);
  // The bullet must be parked by now, or the second shot could not get the same copy back.
  ASSERT_EQ(Spawned(), 0);

  Bullet* second = FireOne(2.0f, 100.0f, false, {-1, 0, 0});
  EXPECT_EQ(second, first) << "the parked copy is reused";
  // The contact of the first flight switched this off, so it has to be switched on again for the
  // new one.
  EXPECT_TRUE(second->canCollide);
  EXPECT_TRUE(rs::math::NearlyEqual(second->transform()->position(), rs::math::kZero));
  Step();
  // Just under 20 m/s after a single step: nothing of the first flight's velocity is left to slow
  // or bend the new one.
  EXPECT_LT(second->rigidbody->velocity().x, -19.9f) << "flies the new way at full speed";
  StepSeconds(0.5);
  auto& northHits = north->GetComponent<HitRecorder>()->hits;
  auto& westHits = west->GetComponent<HitRecorder>()->hits;
  ASSERT_EQ(northHits.size(), 1u);
  ASSERT_EQ(westHits.size(), 1u);
  EXPECT_EQ(westHits[0].damage, 2.0f);
  EXPECT_FALSE(westHits[0].isCritical);
}

TEST_F(BulletTest, HandedBackEarlyBulletLosesItsPendingBlastAndHandBack) {
  BulletSettings settings;
  settings.shouldExplode = true;
  settings.explosionRadius = 2.0f;
  settings.explosionLayerMask = 1 << LAYER_WALLS;
  settings.explodeDelay = 0.5f;
  settings.bulletDestroyDelay = 0.5f;
  UseBullet(BulletTemplate(settings));
  rs::GameObject* wall = MakeWall("Wall", {0, 0, 1.5f}, {4, 4, 1}, true);
  Bullet* first = FireOne(4.0f, 100.0f);
  Step(5);                                 // armed on the wall
  rs::Pool::Despawn(first->gameObject());  // a level reset takes it back early

  // Flies away from the wall, so a hit recorded there could only come from the first shot's blast.
  Bullet* second = FireOne(4.0f, 100.0f, false, {0, 0, -1});
  ASSERT_EQ(second, first);
  // The old blast would be due about 0.45 s after the early return and the old hand-back about
  // 0.95 s after it, so both times have passed. The new bullet has flown 24 m, well within its
  // range of 100.
  StepSeconds(1.2);
  EXPECT_TRUE(wall->GetComponent<HitRecorder>()->hits.empty()) << "the old blast is gone";
  EXPECT_EQ(Spawned(), 1) << "the old hand-back must not end the new flight";
  EXPECT_TRUE(second->canCollide);
}

TEST_F(BulletTest, BulletMadeOutsideThePoolIsDestroyedAtItsEnd) {
  UseBullet(BulletTemplate({}));
  // Made by a plain instantiate, so the pool doesn't know this copy and can't park it.
  Bullet* shell = rs::InstantiateAs<Bullet>(*bulletTemplate, {0, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(shell, nullptr);
  // Stands in for what the muzzle does on a normal shot: initialise first, then fire, here with a
  // range of 1 m.
  shell->Initialize(shooter, false);
  shell->Fire({0, 0, 1}, 1.0f, shooter, 1.0f);
  // Taken while the object is alive. It turns false once the object is destroyed, whereas the raw
  // pointer must not be used after that.
  rs::Ref<rs::GameObject> object = shell->gameObject();
  // The range is passed on the third step, at 1.2 m after 0.06 s, which leaves plenty of time for
  // the destruction.
  StepSeconds(0.3);
  EXPECT_FALSE(object) << "handed back, so destroyed";
}

}  // namespace
}  // namespace roadsquad::testing
