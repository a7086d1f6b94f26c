/*
 * These tests pin down how tweens end or pause from outside, by id, by handle or from inside a
 * callback, and which callbacks fire on the way. A test starts tweens through Probe or the Tweens
 * calls, steps the clock by hand, then compares the value, the logged lines and the count of
 * active tweens. Sixty steps make one second, so a 1 s tween stepped 30 frames is halfway.
 * Callbacks capture locals by reference, so those locals must outlive the stepping.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

class KillCompleteTest : public TweenWorld {};

TEST_F(KillCompleteTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float expectedValue;
    std::vector<std::string> expectedLog;
  };
  // After 30 of 60 frames the value is 5 of 10. A plain kill leaves it there, while a kill with
  // complete first jumps to 10 and logs "complete" ahead of "kill".
  const Case cases[] = {
      {false, 5.0f, {"kill"}},
      {true, 10.0f, {"complete", "kill"}},
  };
  for (const auto& c : cases) {
    // The fixture is built once per test, not once per case, so each pass clears the engine and
    // makes its own scene.
    Engine::Reset();
    SceneManager::CreateScene("Test");
    Probe probe;
    EventLog log;
    probe.To(10, 1.0f).SetId("door").OnComplete(log.Note("complete")).OnKill(log.Note("kill"));
    StepFrames(30);
    EXPECT_EQ(Tweens::Kill("door", c.complete), 1);
    EXPECT_NEAR(probe.value, c.expectedValue, 1e-4f);
    EXPECT_EQ(log.lines, c.expectedLog);
    EXPECT_FALSE(Tweens::IsTweening("door"));
    // Another 60 frames would carry a live tween past its 1 s end, so an unchanged value and log
    // show that it really stopped.
    StepFrames(60);
    EXPECT_NEAR(probe.value, c.expectedValue, 1e-4f);
    EXPECT_EQ(log.lines, c.expectedLog);
  }
}

TEST_F(KillCompleteTest, CompleteByIdWithAndWithoutCallbacks) {
  Probe a, b;
  EventLog log;
  a.To(3, 2.0f).SetId(7).OnComplete(log.Note("a complete"));
  b.To(6, 2.0f)
      .SetId(7)
      .SetDelay(1.0f)
      .OnStart(log.Note("b start"))
      .OnComplete(log.Note("b complete"));
  int fired = 0;
  // The delayed call has its own id, so completing id 7 leaves it pending for the check on id 8.
  Tweens::DelayedCall(1.0f, [&] { ++fired; }).SetId(8);
  StepFrames(10);
  // The result counts both tweens with id 7: one is running, the other still waits in its 1 s
  // delay.
  EXPECT_EQ(Tweens::Complete(7), 2);
  EXPECT_EQ(a.value, 3.0f);
  EXPECT_EQ(b.value, 6.0f);  // still in its delay: starts and ends at once
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a complete", "b start", "b complete"}));
  EXPECT_EQ(Tweens::Complete(8, false), 1);  // the pending step is dropped, not run
  // Two seconds go well past the call's due time of 1 s, so a call that was still pending would
  // have raised the counter.
  StepSeconds(2);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct Owner : Component {
  RS_COMPONENT(Owner)
};

TEST_F(KillCompleteTest, IdsOfDifferentKindsNeverMatch) {
  auto* owner = MakeObject()->AddComponent<Owner>();
  // The address serves as the id and the value plays no part, so the variable has to stay alive
  // while the id is in use.
  int plainKey = 0;
  Probe byObject, byText, byInteger, byPointer;
  byObject.To(1, 1.0f).SetId(owner);
  byText.To(1, 1.0f).SetId("7");
  byInteger.To(1, 1.0f).SetId(7);
  byPointer.To(1, 1.0f).SetId(&plainKey);
  EXPECT_TRUE(Tweens::IsTweening(owner));
  // A Ref and a raw pointer to the same component count as the same id, but the component's game
  // object does not.
  EXPECT_TRUE(Tweens::IsTweening(Ref<Owner>(owner)));
  EXPECT_FALSE(Tweens::IsTweening(owner->gameObject()));
  EXPECT_FALSE(Tweens::IsTweening(8));
  EXPECT_FALSE(Tweens::IsTweening(std::string("8")));
  // Each kill must return 1: a result of 2 would mean that the integer 7 and the text "7" had been
  // mixed up.
  EXPECT_EQ(Tweens::Kill(7), 1);
  EXPECT_EQ(Tweens::Kill(std::string("7")), 1);
  EXPECT_EQ(Tweens::Kill(&plainKey), 1);
  EXPECT_EQ(Tweens::Kill(owner), 1);
  EXPECT_EQ(Tweens::Kill(owner), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(KillCompleteTest, PauseAndPlayById) {
  Probe probe;
  probe.To(1, 1.0f).SetId("p");
  StepFrames(30);
  EXPECT_EQ(Tweens::Pause("p"), 1);
  // These 30 frames pass while paused and add nothing. The value is 0.5 before and after them, and
  // the 30 frames after Play bring it to 1.
  StepFrames(30);
  EXPECT_NEAR(probe.value, 0.5f, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening("p"));  // paused tweens are still tweening
  Tweens::Play("p");
  StepFrames(30);
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening("p"));
}

TEST_F(KillCompleteTest, HandlesReadInactiveOnceTheTweenIsGone) {
  Probe probe;
  Tween t = probe.To(1, 0.5f);
  Tween copy = t;
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  // One second is past the 0.5 s duration, so the tween has finished and been removed, and both
  // handles to it must notice.
  StepSeconds(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_EQ(copy.Elapsed(), 0.0);
  // Settings and commands on a dead handle do nothing, even once its slot is reused.
  Probe other;
  Tween fresh = other.To(1, 1.0f);
  // Calls on a dead handle can still be chained. If the delay or the kill reached the newer tween,
  // it would not be at 0.5 after 30 frames.
  t.SetDelay(5).Kill();
  copy.Complete();
  EXPECT_TRUE(fresh.IsActive());
  StepFrames(30);
  EXPECT_NEAR(other.value, 0.5f, 1e-4f);
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill();
}

TEST_F(KillCompleteTest, ACallbackThatKillsItsOwnTweenStopsItsOtherCallbacks) {
  Probe probe;
  EventLog log;
  // The handle is declared first because the callback captures it by reference. It is assigned
  // before the first frame runs, so the callback sees the finished handle.
  Tween t;
  int updates = 0;
  t = probe.To(1, 1.0f)
          .OnUpdate([&] {
            if (++updates == 10) t.Kill();
          })
          .OnStepComplete(log.Note("step"))
          .OnComplete(log.Note("complete"))
          .OnKill(log.Note("kill"));
  StepSeconds(2);
  EXPECT_EQ(updates, 10);
  // The kill callback still runs, but the step and complete callbacks don't, although the clock
  // goes on past the tween's 1 s end.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(KillCompleteTest, CompletingItselfFromItsOwnCallbackFinishesRightAfter) {
  Probe probe;
  EventLog log;
  Tween t;
  t = probe.To(1, 1.0f)
          .SetId("self")
          .OnUpdate([&] {
            // The empty log lets the request through just once, even if the update callback runs
            // again while the tween completes.
            if (log.lines.empty()) {
              log.lines.push_back("update");
              Tweens::Complete("self");
              log.lines.push_back("asked");
            }
          })
          .OnComplete(log.Note("complete"));
  StepFrame();
  // "asked" comes before "complete", so completing a tween from its own callback waits until that
  // callback has returned.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"update", "asked", "complete"}));
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(KillCompleteTest, KillWithCompleteFromACallbackOfAnotherTween) {
  Probe a, b;
  EventLog log;
  // At 10 s long, this tween would be at about 0.5 after the 1 s stepped here, so reaching 5 must
  // come from the kill with complete.
  b.To(5, 10.0f).SetId("b").OnComplete(log.Note("b complete")).OnKill(log.Note("b kill"));
  a.To(1, 0.5f).OnComplete([&] {
    log.lines.push_back("a complete");
    Tweens::Kill("b", true);
  });
  StepSeconds(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a complete", "b complete", "b kill"}));
  EXPECT_EQ(b.value, 5.0f);
}

TEST_F(KillCompleteTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  std::vector<std::string> errors;
  // The sink is shared by the whole process and captures a local vector by reference, so the
  // previous one has to go back before this test returns.
  LogSink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Probe probe;
  bool completed = false;
  probe.To(1, 0.5f).OnStart([] { throw NullReferenceError("gone"); }).OnComplete([&] {
    completed = true;
  });
  StepSeconds(1);
  Log::SetSink(previous);
  EXPECT_TRUE(completed);
  // An assert, not an expect: with an empty vector the next line would read out of bounds.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("gone"), std::string::npos);
}

TEST_F(KillCompleteTest, KillAllEndsEverything) {
  Probe a, b;
  a.To(1, 1.0f);
  // The sequence takes the second tween in, so the two count as one. With the first tween and the
  // delayed call that makes 3.
  Tweens::CreateSequence().Append(b.To(1, 1.0f));
  Tweens::DelayedCall(1.0f, [] {});
  EXPECT_EQ(Tweens::ActiveCount(), 3);
  EXPECT_EQ(Tweens::KillAll(), 3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace rs::testing
