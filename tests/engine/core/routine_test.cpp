/*
 * Checks when routines, which are coroutines run by a component, start, resume and stop. Runner's
 * coroutines append marks to a log, often with the frame number, and the tests step the world and
 * compare that log with what should have run by then. RoutineScheduler::Count shows whether
 * stopped routines are really gone and not merely idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

class Runner : public Component {
  RS_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  bool flag = false;

  // The mark is taken by value so the coroutine keeps its own copy; a reference to the caller's
  // temporary string would dangle after the first suspension.
  Routine WaitThenMark(double seconds, std::string mark) {
    co_await WaitSeconds(seconds);
    log.push_back(mark + "@" + std::to_string(Time::frameCount()));
  }
  Routine Unscaled() {
    co_await WaitUnscaledSeconds(0.5);
    log.push_back("unscaled@" + std::to_string(Time::frameCount()));
  }
  Routine Frames() {
    log.push_back("f0");
    co_await NextFrame();
    log.push_back("f1@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("f2@" + std::to_string(Time::frameCount()));
  }
  Routine Condition() {
    // The lambda reads flag through this, so a change made between frames is seen at a later
    // check.
    co_await WaitUntil([this] { return flag; });
    log.push_back("cond@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    log.push_back("child-start");
    co_await WaitSeconds(0.1);
    log.push_back("child-end");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent-after");
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
};

class RoutineTest : public testing::TestWorld {
 protected:
  Runner* runner = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    runner = GameObject::Create("runner")->AddComponent<Runner>();
  }
};

TEST_F(RoutineTest, SecondsWaitResumesOnTheFrameWhereTheTimeHasPassed) {
  runner->StartRoutine(runner->WaitThenMark(1.5, "a"));
  StepFrames(89);
  EXPECT_TRUE(runner->log.empty());
  StepFrames(1);  // frame 90 at 60 fps is 1.5 s
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a@90"}));
}

TEST_F(RoutineTest, UnscaledWaitRunsWhileGameTimeIsStopped) {
  // At scale 0 the scaled wait never ends, however short. The unscaled one ends after 30 frames of
  // 1/60 s, which is 0.5 s.
  Time::SetTimeScale(0.0f);
  runner->StartRoutine(runner->WaitThenMark(0.1, "scaled"));
  runner->StartRoutine(runner->Unscaled());
  StepFrames(60);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"unscaled@30"}));
}

TEST_F(RoutineTest, FramesConditionsAndChildren) {
  runner->StartRoutine(runner->Frames());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"f0"}));  // runs at once to its first wait
  StepFrames(2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"f0", "f1@1", "f2@2"}));

  runner->log.clear();
  runner->StartRoutine(runner->Condition());
  StepFrames(3);
  EXPECT_TRUE(runner->log.empty());
  // Two frames were stepped before the clear and three after it, so the next one is frame 6.
  runner->flag = true;
  StepFrame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"cond@6"}));

  runner->log.clear();
  runner->StartRoutine(runner->Parent());
  // Awaiting the child runs it at once up to its own first wait, before any frame is stepped.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"child-start"}));
  StepSeconds(0.2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"child-start", "child-end", "parent-after"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsRoutines) {
  runner->StartRoutine(runner->Forever());
  StepFrames(2);
  // One tick comes from the start itself and one from each of the two frames.
  EXPECT_EQ(runner->log.size(), 3u);
  runner->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(runner->log.size(), 3u);
  // Disabling removes the routine instead of pausing it, so enabling again brings nothing back;
  // the count of 1 below is the new routine alone.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);

  runner->SetEnabled(true);
  runner->StartRoutine(runner->Forever());
  EXPECT_EQ(RoutineScheduler::Count(), 1u);
  Destroy(runner->gameObject());
  // The count is read after a frame, by which time the destruction has been carried out.
  StepFrame();
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
  runner->gameObject()->SetActive(false);
  RoutineHandle handle = runner->StartRoutine(runner->Forever());
  // A refused start gives back a handle that tests false.
  EXPECT_FALSE(handle);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StopByHandle) {
  RoutineHandle a = runner->StartRoutine(runner->Forever());
  // With a 10 s wait and no frames stepped, b can't finish by itself, so it shows that stopping a
  // leaves other routines of the same owner running.
  RoutineHandle b = runner->StartRoutine(runner->WaitThenMark(10, "b"));
  runner->StopRoutine(a);
  EXPECT_FALSE(RoutineScheduler::IsRunning(a));
  EXPECT_TRUE(RoutineScheduler::IsRunning(b));
}

}  // namespace
}  // namespace rs
