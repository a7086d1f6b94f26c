// Show/hide members: the contract told on the scale member and how the others differ.

#include "engine/core/time.h"
#include "game/common/animation/color_animation.h"
#include "game/common/animation/fade_animation.h"
#include "game/common/animation/local_move_animation.h"
#include "game/common/animation/scale_animation.h"
#include "tests/game/animation/animation_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks the components that show and hide an object by scale, alpha, position or colour. Fixtures
// build a member with its fields set before it wakes; a test then calls Show or Hide, animated or
// at once, steps time, and compares the final value, IsShow and the number of callbacks. The scale
// member carries the shared contract: which side is in use, how delays add up, and when the loops
// on the same object start and stop. The fade, move and colour tests cover what those members do
// differently.
class ShowHideTest : public AnimationWorld {
 protected:
  // A scale member that starts hidden at 0 and shows to 1 in 0.2 s, hides in 0.4 s.
  // Made the way a template makes it: fields set before Awake. `before` adds components that
  // come first on the object (loops).
  template <class Before = void (*)(rs::GameObject&)>
  ScaleAnimation* MakeScale(Before before = [](rs::GameObject&) {}) {
    // The batch holds back waking until the return, so setInBegin and beginScale are known when
    // the member wakes and it can hide itself at once.
    rs::CreationBatch batch;
    rs::GameObject* object = MakeObject();
    // Must run before the scale member is added, so that the loops are already on the object when
    // the member wakes and collects them.
    before(*object);
    auto* scale = object->AddComponent<ScaleAnimation>();
    scale->setInBegin = true;
    scale->beginScale = 0.0f;
    scale->endScale = 1.0f;
    scale->showUiAnimationInfo = Timing(0.2f);
    scale->hideUiAnimationInfo = Timing(0.4f);
    return scale;
  }
  static float ScaleOf(const rs::Component* c) { return c->transform()->localScale().x; }

  int calls = 0;
  AnimationCallback Count() {
    // Captures the fixture, so each callback made here adds to the same counter. Totals run on
    // through a test unless it resets them.
    return [this] { ++calls; };
  }
};

