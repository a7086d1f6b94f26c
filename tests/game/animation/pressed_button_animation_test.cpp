// Press feedback of buttons.

#include "game/common/animation/pressed_button_animation.h"
#include "engine/ui/execute_events.h"
#include "tests/game/animation/animation_test_support.h"

namespace roadsquad::testing {
namespace {

// Presses and releases a button that carries both a looping scale and a press animation. Both
// write the same localScale, so only one may run at a time: a press stops the loop and shrinks the
// button, and a release springs it back before the loop starts again. Pointer events go through
// the engine's dispatch to the handlers on the object.
class PressedButtonTest : public AnimationWorld {
 protected:
  void SetUp() override {
    AnimationWorld::SetUp();
    rs::CreationBatch batch;
    rs::GameObject* button = MakeObject("Button");
    loop = button->AddComponent<LoopScaleButtonAnimation>();
    loop->beginOnStart = false;
    loop->beginScale = 1.0f;
    loop->animationInfo = Timing(0.5f);
    // The loop's scale runs from 1 to 1.1 and never drops below 1, so any smaller value in these
    // tests comes from the press.
    loop->animationInfo.curve = rs::AnimationCurve::Linear(0, 1, 1, 1.1f);
    press = button->AddComponent<PressedButtonAnimation>();
    press->pressedDownScale = 0.8f;
    press->pressedAnimationInfo = Timing(0.1f);
    press->unpressedAnimationInfo = Timing(0.1f);
  }
  // Through the event system's dispatch, as a finger would.
  void Down() {
    rs::ExecuteEvents::Execute<rs::IPointerDownHandler>(
        press->gameObject(), "OnPointerDown",
        [this](rs::IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
  void Up() {
    rs::ExecuteEvents::Execute<rs::IPointerUpHandler>(
        press->gameObject(), "OnPointerUp",
        [this](rs::IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  float Scale() const { return press->transform()->localScale().x; }

  rs::PointerEventData data;
  LoopScaleButtonAnimation* loop = nullptr;
  PressedButtonAnimation* press = nullptr;
};

TEST_F(PressedButtonTest, PressShrinksAndPausesTheLoopReleaseSpringsBackAndResumesIt) {
  EXPECT_EQ(press->loopScaleButtonAnimation(), loop);
  loop->StartAnimation();
  Down();
  EXPECT_FALSE(loop->IsRunning());
  Step();
  StepFor(0.15);
  EXPECT_FLOAT_EQ(Scale(), 0.8f);

  Up();
  // A single frame, shorter than the 0.1 s release, so the scale is caught between 0.8 and 1.
  Step();
  EXPECT_FALSE(loop->IsRunning()) << "the loop waits for the spring back";
  EXPECT_GT(Scale(), 0.8f);
  EXPECT_LT(Scale(), 1.0f);
  StepFor(0.15);
  EXPECT_TRUE(loop->IsRunning());
  // Not an exact 1: the resumed loop may already have grown the button a little.
  EXPECT_GE(Scale(), 1.0f);
}

TEST_F(PressedButtonTest, ALockedButtonIgnoresPressesAndLockingStopsThePress) {
  Down();
  // Two frames leave the press unfinished, so locking has a running tween to stop.
  Step(2);
  press->SetIsAnimationLocked(true);
  const float held = Scale();
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Scale(), held);
  Up();
  Down();
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Scale(), held);
  EXPECT_FALSE(loop->IsRunning());

  press->SetIsAnimationLocked(false);
  Up();
  StepFor(0.3);
  // The release works after unlocking although the earlier one was ignored, and it starts the loop
  // even though this test never started it.
  EXPECT_GE(Scale(), 1.0f);
  EXPECT_TRUE(loop->IsRunning());
}

}  // namespace
}  // namespace roadsquad::testing
