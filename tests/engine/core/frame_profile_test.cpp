// FrameProfile (`roadsquad --stats`): frames are timed by phase only while it is on, and the
// report gives the medians and the draw calls the platform handed in.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/core.h"
#include "engine/core/frame_profile.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

// Busy for a moment every frame, so the game code phase has something to show.
class Busy : public Component {
  RS_COMPONENT(Busy)
 public:
  void Update() override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
};

class FrameProfileTest : public testing::TestWorld {
 protected:
  void TearDown() override {
    FrameProfile::SetEnabled(false);
    FrameProfile::Clear();
    TestWorld::TearDown();
  }
};

TEST_F(FrameProfileTest, TimesPhasesOnlyWhileOn) {
  GameObject::Create("Busy")->AddComponent<Busy>();
  FrameProfile::Clear();
  StepFrame();
  FrameProfile::EndFrame(5, 1);
  EXPECT_EQ(FrameProfile::FrameCount(), 0u) << "off: nothing is kept";

  FrameProfile::SetEnabled(true);
  const int draws[] = {4, 9, 6};
  for (int d : draws) {
    StepFrame();
    FrameProfile::EndFrame(d, 2);
  }
  EXPECT_EQ(FrameProfile::FrameCount(), 3u);
  EXPECT_GE(FrameProfile::MedianSeconds(FramePhase::GameCode), 150e-6);
  EXPECT_GE(FrameProfile::MedianFrameSeconds(),
            FrameProfile::MedianSeconds(FramePhase::GameCode));
  EXPECT_EQ(FrameProfile::MedianDrawCalls(), 6);
  EXPECT_EQ(FrameProfile::MaxDrawCalls(), 9);
  const std::string report = FrameProfile::Report();
  EXPECT_NE(report.find("3 frames"), std::string::npos) << report;
  EXPECT_NE(report.find("game code"), std::string::npos);
  EXPECT_NE(report.find("draw calls: median 6, most 9 (shadow pass: median 2)"), std::string::npos);
  EXPECT_EQ(FrameProfile::PhaseOfSystem("Physics"), FramePhase::Physics);
  EXPECT_EQ(FrameProfile::PhaseOfSystem("tweens"), FramePhase::Animation);
  EXPECT_EQ(FrameProfile::PhaseOfSystem("somebody new"), FramePhase::Other);
}

}  // namespace
}  // namespace rs