TEST_F(ShowHideTest, ScaleStartsHiddenAndShowsOverItsDurationThenCallsBackOnce) {
  ScaleAnimation* scale = MakeScale();
  // No frame has been stepped yet: with setInBegin the hidden scale is applied while the member
  // wakes.
  EXPECT_FLOAT_EQ(ScaleOf(scale), 0.0f);
  scale->Show(false, Count());
  // IsShow changes as soon as Show is called, not when the animation ends, so it tells the last
  // request and not what is on screen.
  EXPECT_TRUE(scale->IsShow());
  Step();
  StepFor(0.1);
  EXPECT_GT(ScaleOf(scale), 0.2f);
  EXPECT_LT(ScaleOf(scale), 0.8f);
  EXPECT_EQ(calls, 0);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(ScaleOf(scale), 1.0f);
  EXPECT_EQ(calls, 1);
  StepFor(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(ShowHideTest, ShowAtOnceJumpsToTheEndAndCallsBackInTheSameCall) {
  ScaleAnimation* scale = MakeScale();
  scale->Show(true, Count());
  EXPECT_FLOAT_EQ(ScaleOf(scale), 1.0f);
  EXPECT_EQ(calls, 1);
  scale->Hide(true, Count());
  EXPECT_FLOAT_EQ(ScaleOf(scale), 0.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(scale->IsShow());
}

TEST_F(ShowHideTest, ASideThatIsSwitchedOffIgnoresTheCallCompletely) {
  ScaleAnimation* scale = MakeScale();
  scale->useShow = false;
  scale->Show(true, Count());
  StepFor(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(scale), 0.0f);
  EXPECT_FALSE(scale->IsShow());
  // The callback is dropped too, not called early. Code that waits for it must check useShow first
  // or it will wait forever.
  EXPECT_EQ(calls, 0);

  scale->useShow = true;
  scale->Show(true, nullptr);
  scale->useHide = false;
  scale->Hide(false, Count());
  StepFor(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(scale), 1.0f);
  EXPECT_TRUE(scale->IsShow());
  EXPECT_EQ(calls, 0);
}

TEST_F(ShowHideTest, TimesFollowTheSidesInUse) {
  ScaleAnimation* scale = MakeScale();
  scale->showUiAnimationInfo = Timing(0.2f, 0.1f);
  scale->hideUiAnimationInfo = Timing(0.4f, 0.3f);
  // A side's time is its delay plus its duration: 0.1 + 0.2 = 0.3 for the show and 0.3 + 0.4 = 0.7
  // for the hide.
  EXPECT_FLOAT_EQ(scale->ShowTime(), 0.3f);
  EXPECT_FLOAT_EQ(scale->ShowDelay(), 0.1f);
  EXPECT_FLOAT_EQ(scale->HideTime(), 0.7f);
  EXPECT_FLOAT_EQ(scale->HideDelay(), 0.3f);

  // From here the hide reports the show's numbers, and its own 0.4 s and 0.3 s are left out.
  scale->useAsShow = true;
  EXPECT_FLOAT_EQ(scale->HideTime(), 0.3f);
  EXPECT_FLOAT_EQ(scale->HideDelay(), 0.1f);

  scale->showUiAnimationInfo.isRandomDelay = true;
  scale->showUiAnimationInfo.minMaxDelay = MinMaxValue(2, 3);
  EXPECT_FLOAT_EQ(scale->ShowTime(), 0.3f) << "times use the fixed delay";

  scale->useShow = false;
  scale->useHide = false;
  EXPECT_FLOAT_EQ(scale->ShowTime(), 0.0f);
  EXPECT_FLOAT_EQ(scale->ShowDelay(), 0.0f);
  // The hide gives zero although useAsShow is still set: a side out of use counts for nothing,
  // whichever timing it would borrow.
  EXPECT_FLOAT_EQ(scale->HideTime(), 0.0f);
  EXPECT_FLOAT_EQ(scale->HideDelay(), 0.0f);

  scale->useShow = true;
  // Added to the delay already there: 0.1 + 0.5 = 0.6.
  scale->AddDelay(0.5f);
  EXPECT_FLOAT_EQ(scale->ShowDelay(), 0.6f);
}

TEST_F(ShowHideTest, UseAsShowHidesWithTheShowTiming) {
  ScaleAnimation* scale = MakeScale();
  scale->useAsShow = true;  // hide in 0.2 s instead of 0.4 s
  scale->Show(true, nullptr);
  scale->Hide(false, Count());
  Step();
  // With its own 0.4 s timing the hide would only be about halfway here, so reaching 0 proves the
  // show's 0.2 s was used.
  StepFor(0.2);
  EXPECT_FLOAT_EQ(ScaleOf(scale), 0.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ShowHideTest, LoopsWaitWhileHiddenStartAfterTheShowAndStopAfterTheHideDelay) {
  RecordingLoop* loop = nullptr;
  RecordingLoop* otherOnly = nullptr;
  ScaleAnimation* scale = MakeScale([&](rs::GameObject& object) {
    loop = object.AddComponent<RecordingLoop>();
    loop->beginOnStart = false;
    otherOnly = object.AddComponent<RecordingLoop>();
    otherOnly->beginOnStart = false;
    // Bars this loop from being started by a show. It is still collected below, so the flag
    // matters at the start and not when the list is built.
    otherOnly->canStartByOtherAnimation = false;
  });
  EXPECT_EQ(scale->loopAnimations.size(), 2u);
  // A member that begins hidden also stops its loops, so nothing animates out of sight.
  EXPECT_TRUE(loop->IsAnimationStopped());

  scale->Show(false, nullptr);
  Step();
  EXPECT_EQ(loop->starts, 0) << "loops start once the show is over";
  StepFor(0.25);
  EXPECT_EQ(loop->starts, 1);
  EXPECT_EQ(otherOnly->starts, 0);

  // The hide delay counts in real time: a paused game still stops the loops.
  scale->hideUiAnimationInfo = Timing(0.4f, 0.3f);
  // Game time stands still from here while the stepped real time goes on, which tells the two
  // clocks apart.
  rs::Time::SetTimeScale(0.0f);
  const int stopsBefore = loop->stops;
  scale->Hide(false, nullptr);
  // Inside the 0.3 s hide delay, so the loops still run. The next 0.2 s brings it to 0.4 s and
  // past the delay.
  StepFor(0.2);
  EXPECT_EQ(loop->stops, stopsBefore);
  StepFor(0.2);
  EXPECT_EQ(loop->stops, stopsBefore + 1);
  // The time scale is static and would outlast this test's objects, so it is put back by hand.
  rs::Time::SetTimeScale(1.0f);
}

TEST_F(ShowHideTest, StopKillsAndCompleteJumpsWithoutCallbacks) {
  ScaleAnimation* scale = MakeScale();
  scale->Show(false, Count());
  Step(2);
  const float midway = ScaleOf(scale);
  // Kills the tween where it stands: the scale stays midway and the callback is lost.
  scale->Stop();
  StepFor(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(scale), midway);
  EXPECT_EQ(calls, 0);

  scale->Show(false, Count());
  // Goes straight to the shown scale, but unlike a show at once it drops the callback. Code that
  // depends on the callback cannot use Complete as a shortcut.
  scale->Complete();
  EXPECT_FLOAT_EQ(ScaleOf(scale), 1.0f);
  StepFor(0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(ShowHideTest, PlayGoesThereAndBack) {
  ScaleAnimation* scale = MakeScale();
  scale->Play();
  Step();
  // The 0.2 s show is over and the 0.4 s hide has run for about 0.05 s, so IsShow is already false
  // while the scale is still large.
  StepFor(0.25);
  EXPECT_FALSE(scale->IsShow()) << "the hide follows the show";
  EXPECT_GT(ScaleOf(scale), 0.5f);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(scale), 0.0f);
}

TEST_F(ShowHideTest, DestroyingTheMemberStopsItsTweensAndCallbacks) {
  ScaleAnimation* scale = MakeScale();
  scale->Show(false, Count());
  rs::Destroy(scale->gameObject());
  StepFor(0.5);
  EXPECT_EQ(calls, 0);
  // Counts the engine's running tweens, not just this member's, so a tween left behind by anything
  // else would also fail here.
  EXPECT_EQ(rs::Tweens::ActiveCount(), 0);
}

// --- Fade ---

class FadeTest : public ShowHideTest {
 protected:
  FadeAnimation* MakeFade(int graphicCount) {
    rs::CreationBatch batch;
    auto* fade = MakeObject("Fader")->AddComponent<FadeAnimation>();
    for (int i = 0; i < graphicCount; ++i) {
      images.push_back(MakeImage("Image" + std::to_string(i)));
      // The faded images sit on objects of their own. The member reaches them only through this
      // list and not through its own object.
      fade->graphics.emplace_back(images.back());
    }
    fade->setInBegin = true;
    fade->beginAlpha = 0.0f;
    fade->showUiAnimationInfo = Timing(0.2f);
    fade->hideUiAnimationInfo = Timing(0.2f);
    return fade;
  }
  std::vector<rs::UiImage*> images;
};

TEST_F(FadeTest, EachGraphicFadesAndCallsBackOnItsOwn) {
  FadeAnimation* fade = MakeFade(3);
  for (auto* image : images) {
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // Beginning hidden sets only the alpha and leaves the graphic enabled. It is a finished hide
    // that switches it off.
    EXPECT_TRUE(image->enabled());
  }
  fade->Show(false, Count());
  Step();
  StepFor(0.25);
  // One callback for each graphic, not one for the whole member: 3 after the show and 6 after the
  // hide. A caller that expects a single call has to count.
  EXPECT_EQ(calls, 3);
  for (auto* image : images) EXPECT_FLOAT_EQ(image->color().a, 1.0f);

  fade->Hide(false, Count());
  Step();
  StepFor(0.25);
  EXPECT_EQ(calls, 6);
  for (auto* image : images) {
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->enabled()) << "hidden graphics are switched off";
  }
  fade->Show(true, nullptr);
  // Show must switch the graphics on again, or they would stay invisible at full alpha.
  for (auto* image : images) EXPECT_TRUE(image->enabled());
}

TEST_F(FadeTest, WithoutGraphicsItFadesItsOwnAndWithNoneNothingHappens) {
  auto* own = MakeImage("Own");
  auto* fade = own->gameObject()->AddComponent<FadeAnimation>();
  fade->Show(true, Count());
  EXPECT_FLOAT_EQ(own->color().a, 1.0f);
  EXPECT_EQ(calls, 1);

  auto* bare = MakeObject("Bare")->AddComponent<FadeAnimation>();
  bare->Show(true, Count());
  bare->Hide(true, Count());
  // With no graphic to fade there is no tween and no callback, even for a call made at once, so
  // the count stays at 1 from the image above.
  EXPECT_EQ(calls, 1);
}

TEST_F(FadeTest, AHideDuringALongerShowEndsHidden) {
  FadeAnimation* fade = MakeFade(1);
  fade->showUiAnimationInfo = Timing(1.0f);
  fade->hideUiAnimationInfo = Timing(0.1f);
  fade->Show(false, Count());
  Step(3);
  fade->Hide(false, nullptr);
  // Longer than the 1 s show. If the hide had not ended the show's tween, that tween would go on
  // raising the alpha after the 0.1 s hide was done.
  StepFor(1.5);
  EXPECT_FLOAT_EQ(images[0]->color().a, 0.0f);
  EXPECT_FALSE(images[0]->enabled());
  EXPECT_EQ(calls, 0) << "the interrupted show never completes";
}

// --- Local move ---

TEST_F(ShowHideTest, LocalMoveTakesTheEditorPlaceAsShownAndOffsetAsHidden) {
  rs::RectTransform* rect = nullptr;
  LocalMoveAnimation* move = nullptr;
  {
    rs::CreationBatch batch;
    rect = MakeRect();
    rect->SetAnchoredPosition({100, 50});
    move = rect->gameObject()->AddComponent<LocalMoveAnimation>();
    move->setInBegin = true;
    // Added to the shown place to get the hidden one: (100, 50) + (0, -300) = (100, -250).
    move->offset = {0, -300};
    move->showUiAnimationInfo = Timing(0.2f);
    move->hideUiAnimationInfo = Timing(0.2f);
  }
  EXPECT_EQ(move->EndPosition(), rs::Vector2(100, 50));
  EXPECT_EQ(move->beginPosition, rs::Vector2(100, -250));
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(100, -250));

  move->Show(false, Count());
  Step();
  StepFor(0.25);
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(100, 50));
  EXPECT_EQ(calls, 1);

  // At once still calls back, like every other member.
  move->Hide(true, Count());
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(100, -250));
  move->Show(true, Count());
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(100, 50));
  EXPECT_EQ(calls, 3);
}

