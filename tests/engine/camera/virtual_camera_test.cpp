/*
 * Checks the pose one VirtualCamera works out each frame: follow offset, damping, look-at and
 * noise. Each test moves the target, steps the world and compares the camera's state with a
 * position worked out by hand. The raw state is the pose before the shake, so the difference
 * between the two states is the noise alone. Tests that need the same start twice reset the engine
 * and run SetUp again, which refills the fixture's pointers with new objects. The last two tests
 * cover the JSON reader for noise profiles and the noise function itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

// A sixteenth of a second is exact in binary floating point, so 16 frames add up to one second
// without rounding error.
constexpr float FRAME = 1.0f / 16.0f;

class VirtualCameraTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    brain = GameObject::Create("MainCamera")->AddComponent<CameraBrain>();
    target = GameObject::Create("Leader")->transform();
    cam = GameObject::Create("CrowdCamera")->AddComponent<VirtualCamera>();
  }
  void Frames(int n) { StepFrames(n, FRAME); }

  CameraBrain* brain = nullptr;
  Transform* target = nullptr;
  VirtualCamera* cam = nullptr;
};

TEST_F(VirtualCameraTest, FollowsAtTheOffsetInWorldOrTargetAxes) {
  cam->follow = target;
  cam->followOffset = {0, 5, -5};
  target->SetPosition({2, 0, 3});
  Frames(1);
  EXPECT_EQ(cam->state().position, Vector3(2, 5, -2));
  EXPECT_EQ(cam->transform()->position(), Vector3(2, 5, -2))
      << "the camera object stands where it films from";
  EXPECT_EQ(brain->transform()->position(), Vector3(2, 5, -2));

  // A quarter turn about y leads the target to face +x. World offsets stay as they are, so the
  // camera must not move.
  target->SetRotation(math::Euler(0, 90, 0));
  Frames(1);
  EXPECT_EQ(cam->state().position, Vector3(2, 5, -2))
      << "world offset ignores the target's heading";

  // In the target's own axes the offset (0, 5, -5) now points to -x: (2, 0, 3) + (-5, 5, 0) = (-3,
  // 5, 3).
  cam->followOffsetSpace = FollowOffsetSpace::TargetLocal;
  Frames(1);
  EXPECT_NEAR(cam->state().position.x, 2.0f - 5.0f, 1e-5f) << "behind a target facing +x is -x";
  EXPECT_NEAR(cam->state().position.y, 5.0f, 1e-5f);
  EXPECT_NEAR(cam->state().position.z, 3.0f, 1e-5f);
}

TEST_F(VirtualCameraTest, DampingLagsPerAxisAndClosesInItsTime) {
  cam->follow = target;
  cam->followOffset = {0, 0, 0};
  cam->followDamping = {1.0f, 0.0f, 0.0f};
  // This first frame places the camera at the target. Only then is there a previous pose to damp
  // from, so the move below is seen as a lag.
  Frames(1);
  target->SetPosition({10, 10, 0});
  Frames(1);
  EXPECT_GT(cam->state().position.x, 0.5f);
  EXPECT_LT(cam->state().position.x, 5.0f);
  EXPECT_FLOAT_EQ(cam->state().position.y, 10.0f) << "an undamped axis follows at once";
  // With the frame above this makes 16 frames, one second, equal to the damping time on x. One
  // percent of the gap of 10 is left, hence 9.9.
  Frames(15);  // one second after the move
  EXPECT_NEAR(cam->state().position.x, 9.9f, 1e-3f) << "99% of the gap closed in the damping time";
}

TEST_F(VirtualCameraTest, EnablingAgainPlacesTheCameraWithoutDamping) {
  cam->follow = target;
  cam->followOffset = {0, 0, -1};
  cam->followDamping = Vector3(2.0f);
  Frames(1);
  cam->SetEnabled(false);
  target->SetPosition({50, 0, 0});  // a teleport while the camera is off
  Frames(1);
  cam->SetEnabled(true);
  // Enabling drops the validity of the old pose at once, before any frame runs. The next frame
  // therefore lands on the target plus offset instead of easing 50 units across.
  EXPECT_FALSE(cam->previousStateIsValid);
  Frames(1);
  EXPECT_EQ(cam->state().position, Vector3(50, 0, -1));

  target->SetPosition({60, 0, 0});
  // The target and the damped pose are both shifted by 10, so no gap opens. Without the call the 2
  // s damping would leave the camera well short of 60 after one frame.
  cam->OnTargetObjectWarped(target, {10, 0, 0});
  Frames(1);
  EXPECT_NEAR(cam->state().position.x, 60.0f, 1e-4f) << "a warp moves the damped pose along";
}

TEST_F(VirtualCameraTest, LooksAtTheTargetOrKeepsItsOwnRotation) {
  cam->transform()->SetPosition({0, 0, -10});
  cam->transform()->SetRotation(math::Euler(20, 0, 0));
  Frames(1);
  EXPECT_LT(math::Angle(cam->state().rotation, math::Euler(20, 0, 0)), 1e-3f)
      << "no look-at: a fixed rotation";

  cam->lookAt = target;
  // The target is level with the camera and 10 units along +x, so the forward vector must become
  // +x.
  target->SetPosition({10, 0, -10});
  Frames(1);
  Vector3 forward = cam->state().rotation * math::kForward;
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);

  cam->lookAtDamping = 0.5f;
  // Seen from (0, 0, -10) the origin lies along +z, a turn of 90 degrees. After one frame the
  // damped rotation must have left the start and not yet reached the end.
  target->SetPosition({0, 0, 0});
  Frames(1);
  float partly = math::Angle(cam->state().rotation, math::LookRotation({0, 0, 1}));
  EXPECT_GT(partly, 5.0f);
  EXPECT_LT(partly, 85.0f);
  // 17 frames since the move are a little over one second, more than twice the damping time of 0.5
  // s.
  Frames(16);
  EXPECT_LT(math::Angle(cam->state().rotation, math::LookRotation({0, 0, 1})), 0.5f);
}

// Follows a target along a path and records what the camera shows each frame.
std::vector<CameraState> Record(VirtualCamera* cam, Transform* target, int frames, float frame) {
  std::vector<CameraState> out;
  for (int i = 0; i < frames; ++i) {
    // The path depends on the frame index alone, so two recordings with the same settings can be
    // compared for equality.
    target->SetPosition({0.3f * static_cast<float>(i), 0, 0.7f * static_cast<float>(i)});
    Engine::Tick(frame);
    out.push_back(cam->state());
  }
  return out;
}

TEST_F(VirtualCameraTest, NoiseAmplitudeZeroIsExactlyNoShake) {
  cam->follow = target;
  cam->lookAt = target;
  cam->followOffset = {0, 12, -8};
  cam->followDamping = {0.3f, 0.3f, 0.3f};
  // The states are compared for exact equality, so a shake scaled down to almost nothing would
  // fail. The frequency gain of 3 must not matter at amplitude 0.
  cam->noise.amplitudeGain = 0.0f;
  cam->noise.frequencyGain = 3.0f;
  for (int i = 0; i < 40; ++i) {
    target->SetPosition({0.3f * static_cast<float>(i), 0, 0.7f * static_cast<float>(i)});
    Engine::Tick(FRAME);
    ASSERT_EQ(cam->state(), cam->rawState()) << "frame " << i;
    ASSERT_EQ(brain->outputState(), cam->rawState()) << "frame " << i;
  }
}

TEST_F(VirtualCameraTest, NoiseShakesDeterministicallyBySeed) {
  cam->follow = target;
  cam->followOffset = {0, 12, -8};
  cam->noise.amplitudeGain = 1.0f;
  cam->noise.seed = 4;
  std::vector<CameraState> first = Record(cam, target, 40, FRAME);

  int moved = 0;
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    // The target's path plus the offset (0, 12, -8), with no damping set here. What is left of the
    // distance is the shake.
    Vector3 still = Vector3(0.3f * static_cast<float>(i), 12, 0.7f * static_cast<float>(i) - 8);
    float off = math::Distance(first[static_cast<size_t>(i)].position, still);
    moved += off > 1e-4f ? 1 : 0;
    largest = std::max(largest, off);
  }
  EXPECT_GT(moved, 30) << "a shake moves the camera nearly every frame";
  EXPECT_LT(largest, 0.5f) << "a gentle shake at gain 1: the road stays in view";

  // The same set-up again, from a fresh world: the same shake.
  Engine::Reset();
  // The camera is a new object after the reset, so every setting has to be made again before
  // recording.
  SetUp();
  cam->follow = target;
  cam->followOffset = {0, 12, -8};
  cam->noise.amplitudeGain = 1.0f;
  cam->noise.seed = 4;
  std::vector<CameraState> second = Record(cam, target, 40, FRAME);
  EXPECT_EQ(first, second);

  Engine::Reset();
  SetUp();
  cam->follow = target;
  cam->followOffset = {0, 12, -8};
  cam->noise.amplitudeGain = 1.0f;
  cam->noise.seed = 5;
  std::vector<CameraState> other = Record(cam, target, 40, FRAME);
  EXPECT_NE(first, other) << "another seed, another shake";
}

TEST_F(VirtualCameraTest, AmplitudeGainScalesTheShake) {
  auto profile = std::make_shared<NoiseProfile>();
  profile->position[1] = {{1.5f, 0.1f}};
  cam->noise.SetProfile(profile);
  cam->noise.amplitudeGain = 1.0f;
  std::vector<float> one;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Subtracting the raw pose leaves the vertical shake of this frame, to be compared with the
    // same frame number at gain 3.
    one.push_back(cam->state().position.y - cam->rawState().position.y);
  }
  // The profile is held by the shared pointer here and outlives the reset, so both runs shake by
  // the same curve from the same start.
  Engine::Reset();
  SetUp();
  cam->noise.SetProfile(profile);
  cam->noise.amplitudeGain = 3.0f;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_NEAR(cam->state().position.y - cam->rawState().position.y,
                3.0f * one[static_cast<size_t>(i)], 1e-5f);
    EXPECT_EQ(cam->state().position.x, cam->rawState().position.x) << "the profile shakes only y";
  }
}

TEST_F(VirtualCameraTest, NoiseProfileFromJson) {
  std::string error;
  auto p = NoiseProfile::FromJsonText(
      R"({"seed": 9, "position": {"y": [{"frequency": 2, "amplitude": 0.1}]},
          "rotation": {"x": [{"frequency": 3, "amplitude": 1}, {"frequency": 7, "amplitude": 0.2}]}})",
      "Explosion", &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->seed, 9u);
  // The axes are stored by index: 0 is x, 1 is y. Each list in the JSON becomes one entry per
  // wave, in the order written.
  EXPECT_EQ(p->position[1].size(), 1u);
  EXPECT_EQ(p->rotation[0].size(), 2u);
  EXPECT_FLOAT_EQ(p->rotation[0][1].frequency, 7.0f);

  struct Case {
    const char* text;
    const char* expected;
  };
  // Each expected text is a part of the message: the path to the faulty field, or, for text that
  // is not valid JSON, the profile's name.
  const Case bad[] = {
      {R"({"position": {"w": []}})", "unknown axis 'position.w'"},
      {R"({"rotation": {"x": [{"frequency": 2, "amp": 1}]}})",
       "rotation.x[0]: unknown field 'amp'"},
      {R"({"shake": 1})", "unknown field 'shake'"},
      {R"({"position": {"x": [{"frequency": -1, "amplitude": 1}]}})", "frequency must be"},
      {"[1, 2", "'Explosion'"},
  };
  for (const Case& k : bad) {
    // A message left from the case before could otherwise satisfy the check below.
    error.clear();
    EXPECT_FALSE(NoiseProfile::FromJsonText(k.text, "Explosion", &error)) << k.text;
    EXPECT_NE(error.find(k.expected), std::string::npos) << error;
  }
}

TEST_F(VirtualCameraTest, GradientNoiseIsSmoothAndBounded) {
  float previous = GradientNoise(0.0, 7);
  EXPECT_EQ(previous, 0.0f);
  // The samples are 0.001 apart from 0 to 4. A step below 0.01 allows a slope of about 10 at most,
  // so a break at the whole numbers on the way would show.
  for (int i = 1; i <= 4000; ++i) {
    float v = GradientNoise(i * 0.001, 7);
    EXPECT_LE(std::abs(v), 1.0f);
    EXPECT_LT(std::abs(v - previous), 0.01f) << "no jumps between close samples";
    previous = v;
  }
  EXPECT_NE(GradientNoise(1.5, 7), GradientNoise(1.5, 8));
}

}  // namespace
}  // namespace rs::testing
