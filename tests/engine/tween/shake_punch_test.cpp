/*
 * These tests check shakes, which use random numbers, and punches, which follow a fixed swing.
 * Both must stay within their strength and come back to the start value. Shakes are sampled frame
 * by frame after seeding the shared random generator, so runs can be compared. Punches record
 * their extremes through the update callback. The checks on a smallest movement are there because
 * a tween that did nothing would meet the upper limits as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

class ShakePunchTest : public TweenWorld {
 protected:
  // Positions of a shaken object, one per frame, for a run from a given seed.
  std::vector<Vector3> ShakeRun(uint32_t seed, Vector3 start) {
    // The seed has to be set before the shake is made and stepped, so that its random draws start
    // from a known state.
    Random::InitState(seed);
    Transform* t = MakeObject("Shaken")->transform();
    t->SetPosition(start);
    Tweens::ShakePosition(t, 1.0f, Vector3(2, 1, 0), 12, 90, true);
    std::vector<Vector3> positions;
    // The shake ends at frame 60. The two extra frames show whether the object then stays at rest.
    for (int i = 0; i < 62; ++i) {
      StepFrame();
      positions.push_back(t->position());
    }
    // The object goes before the next run starts, and the extra frame lets the destruction take
    // effect.
    Destroy(t->gameObject());
    StepFrame();
    return positions;
  }
};

TEST_F(ShakePunchTest, ShakesAreTheSameForTheSameSeed) {
  const Vector3 start{3, 4, 5};
  const auto first = ShakeRun(42, start);
  const auto again = ShakeRun(42, start);
  const auto other = ShakeRun(43, start);
  ASSERT_EQ(first.size(), again.size());
  int differing = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], again[i]) << "frame " << i;
    if (!math::NearlyEqual(first[i], other[i])) ++differing;
  }
  // Two seeds may agree on some frames, above all at rest after the end, so about half of the 62
  // frames have to differ, not all of them.
  EXPECT_GT(differing, 30);
}

TEST_F(ShakePunchTest, AShakeStaysWithinItsFadingStrengthAndEndsAtTheStart) {
  const Vector3 start{3, 4, 5};
  const auto positions = ShakeRun(7, start);
  float biggest = 0;
  for (size_t i = 0; i < 60; ++i) {
    // 12 jolts in 1 s, each at most (1 - k / 12) of the strength.
    const float t = static_cast<float>(i + 1) / 60.0f;
    // At frame 30, t is 0.5 and six of the 12 jolts are over, so the envelope is 0.5 and x may
    // stray by 1 at most. The small number inside floor stops rounding from dropping a jolt that
    // is just due, and the one outside gives the comparison some slack.
    const float envelope = 1.0f - std::floor(t * 12.0f + 1e-4f) / 12.0f + 1e-4f;
    const Vector3 d = positions[i] - start;
    EXPECT_LE(std::fabs(d.x), 2.0f * envelope) << "frame " << i;
    EXPECT_LE(std::fabs(d.y), 1.0f * envelope) << "frame " << i;
    EXPECT_EQ(d.z, 0.0f);  // no strength on z
    biggest = std::max(biggest, glm::length(d));
  }
  EXPECT_GT(biggest, 0.2f);
  EXPECT_EQ(positions[59], start);  // 1 s: the shake has ended exactly at the start
  EXPECT_EQ(positions.back(), start);
}

TEST_F(ShakePunchTest, RotationShakeReturnsToTheStartRotation) {
  Random::InitState(3);
  Transform* t = MakeObject()->transform();
  const Quaternion start = math::Euler(0, 30, 0);
  t->SetLocalRotation(start);
  float biggest = 0;
  // The peak is taken on each update, as the angle at the end says nothing about how far the shake
  // went.
  Tweens::ShakeRotation(t, 0.5f, 20.0f).OnUpdate([&] {
    biggest = std::max(biggest, math::Angle(t->localRotation(), start));
  });
  StepSeconds(1);
  EXPECT_GT(biggest, 5.0f);
  // The strength is 20 degrees, with one degree of slack for measuring the angle.
  EXPECT_LE(biggest, 21.0f);
  EXPECT_LT(math::Angle(t->localRotation(), start), 0.2f);
}

TEST_F(ShakePunchTest, PunchKicksOutSwingsBackAndSettles) {
  struct Case {
    float elasticity;
    float lowest;  // how far below the start it swings
  };
  // vibrato 4 over 1 s: offsets every 0.2 s are 0, +2, -1.5e, +1, -0.5e, 0.
  const Case cases[] = {{1.0f, -1.5f}, {0.5f, -0.75f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    Engine::Reset();
    SceneManager::CreateScene("Test");
    Transform* t = MakeObject()->transform();
    t->SetLocalPosition({0, 1, 0});
    float lowest = 10, highest = -10;
    // Offsets are taken from the start height of 1, so the extremes compare directly with the
    // punch of 2.
    Tweens::PunchPosition(t, {0, 2, 0}, 1.0f, 4, c.elasticity).OnUpdate([&] {
      lowest = std::min(lowest, t->localPosition().y - 1);
      highest = std::max(highest, t->localPosition().y - 1);
    });
    StepFrames(12);  // 0.2 s: the full kick
    EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-4f) << c.elasticity;
    StepSeconds(1);
    // The low point falls at 0.4 s, which is exactly frame 24, so a sampled extreme can match it
    // closely. With elasticity 0.5 it is half of -1.5, or -0.75.
    EXPECT_NEAR(lowest, c.lowest, 1e-3f) << c.elasticity;
    EXPECT_NEAR(highest, 2.0f, 1e-4f);
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
  }
}

TEST_F(ShakePunchTest, PunchScaleAndRotationSettleBack) {
  Transform* t = MakeObject()->transform();
  // A scale other than 1 shows that the punch returns to the start value and not to a default.
  t->SetLocalScale({2, 2, 2});
  Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.3f);
  Tweens::PunchRotation(t, {0, 0, 30}, 0.3f);
  // Six frames are 0.1 s of the 0.3 s punch, so the rotation is checked in mid swing.
  StepFrames(6);
  EXPECT_GT(math::Angle(t->localRotation(), math::kIdentity), 1.0f);
  StepSeconds(0.5);
  EXPECT_TRUE(math::NearlyEqual(t->localScale(), {2, 2, 2}));
  EXPECT_LT(math::Angle(t->localRotation(), math::kIdentity), 0.2f);
}

}  // namespace
}  // namespace rs::testing
