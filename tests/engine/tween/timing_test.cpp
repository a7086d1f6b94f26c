/*
 * Pins down the exact frame on which tweens start, advance and complete. Probe supplies a plain
 * float to animate and EventLog collects callback lines, so a whole order of events is compared at
 * once. Components that create or watch a tween from inside the frame show where the tween update
 * sits: after Update and before LateUpdate. Expected frames depend on the clock starting at zero
 * in each test, and on counting whether the creating frame's time is included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

class TweenTimingTest : public TweenWorld {};

struct CompletionCase {
  float duration;
  float frameSeconds;
  int expectedFrame;
};

TEST_F(TweenTimingTest, CompletesOnTheFrameItsDurationIsReached) {
  // 0.3 s at 0.1 s frames and 0.5 s at 0.02 s frames sum a hair short in floats: the epsilon
  // must still complete them on the due frame, not one later.
  const CompletionCase cases[] = {
      {1.5f, 1.0f / 60.0f, 90}, {1.0f, 1.0f / 60.0f, 60}, {2.0f, 1.0f / 60.0f, 120},
      {1.0f, 1.0f / 30.0f, 30}, {0.3f, 0.1f, 3},          {0.5f, 0.02f, 25},
  };
  for (const auto& c : cases) {
    // Completion is compared with an absolute frame number, so the clock must restart for each
    // case. The reset comes before the new scene and the tween, which belong to the fresh engine
    // state.
    Engine::Reset();
    SceneManager::CreateScene("Test");
    Probe probe;
    uint64_t completedAt = 0;
    probe.To(10, c.duration).OnComplete([&] { completedAt = Time::frameCount(); });
    // The five spare frames let a late completion record its real frame, so a failure shows how
    // late it was instead of zero.
    for (int i = 0; i < c.expectedFrame + 5; ++i) StepFrame(c.frameSeconds);
    EXPECT_EQ(completedAt, static_cast<uint64_t>(c.expectedFrame))
        << c.duration << " s at " << c.frameSeconds;
    EXPECT_EQ(probe.value, 10.0f);
  }
}

TEST_F(TweenTimingTest, UnevenFramesFollowTheSummedTime) {
  const float frames[] = {0.013f, 0.041f, 0.007f, 0.033f, 0.020f, 0.150f, 0.001f, 0.066f};
  Probe probe;
  uint64_t completedAt = 0;
  probe.To(3, 1.5f).OnComplete([&] { completedAt = Time::frameCount(); });
  double elapsed = 0;
  uint64_t expectedFrame = 0;
  // One pass of the eight steps adds up to 0.331 s. Four passes give 1.324 s, and the sixth step
  // of the fifth pass lifts 1.438 s to 1.588 s, so the loop ends at frame 38.
  for (int i = 0; i < 200 && expectedFrame == 0; ++i) {
    const float dt = frames[i % 8];
    StepFrame(dt);
    elapsed += static_cast<double>(dt);
    // The sum is kept in double and given a small tolerance, so rounding in the test's own clock
    // does not move the expected frame.
    if (elapsed + 1e-5 >= 1.5) {
      expectedFrame = Time::frameCount();
    } else {
      EXPECT_NEAR(probe.value, 3.0 * elapsed / 1.5, 1e-4) << "frame " << Time::frameCount();
      EXPECT_EQ(completedAt, 0u);
    }
  }
  EXPECT_EQ(completedAt, expectedFrame);
  EXPECT_EQ(probe.value, 3.0f);
}

TEST_F(TweenTimingTest, DelayComesFirstAndStartValuesAreReadAfterIt) {
  Probe probe;
  EventLog log;
  probe.To(10, 1.0f)
      .SetDelay(0.5f)
      .OnStart(log.NoteWithFrame("start"))
      .OnComplete(log.NoteWithFrame("complete"));
  StepFrames(10);
  // Frame 10 lies inside the 30-frame delay. Had the start value been read at creation, the
  // halfway value would be 5 instead of 4 + (10 - 4) / 2 = 7.
  probe.value = 4;  // changed during the delay: the tween starts from here
  StepFrames(20);
  EXPECT_NEAR(probe.value, 4.0f, 1e-5);
  StepFrames(30);  // 1.0 s: halfway
  EXPECT_NEAR(probe.value, 7.0f, 1e-4);
  StepFrames(30);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start@30", "complete@90"}));
  EXPECT_EQ(probe.value, 10.0f);
}

// Makes a tween from its Update, before the frame's tween update.
class TweenMaker : public Component {
  RS_COMPONENT(TweenMaker)
 public:
  Probe* probe = nullptr;
  EventLog* log = nullptr;
  bool made = false;
  void Update() override {
    // Update runs on each frame, and without this guard every one would add another tween and more
    // log lines.
    if (made) return;
    made = true;
    probe->To(1, 0.5f)
        .OnStart(log->NoteWithFrame("start"))
        .OnComplete(log->NoteWithFrame("complete"));
  }
};

TEST_F(TweenTimingTest, TweenMadeInUpdateStartsThatFrameAndCountsFromTheNext) {
  Probe probe;
  probe.value = -1;
  EventLog log;
  auto* maker = MakeObject()->AddComponent<TweenMaker>();
  // Both pointers must be set before the first StepFrame, because Update dereferences them without
  // a check.
  maker->probe = &probe;
  maker->log = &log;
  StepFrame();  // Start runs; Update makes the tween; the tween update starts it at once
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start@1"}));
  EXPECT_EQ(probe.value, -1.0f);
  // Frame 1 starts the tween but adds no progress, so the 30 frames of its half second are 2 to
  // 31.
  StepFrames(30);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start@1", "complete@31"}));
}

TEST_F(TweenTimingTest, TweenMadeInACallbackStartsOnTheNextUpdate) {
  Probe first, second;
  EventLog log;
  first.To(1, 0.5f).OnComplete([&] {
    log.lines.push_back("first done@" + std::to_string(Time::frameCount()));
    second.To(1, 0.5f)
        .OnStart(log.NoteWithFrame("second start"))
        .OnComplete(log.NoteWithFrame("second done"));
    // Even a zero delay does not run inside the current tween update; it waits for frame 31.
    Tweens::DelayedCall(0, log.NoteWithFrame("delayed call"));
  });
  StepFrames(70);
  // Unlike a tween made in Update, the second one counts the frame it starts on: frames 31 to 60
  // are its 30 frames.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"first done@30", "second start@31",
                                                 "delayed call@31", "second done@60"}));
}

class Watcher : public Component {
  RS_COMPONENT(Watcher)
 public:
  Probe* probe = nullptr;
  float inUpdate = -1, inLateUpdate = -1;
  void Update() override { inUpdate = probe->value; }
  void LateUpdate() override { inLateUpdate = probe->value; }
};

TEST_F(TweenTimingTest, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
  Probe probe;
  auto* watcher = MakeObject()->AddComponent<Watcher>();
  watcher->probe = &probe;
  StepFrame();
  probe.To(1, 1.0f);
  StepFrames(30);
  EXPECT_NEAR(watcher->inLateUpdate, 0.5f, 1e-4);
  // Update sees the value left by the previous frame, so on the tween's 30th frame it reads 29/60
  // while LateUpdate already reads 30/60.
  EXPECT_NEAR(watcher->inUpdate, 29.0f / 60.0f, 1e-4);
}

TEST_F(TweenTimingTest, ZeroDurationTweenJumpsOnItsFirstUpdate) {
  Probe probe;
  EventLog log;
  // Nothing here kills the tween by hand: completing it also kills it, so all five callbacks fire
  // within one frame, with kill last.
  probe.To(5, 0)
      .OnStart(log.Note("start"))
      .OnUpdate(log.Note("update"))
      .OnStepComplete(log.Note("step"))
      .OnComplete(log.Note("complete"))
      .OnKill(log.Note("kill"));
  StepFrame();
  EXPECT_EQ(probe.value, 5.0f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

}  // namespace
}  // namespace rs::testing
