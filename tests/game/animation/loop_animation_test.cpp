// Loop members: the common cycle and each member's own effect.

#include "engine/core/math.h"
#include "game/common/animation/flare_ui_animation.h"
#include "game/common/animation/loop_fade_animation.h"
#include "game/common/animation/loop_local_move_ui_animation.h"
#include "game/common/animation/loop_rotation_ui_animation.h"
#include "game/common/animation/loop_scale_button_animation.h"
#include "game/common/animation/scale_animation.h"
#include "game/common/animation/whitening_ui_animation.h"
#include "tests/game/animation/animation_test_support.h"

namespace roadsquad::testing {
namespace {

// Runs the looping animation components on a stepped clock and checks what they write to
// transforms and images. A test builds the object, sets the component's public fields, starts the
// cycle through beginOnStart or StartAnimation, then advances time with Step and StepFor before
// reading a value back. The running state and the stopped flag are checked apart, because a start
// can clear the flag without anything running. Expected values come from the timing (duration,
// then wait) and the curve, so changing either means working out the step lengths again.
class LoopTest : public AnimationWorld {
 protected:
  // A breathing button: scale 2 x curve, the curve rising from 0 to 1 over 0.4 s, after a
  // 0.2 s wait each cycle.
  LoopScaleButtonAnimation* MakeBreathing(bool beginOnStart) {
    // The batch stays open until the return, so the component wakes with all of these fields
    // already set. Setting beginOnStart after waking could come too late to decide whether Start
    // launches the loop.
    rs::CreationBatch batch;
    auto* loop = MakeObject("Button")->AddComponent<LoopScaleButtonAnimation>();
    loop->beginOnStart = beginOnStart;
    loop->beginScale = 2.0f;
    loop->animationInfo = Timing(0.4f, 0.2f);
    return loop;
  }
  static float ScaleOf(const rs::Component* c) { return c->transform()->localScale().x; }
};

TEST_F(LoopTest, TheCycleWaitsItsDelayFollowsTheCurveAndStartsOver) {
  LoopScaleButtonAnimation* loop = MakeBreathing(/*beginOnStart=*/true);
  Step();  // Start begins the first wait; the scale is left alone meanwhile
  EXPECT_TRUE(loop->IsRunning());
  EXPECT_FLOAT_EQ(ScaleOf(loop), 1.0f);
  StepFor(0.2);  // the wait is over after 0.2 s: curve(0)
  EXPECT_FLOAT_EQ(ScaleOf(loop), 0.0f);
  StepFor(0.2);  // half of the animate phase
  EXPECT_NEAR(ScaleOf(loop), 1.0f, 1e-3f);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(ScaleOf(loop), 2.0f);
  StepFor(0.1);  // the next cycle's wait holds the end
  EXPECT_FLOAT_EQ(ScaleOf(loop), 2.0f);
  // 0.9 s in total: one cycle is 0.2 + 0.4 = 0.6 s, so this is 0.3 s into the second one. Minus
  // the 0.2 s wait that leaves 0.1 s of curve, a quarter of the way: 2 x 0.25 = 0.5.
  StepFor(0.2);
  EXPECT_NEAR(ScaleOf(loop), 0.5f, 1e-3f) << "it keeps cycling";
}

TEST_F(LoopTest, StopEndsTheCycleWhereItIs) {
  LoopScaleButtonAnimation* loop = MakeBreathing(true);
  Step();
  // 0.2 s of wait and 0.2 s of curve, so the stop lands halfway up the rise, where a cycle that
  // went on would show a different scale.
  StepFor(0.4);
  loop->StopAnimation();
  const float held = ScaleOf(loop);
  // Longer than a whole 0.6 s cycle, so a routine that survived the stop would have moved the
  // scale. Stopping neither resets the scale nor finishes the cycle.
  StepFor(1.0);
  EXPECT_FLOAT_EQ(ScaleOf(loop), held);
  EXPECT_TRUE(loop->IsAnimationStopped());
  EXPECT_FALSE(loop->IsRunning());
}

TEST_F(LoopTest, WithoutBeginOnStartItWaitsToBeStarted) {
  LoopScaleButtonAnimation* loop = MakeBreathing(false);
  // Gives Start its chance to run, which shows that the flag, and not a missing frame, keeps the
  // loop idle.
  Step(3);
  EXPECT_FALSE(loop->IsRunning());
  loop->StartAnimation();
  EXPECT_TRUE(loop->IsRunning());
}

TEST_F(LoopTest, StartingOnAnInactiveObjectRunsNothingYetClearsTheStoppedFlag) {
  LoopScaleButtonAnimation* loop = MakeBreathing(false);
  loop->StopAnimation();
  loop->gameObject()->SetActive(false);
  // The stopped flag is cleared even though an inactive object cannot run the routine, so
  // IsAnimationStopped being false does not mean that the loop is running.
  loop->StartAnimation();
  EXPECT_FALSE(loop->IsAnimationStopped());
  EXPECT_FALSE(loop->IsRunning());
}

TEST_F(LoopTest, StartingTwiceRunsOneCycleNotTwo) {
  LoopScaleButtonAnimation* loop = MakeBreathing(false);
  // No wait this time: after 0.5 s of a 1 s curve the scale is 2 x 0.5 = 1. The wide tolerance
  // below leaves room for the extra frame stepped first.
  loop->animationInfo = Timing(1.0f);
  loop->StartAnimation();
  loop->StartAnimation();
  Step();
  StepFor(0.5);
  EXPECT_NEAR(ScaleOf(loop), 1.0f, 0.15f) << "two routines would race ahead";
}

TEST_F(LoopTest, ALoopCutOffByDeactivationIsStartedAgainByTheNextShow) {
  LoopScaleButtonAnimation* loop = nullptr;
  ScaleAnimation* show = nullptr;
  {
    rs::CreationBatch batch;
    rs::GameObject* object = MakeObject("Window");
    loop = object->AddComponent<LoopScaleButtonAnimation>();
    // With the loop's own start switched off, only the show can be what sets it running.
    loop->beginOnStart = false;
    show = object->AddComponent<ScaleAnimation>();
  }
  show->Show(true, nullptr);
  EXPECT_TRUE(loop->IsRunning());
  loop->gameObject()->SetActive(false);  // the window closed without its hide
  // Deactivation has to raise the stopped flag as well as end the routine. If the loop still
  // counted as started, the next show could take it for running and leave it dead.
  EXPECT_TRUE(loop->IsAnimationStopped());
  loop->gameObject()->SetActive(true);
  show->Show(true, nullptr);
  EXPECT_TRUE(loop->IsRunning());
}

TEST_F(LoopTest, FadeKeepsTheColourAndScalesTheAlpha) {
  rs::UiImage* image = MakeImage();
  image->SetColor(rs::Color(0.2f, 0.4f, 0.6f, 1.0f));
  auto* loop = image->gameObject()->AddComponent<LoopFadeAnimation>();
  loop->beginOnStart = false;
  loop->beginFade = 0.5f;
  loop->animationInfo = Timing(0.4f);
  // A falling curve, so the alpha starts at beginFade x 1 = 0.5 and is 0.5 x 0.5 = 0.25 halfway
  // through the 0.4 s.
  loop->animationInfo.curve = rs::AnimationCurve::Linear(0, 1, 1, 0);
  loop->StartAnimation();
  // No frame has been stepped: without a wait, the first curve value is applied inside
  // StartAnimation.
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  StepFor(0.2);
  EXPECT_NEAR(image->color().a, 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(image->color().r, 0.2f);
  EXPECT_FLOAT_EQ(image->color().b, 0.6f);
}

TEST_F(LoopTest, LocalMoveSwaysFromWhereItStartsWithoutDrifting) {
  rs::RectTransform* rect = MakeRect();
  rect->SetAnchoredPosition({10, 0});
  auto* loop = rect->gameObject()->AddComponent<LoopLocalMoveUiAnimation>();
  loop->beginOnStart = false;
  loop->offset = {0, 20};
  loop->animationInfo = Timing(0.2f);  // the curve ends at 1: every cycle ends 20 up
  loop->StartAnimation();
  // Five full cycles and a quarter of the sixth. If each cycle began where the last one ended, y
  // would have climbed to about 100 instead of staying between 0 and 20.
  StepFor(1.05);
  EXPECT_EQ(loop->beginPosition, rs::Vector2(10, 0));
  EXPECT_GE(rect->anchoredPosition().y, 0.0f);
  EXPECT_LE(rect->anchoredPosition().y, 20.0f);

  loop->StopAnimation();
  rect->SetAnchoredPosition({50, 50});
  loop->StartAnimation();
  EXPECT_EQ(loop->beginPosition, rs::Vector2(50, 50)) << "read again at every start";
}

TEST_F(LoopTest, WhiteningShowsItsBeginAlphaWhileEachCycleWaits) {
  rs::UiImage* image = MakeImage();
  auto* loop = MakeObject("Flash")->AddComponent<WhiteningUiAnimation>();
  loop->beginOnStart = false;
  loop->whiteningImage = image;
  loop->beginAlpha = 0.3f;
  loop->animationInfo = Timing(0.2f, 0.2f);
  loop->StartAnimation();
  // The begin alpha is written by StartAnimation itself, before any frame and although the cycle
  // opens with a wait.
  EXPECT_FLOAT_EQ(image->color().a, 0.3f);
  StepFor(0.3);  // 0.2 s of wait, then 0.1 s of the curve
  // Halfway along the curve the alpha is the plain curve value 0.5. beginAlpha does not scale it,
  // or this would read 0.3 x 0.5 = 0.15.
  EXPECT_NEAR(image->color().a, 0.5f, 1e-3f) << "the curve took over after the wait";
  StepFor(0.15);  // into the second cycle's wait
  EXPECT_FLOAT_EQ(image->color().a, 0.3f);
}

TEST_F(LoopTest, RotationSpinsPerFrameAfterItsDelay) {
  rs::RectTransform* rect = MakeRect();
  auto* loop = rect->gameObject()->AddComponent<LoopRotationUIAnimation>();
  loop->beginOnStart = false;
  // Degrees per frame, not per second, so the angle reached depends on how many frames are
  // stepped.
  loop->speed = 2.0f;
  loop->delay = 0.1f;
  loop->StartAnimation();
  Step();
  EXPECT_NEAR(rect->localEulerAngles().z, 0.0f, 1e-3f);
  Step(11);  // the delay ends with the second frame: 11 turns of 2 degrees
  const float angle = rect->localEulerAngles().z;
  EXPECT_NEAR(angle, 22.0f, 1e-2f);
  loop->StopAnimation();
  Step(10);
  EXPECT_NEAR(rect->localEulerAngles().z, angle, 1e-3f);
}

TEST_F(LoopTest, RotationPingPongSwingsByBeginMinusMaxAngle) {
  rs::RectTransform* rect = MakeRect();
  rect->SetLocalEulerAngles({0, 0, 30});
  auto* loop = rect->gameObject()->AddComponent<LoopRotationUIAnimation>();
  loop->beginOnStart = false;
  loop->isPinPongAnimation = true;
  loop->maxAngle = 10.0f;
  loop->rotateAnimationInfo = Timing(0.2f);
  loop->rotateAnimationInfo.curve = rs::AnimationCurve::Linear(0, 0, 1, 0.5f);
  loop->StartAnimation();
  // The offset is the starting angle minus maxAngle, 30 - 10 = 20, and is already worked out when
  // StartAnimation returns.
  EXPECT_FLOAT_EQ(loop->zAngleOffset, 20.0f);
  StepFor(0.15);  // t = 0.75: curve 0.375 of the 20 degree offset
  // 20 x 0.375 = 7.5 is added to the starting 30 degrees. The curve value multiplies the offset
  // and is not itself an angle.
  EXPECT_NEAR(rect->localEulerAngles().z, 37.5f, 1e-2f);
}

TEST_F(LoopTest, FlareSweepsFromCornerToCornerAfterItsStartDelayAndRepeats) {
  rs::RectTransform* flare = MakeRect("Flare");
  FlareUiAnimation* loop = nullptr;
  {
    rs::CreationBatch batch;
    loop = MakeObject("Glint")->AddComponent<FlareUiAnimation>();
    loop->flareRectTransform = flare;
    loop->startDelay = 0.3f;
    loop->animationInfo = Timing(0.2f);
    loop->minMaxPositionX = MinMaxValue(-100, 100);
    loop->minMaxPositionY = MinMaxValue(-10, 10);
  }
  // Outside both sweep ranges, so an untouched flare cannot be mistaken for one that has begun to
  // move. The loop itself is started by Start in the next step, as beginOnStart keeps its default.
  flare->SetAnchoredPosition({500, 500});
  Step();
  StepFor(0.2);
  EXPECT_EQ(flare->anchoredPosition(), rs::Vector2(500, 500)) << "still in its start delay";
  StepFor(0.15);
  // About 0.05 s into the 0.2 s sweep, a quarter of the way: -100 + 200 x 0.25 = -50, still left
  // of the middle.
  EXPECT_LT(flare->anchoredPosition().x, 0.0f);
  StepFor(0.15);
  EXPECT_LE(flare->anchoredPosition().x, 100.0f);

  StepFor(0.12);
  loop->StopAnimation();
  // Unlike the breathing scale, which stays where it was stopped, the flare jumps to the maximum
  // corner of both ranges.
  EXPECT_EQ(flare->anchoredPosition(), rs::Vector2(100, 10)) << "stopping ends the sweep";
  StepFor(0.5);
  EXPECT_EQ(flare->anchoredPosition(), rs::Vector2(100, 10)) << "and starts no other";
}

}  // namespace
}  // namespace roadsquad::testing