TEST_F(ShowHideTest, LocalMoveRecalculatesFromWhereTheRectangleIsNow) {
  rs::RectTransform* rect = nullptr;
  LocalMoveAnimation* move = nullptr;
  {
    rs::CreationBatch batch;
    rect = MakeRect();
    move = rect->gameObject()->AddComponent<LocalMoveAnimation>();
    move->offset = {50, 0};
  }
  rect->SetAnchoredPosition({10, 10});
  // Without setInBegin the current place is the begin, and the end becomes (10, 10) + (50, 0) =
  // (60, 10). The rectangle itself stays put.
  move->ReCalculatePositions();
  EXPECT_EQ(move->EndPosition(), rs::Vector2(60, 10)) << "without setInBegin: end moves";
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(10, 10));

  move->setInBegin = true;
  // With setInBegin the roles swap: the current place becomes the end, the offset gives the begin,
  // and the rectangle is moved there. Calling it again from there would shift both by another
  // offset.
  move->ReCalculatePositions();
  EXPECT_EQ(move->EndPosition(), rs::Vector2(10, 10));
  EXPECT_EQ(move->beginPosition, rs::Vector2(60, 10));
  EXPECT_EQ(rect->anchoredPosition(), rs::Vector2(60, 10));
}

TEST_F(ShowHideTest, LocalMoveStopsItsLoopsAtTheStartOfTheHide) {
  rs::RectTransform* rect = MakeRect();
  auto* loop = rect->gameObject()->AddComponent<RecordingLoop>();
  loop->beginOnStart = false;
  auto* move = rect->gameObject()->AddComponent<LocalMoveAnimation>();
  move->Show(true, nullptr);
  EXPECT_EQ(loop->starts, 1);
  const int stops = loop->stops;
  // No frame is stepped before the check, so the stop happens inside Hide itself. The scale member
  // instead keeps its loops going through the hide delay.
  move->Hide(false, nullptr);
  EXPECT_EQ(loop->stops, stops + 1);
}

