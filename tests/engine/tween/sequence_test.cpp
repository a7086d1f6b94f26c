/*
 * These tests check how a sequence lays steps on one timeline and then plays them. Tweens,
 * callbacks, pauses and whole sequences are placed first, then the clock is stepped and the values
 * or the logged order compared. A nested tween gives up its own life: it is timed, found and
 * killed through its sequence. Building has to come before the first frame, because a started
 * sequence refuses new steps and a started tween can't be nested. Most tests use quarter-second
 * frames, so steps begin and end exactly on a frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

constexpr float QUARTER = 0.25f;

class SequenceTest : public TweenWorld {};

TEST_F(SequenceTest, PlacementBuildsTheTimeline) {
  Probe a, b, c, d;
  Sequence s = Tweens::CreateSequence();
  // Append places a step at the current end, Join at the start of the step appended last, and
  // Insert at a given time. An inserted step can push the end out: 0.25 plus 2 s makes it 2.25,
  // and the next Append starts there.
  s.Append(a.To(1, 1.0f))            // 0 .. 1
      .Join(b.To(1, 0.5f))           // 0 .. 0.5
      .AppendInterval(0.5f)          // end 1.5
      .Insert(0.25f, c.To(1, 2.0f))  // 0.25 .. 2.25
      .Append(d.To(1, 0.5f));        // 2.25 .. 2.75
  EXPECT_DOUBLE_EQ(s.Duration(), 2.75);
  s.PrependInterval(1.0f);
  EXPECT_DOUBLE_EQ(s.Duration(), 3.75);
  // After the pushed-in second everything plays one second later.
  for (int i = 0; i < 6; ++i) StepFrame(QUARTER);  // 1.5 s
  // The first step began at 1 s and is half done. The inserted one began at 1.25 s and has played
  // 0.25 of its 2 s, which is 0.125. The last waits until 3.25 s.
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  EXPECT_NEAR(b.value, 1.0f, 1e-5f);
  EXPECT_NEAR(c.value, 0.125f, 1e-5f);
  EXPECT_EQ(d.value, 0.0f);
}

TEST_F(SequenceTest, CallbacksAndStepsRunInTimelineOrder) {
  EventLog log;
  Probe a, b, c;
  Sequence s = Tweens::CreateSequence()
                   .OnStart(log.NoteWithFrame("seq start"))
                   .OnComplete(log.NoteWithFrame("seq complete"))
                   .OnKill(log.NoteWithFrame("seq kill"));
  // The steps are added out of time order on purpose: the callback at 0.25 comes after steps that
  // start at 0.5 but must run before them. The joined step starts at 0.5 with the step before it,
  // not at the callback.
  s.Append(a.To(1, 0.5f)
               .OnStart(log.NoteWithFrame("a start"))
               .OnComplete(log.NoteWithFrame("a complete")))
      .AppendCallback(log.NoteWithFrame("cb at 0.5"))
      .Append(b.To(1, 0.5f)
                  .OnStart(log.NoteWithFrame("b start"))
                  .OnComplete(log.NoteWithFrame("b complete")))
      .Join(c.To(1, 0.25f)
                .OnStart(log.NoteWithFrame("c start"))
                .OnComplete(log.NoteWithFrame("c complete")))
      .InsertCallback(0.25f, log.NoteWithFrame("cb at 0.25"))
      .AppendInterval(0.5f)
      .AppendCallback(log.NoteWithFrame("cb at 1.5"));
  // Eight frames are 2 s, two frames more than the timeline needs, so anything that fired twice
  // would appear in the log.
  for (int i = 0; i < 8; ++i) StepFrame(QUARTER);
  // The number after @ is the frame. On frame 2 three things share the time 0.5: the ending step
  // reports first, then the callback, then the steps that start there.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "seq start@1", "a start@1", "cb at 0.25@1",               // 0.25
                           "a complete@2", "cb at 0.5@2", "b start@2", "c start@2",  // 0.5
                           "c complete@3",                                           // 0.75
                           "b complete@4",                                           // 1.0
                           "cb at 1.5@6", "seq complete@6", "seq kill@6"}));         // 1.5
}

TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
  // Without the higher cap, the 5 s frame below could be cut short of the 1 s timeline.
  Time::SetMaximumDeltaTime(10);
  EventLog log;
  Probe a, b;
  Tweens::CreateSequence()
      .Append(a.To(1, 0.5f).OnComplete(log.Note("a complete")))
      .AppendCallback(log.Note("cb"))
      .Append(b.To(2, 0.5f).OnStart(log.Note("b start")).OnComplete(log.Note("b complete")))
      .OnComplete(log.Note("seq complete"));
  StepFrame(5.0f);
  // One frame passes over the whole timeline, yet the second step starts after the first has
  // completed and the callback has run.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a complete", "cb", "b start", "b complete",
                                                 "seq complete"}));
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 2.0f);
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesLeftTheObject) {
  auto* box = MakeObject("Box")->transform();
  // A step reads its start value when its turn comes, not when it is built. All three are built
  // with the box at the origin.
  Tweens::CreateSequence()
      .Append(Tweens::MoveX(box, 4, 1.0f).SetEase(Ease::Linear))
      .Append(Tweens::MoveY(box, 2, 1.0f).SetEase(Ease::Linear))
      .Append(Tweens::Move(box, {0, 0, 0}, 1.0f).SetEase(Ease::Linear));
  for (int i = 0; i < 6; ++i) StepFrame(QUARTER);
  EXPECT_TRUE(math::NearlyEqual(box->position(), {4, 1, 0}));
  for (int i = 0; i < 4; ++i) StepFrame(QUARTER);
  // At 2.5 s the last move is halfway from (4, 2, 0) to the origin. Had it kept the position from
  // building time, the box would be at the origin already.
  EXPECT_TRUE(math::NearlyEqual(box->position(), {2, 1, 0}));
  StepSeconds(1);
  EXPECT_TRUE(math::NearlyEqual(box->position(), {0, 0, 0}));
}

TEST_F(SequenceTest, RestartLoopsReplayStepsAndCallbacks) {
  EventLog log;
  Probe a;
  Tweens::CreateSequence()
      .Append(a.To(4, 1.0f).OnComplete(log.Note("a complete")))
      .AppendCallback(log.Note("cb"))
      .SetLoops(3)
      .OnStepComplete(log.Note("loop"));
  for (int i = 0; i < 5; ++i) StepFrame(QUARTER);  // 1.25 s: into the second loop
  // The second loop is 0.25 s in, so the step has gone back to its start and reached 1 of 4.
  EXPECT_NEAR(a.value, 1.0f, 1e-5f);
  StepSeconds(3);
  // Each loop logs the same three lines. The step's own complete callback fires again on each
  // pass, not just on the first.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a complete", "cb", "loop", "a complete", "cb",
                                                 "loop", "a complete", "cb", "loop"}));
  EXPECT_EQ(a.value, 4.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Probe a, b;
  Tweens::CreateSequence().Append(a.To(4, 1.0f)).Append(b.To(4, 1.0f)).SetLoops(2, LoopType::Yoyo);
  for (int i = 0; i < 10; ++i) StepFrame(QUARTER);  // 2.5 s: back half a second from the end
  // The timeline is 2 s long, so 2.5 s stands for 1.5 on the way back: the first step is still at
  // its end and the second is half undone.
  EXPECT_NEAR(a.value, 4.0f, 1e-5f);
  EXPECT_NEAR(b.value, 2.0f, 1e-5f);
  for (int i = 0; i < 4; ++i) StepFrame(QUARTER);  // 3.5 s
  // 3.5 s stands for 0.5 on the timeline: the second step is back at its start and the first is
  // half undone.
  EXPECT_NEAR(a.value, 2.0f, 1e-5f);
  EXPECT_NEAR(b.value, 0.0f, 1e-5f);
  StepSeconds(1);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(b.value, 0.0f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
  EventLog log;
  Probe a, b;
  // The inner timeline lasts 1 s with its callback at 0.5. Placed after a 0.5 s step, that
  // callback falls at 1 s, frame 4, and the inner end at 1.5 s, frame 6.
  Sequence inner = Tweens::CreateSequence()
                       .AppendInterval(0.5f)
                       .AppendCallback(log.NoteWithFrame("inner cb"))
                       .Append(b.To(1, 0.5f))
                       .OnComplete(log.NoteWithFrame("inner complete"))
                       .SetId("inner");
  Tweens::CreateSequence()
      .Append(a.To(1, 0.5f).OnComplete(log.NoteWithFrame("a complete")))
      .Append(inner)
      .AppendCallback(log.NoteWithFrame("outer cb"))
      .SetId("outer");
  EXPECT_FALSE(Tweens::IsTweening("inner"));  // nested: not found on its own
  EXPECT_TRUE(Tweens::IsTweening("outer"));
  for (int i = 0; i < 7; ++i) StepFrame(QUARTER);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a complete@2", "inner cb@4", "inner complete@6",
                                                 "outer cb@6"}));
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, StartedTweensAndLateStepsAreRefused) {
  Probe a, b;
  Tween running = a.To(1, 1.0f);
  // One frame is enough to start the tween, and from then on a sequence won't take it.
  StepFrame();
  Sequence s = Tweens::CreateSequence().Append(running).Append(b.To(1, 0.5f));
  EXPECT_DOUBLE_EQ(s.Duration(), 0.5);  // the running tween stays on its own
  StepFrame();
  Probe c;
  Tween late = c.To(1, 0.5f);
  s.Append(late);  // the sequence has started: refused, the tween plays on its own
  EXPECT_DOUBLE_EQ(s.Duration(), 0.5);
  // The refused tweens must still reach their ends, which shows that a refusal leaves them running
  // and doesn't kill them.
  StepSeconds(1);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(c.value, 1.0f);
  // A sequence can't hold itself.
  Sequence self = Tweens::CreateSequence();
  // The sequence stays empty, so its length is still 0.
  self.Append(self);
  EXPECT_DOUBLE_EQ(self.Duration(), 0.0);
}

TEST_F(SequenceTest, KillingASequenceKillsItsSteps) {
  EventLog log;
  Probe a;
  Tween step = a.To(1, 1.0f).OnKill(log.Note("step kill"));
  Sequence s = Tweens::CreateSequence().Append(step).OnKill(log.Note("seq kill"));
  StepFrames(10);
  step.Kill();  // nested: follows its sequence, ignores this
  EXPECT_TRUE(step.IsActive());
  s.Kill();
  EXPECT_FALSE(step.IsActive());
  EXPECT_FALSE(s.IsActive());
  // The steps are killed before the sequence reports its own kill.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"step kill", "seq kill"}));
  // The value is kept so that ten more frames can show that the step stands still where it was
  // killed.
  const float stopped = a.value;
  StepFrames(10);
  EXPECT_EQ(a.value, stopped);
}

TEST_F(SequenceTest, DelayedCallsInARowFireOneIntervalApart) {
  // The finish helicopter sends units off one by one: a sequence of delayed calls.
  std::vector<uint64_t> frames;
  // A delayed call takes up its delay as length in the sequence, so the next one begins counting
  // when it fires: 0.5 s each is 30 frames, giving 30, 60 and 90.
  Sequence s = Tweens::CreateSequence();
  for (int i = 0; i < 3; ++i)
    s.Append(Tweens::DelayedCall(0.5f, [&] { frames.push_back(Time::frameCount()); }));
  StepSeconds(2);
  EXPECT_EQ(frames, (std::vector<uint64_t>{30, 60, 90}));
}

}  // namespace
}  // namespace rs::testing
