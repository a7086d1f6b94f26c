#pragma once
// TestWorld: a fresh engine for each test. It resets every scene, object, routine, clock and
// the random seed, makes an empty active scene, and steps frames at a fixed frame time.
//
//   class GateTest : public rs::testing::TestWorld {};
//   TEST_F(GateTest, Opens) { auto* gate = rs::GameObject::Create("Gate"); StepSeconds(2); }

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace rs::testing {

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    scene = SceneManager::CreateScene("Test");
  }
  void TearDown() override { Engine::Reset(); }

  // One frame of `seconds` real time.
  void StepFrame(float seconds = 1.0f / 60.0f) { Engine::Tick(seconds); }
  void StepFrames(int count, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) Engine::Tick(seconds);
  }
  // Frames of frameSeconds until `seconds` of real time have passed.
  void StepSeconds(double seconds, float frameSeconds = 1.0f / 60.0f) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    StepFrames(frames, frameSeconds);
  }

  Scene* scene = nullptr;
};

}  // namespace rs::testing
