// BulletController: the fan rule (an even count fires n + 1 bullets), the turning direction of
// positive angles, and bullets leaving the muzzle from the pool along their fan direction.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/weapons/weapons_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks how the muzzle spreads its bullets, first as bare angles and then in flight. One table of
// cases serves both: FanAngles is compared with it directly, and Fire sends out real bullets whose
// velocities after one step are turned back into angles. The muzzle, the shooter and the stepping
// helpers come from the WeaponsTest fixture, and UseBullet has to run before a shot can produce
// bullets.
struct FanCase {
  int bulletsCount;
  float scatterAngle;
  // In degrees and in rising order, which the flight test relies on when it sorts its own angles.
  std::vector<float> angles;
};

const std::vector<FanCase>& FanCases() {
  // An odd count spreads over the whole scatter angle: 5 bullets at 40 degrees stand 40 / 4 = 10
  // apart. An even count keeps the step of n bullets but adds one: 4 at 30 gives 30 / 3 = 10
  // apart, five bullets covering 40 degrees.
  static const std::vector<FanCase> cases{
      {0, 30, {30}},  // below 2: one bullet turned by the whole angle
      {1, 30, {30}},
      {2, 30, {-30, 0, 30}},  // even: n + 1
      {3, 30, {-15, 0, 15}},
      {4, 30, {-20, -10, 0, 10, 20}},  // -2s/3, -s/3, 0, s/3, 2s/3
      {5, 40, {-20, -10, 0, 10, 20}},
  };
  return cases;
}

class BulletControllerTest : public WeaponsTest {};

TEST_F(BulletControllerTest, FanAnglesFollowTheMuzzleRule) {
  for (const FanCase& c : FanCases()) {
    const std::vector<float> angles = BulletController::FanAngles(c.bulletsCount, c.scatterAngle);
    ASSERT_EQ(angles.size(), c.angles.size()) << "count " << c.bulletsCount;
    for (size_t i = 0; i < angles.size(); ++i)
      EXPECT_NEAR(angles[i], c.angles[i], 1e-4f) << "count " << c.bulletsCount << " #" << i;
  }
}

TEST_F(BulletControllerTest, PositiveAngleTurnsForwardTowardsLeft) {
  // The aim has length 2 and the result length 1, so the direction is normalised as well as
  // turned.
  const rs::Vector3 turned = BulletController::TurnedDirection({0, 0, 2}, 90);
  EXPECT_NEAR(turned.x, -1.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
  const rs::Vector3 flat = BulletController::TurnedDirection({0, 0, 0.000001f}, 30);
  EXPECT_EQ(flat, rs::math::kZero) << "a nearly zero aim stays zero";
}

TEST_F(BulletControllerTest, FiredBulletsFlyAlongTheFan) {
  UseBullet(BulletTemplate({}));
  for (const FanCase& c : FanCases()) {
    // One case each for a single bullet, an odd fan and an even fan.
    if (c.bulletsCount != 1 && c.bulletsCount != 3 && c.bulletsCount != 4) continue;
    SCOPED_TRACE(c.bulletsCount);
    muzzle->bulletsCount = c.bulletsCount;
    muzzle->scatterAngle = c.scatterAngle;
    muzzle->transform()->SetPosition({0, 1, 0});
    muzzle->Fire({0, 0, 5}, 3.0f, shooter, 100.0f, false);
    std::vector<Bullet*> bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), c.angles.size());
    for (Bullet* bullet : bullets)
      EXPECT_TRUE(rs::math::NearlyEqual(bullet->transform()->position(), {0, 1, 0}));

    Step();
    std::vector<float> flown;
    for (Bullet* bullet : bullets) {
      const rs::Vector3 v = bullet->rigidbody->velocity();
      EXPECT_NEAR(rs::math::Magnitude(v), 20.0f, 1e-3f) << "force x step length";
      // The minus sign makes left positive, as in TurnedDirection: a velocity of about (-10, 0,
      // 17.3) gives 30 degrees.
      flown.push_back(std::atan2(-v.x, v.z) * rs::math::kRad2Deg);
      // The body faces where it flies.
      const rs::Vector3 facing = bullet->transform()->forward();
      EXPECT_GT(glm::dot(facing, rs::math::Normalized(v)), 0.9999f);
      EXPECT_EQ(bullet->Damage(), 3.0f);
    }
    std::sort(flown.begin(), flown.end());
    for (size_t i = 0; i < flown.size(); ++i) EXPECT_NEAR(flown[i], c.angles[i], 1e-3f);
    // Clears the bullets so that the next case counts only its own.
    for (Bullet* bullet : bullets) bullet->DestroyBullet(0);
  }
}

TEST_F(BulletControllerTest, MissingTemplateFiresNothing) {
  // UseBullet is not called here, so the muzzle has no template to fire.
  muzzle->bulletsCount = 3;
  muzzle->Fire({0, 0, 1}, 3.0f, shooter, 100.0f, false);
  EXPECT_TRUE(LiveBullets().empty());
}

}  // namespace
}  // namespace roadsquad::testing