// --- Colour ---

TEST_F(ShowHideTest, ColorTakesItsEndsFromTheDesignerColourAndTheGraphic) {
  const rs::Color red = rs::Color::Red();
  const rs::Color blue = rs::Color::Blue();

  rs::UiImage* toEnd = nullptr;
  ColorAnimation* endAnimation = nullptr;
  {
    rs::CreationBatch batch;
    toEnd = MakeImage("ToEnd");
    toEnd->SetColor(blue);
    endAnimation = toEnd->gameObject()->AddComponent<ColorAnimation>();
    endAnimation->color = red;
    // Makes the designer colour the shown end, with the graphic's own blue kept as the hidden end.
    // That is why waking leaves the image unchanged.
    endAnimation->isEndColor = true;
  }
  EXPECT_EQ(toEnd->color(), blue);
  endAnimation->Show(true, Count());
  EXPECT_EQ(toEnd->color(), red);
  endAnimation->Hide(true, Count());
  EXPECT_EQ(toEnd->color(), blue);

  rs::UiImage* fromStart = nullptr;
  ColorAnimation* startAnimation = nullptr;
  {
    rs::CreationBatch batch;
    fromStart = MakeImage("FromStart");
    fromStart->SetColor(blue);
    startAnimation = fromStart->gameObject()->AddComponent<ColorAnimation>();
    // isEndColor keeps its default here, so the roles are reversed: red is the hidden end and the
    // image's blue is the one shown. The blue has to be read before red is painted over it.
    startAnimation->color = red;
  }
  EXPECT_EQ(fromStart->color(), red) << "takes the start colour at once";
  startAnimation->Show(true, Count());
  EXPECT_EQ(fromStart->color(), blue);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace roadsquad::testing
