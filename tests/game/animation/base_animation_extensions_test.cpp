// Lists of show/hide animations shown and hidden as one (windows, popups).

#include "game/common/animation/base_animation_extensions.h"
#include "engine/core/time.h"
#include "game/common/animation/scale_animation.h"
#include "tests/game/animation/animation_test_support.h"

namespace roadsquad::testing {
namespace {

// Records each side it was asked for and whether it got the callback; runs the callback when
// told to (at once) so the list's choice is visible.
class RecordingAnimation : public BaseAnimation {
  RS_COMPONENT(RecordingAnimation)

 public:
  int shows = 0;
  int hides = 0;
  // Shows which member the list chose to carry its callback.
  int showsWithCallback = 0;
  bool immediate = false;
  void Show(bool isImmediately, AnimationCallback callback) override {
    // A member that ignores the request also drops the callback, which the tests below rely on.
    if (!useShow) return;
    ++shows;
    immediate = isImmediately;
    if (callback) {
      ++showsWithCallback;
      // Runs inside Show, so the count is right as soon as the list's call returns.
      callback();
    }
  }
  void Hide(bool isImmediately, AnimationCallback callback) override {
    if (!useHide) return;
    ++hides;
    immediate = isImmediately;
    if (callback) callback();
  }
};

class ListTest : public AnimationWorld {
 protected:
  // Adds the member at the end of the list; the order of these calls therefore decides ties.
  RecordingAnimation* Member(float showTime, float hideTime) {
    auto* member = MakeObject()->AddComponent<RecordingAnimation>();
    member->showUiAnimationInfo = Timing(showTime);
    member->hideUiAnimationInfo = Timing(hideTime);
    list.emplace_back(member);
    return member;
  }
  AnimationList list;
  int calls = 0;
  AnimationCallback Count() {
    return [this] { ++calls; };
  }
};

TEST_F(ListTest, AnEmptyListShowsNothingAndNeverCallsBack) {
  BaseAnimationExtensions::Show(list, false, Count());
  list.emplace_back(nullptr);  // a member that is gone counts as none
  BaseAnimationExtensions::Show(list, true, Count());
  // Waits a second to rule out a late callback as well.
  StepFor(1.0);
  EXPECT_EQ(calls, 0);
}

TEST_F(ListTest, TheLongestShowGetsTheCallbackTheFirstOnTies) {
  RecordingAnimation* shortOne = Member(0.1f, 0);
  RecordingAnimation* firstLong = Member(0.5f, 0);
  RecordingAnimation* secondLong = Member(0.5f, 0);
  // Showing at once does not change the choice: 0.5 s beats 0.1 s, and the first of the two 0.5 s
  // members wins.
  BaseAnimationExtensions::Show(list, true, Count());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(firstLong->showsWithCallback, 1);
  EXPECT_EQ(secondLong->showsWithCallback, 0);
  EXPECT_EQ(shortOne->showsWithCallback, 0);
  for (auto* m : {shortOne, firstLong, secondLong}) {
    EXPECT_EQ(m->shows, 1);
    EXPECT_TRUE(m->immediate);
  }
}

TEST_F(ListTest, WhenTheChosenMemberIgnoresShowTheListNeverCallsBack) {
  RecordingAnimation* a = Member(0, 0);
  RecordingAnimation* b = Member(0, 0);
  a->useShow = false;  // ShowTime 0, like b: a is the first of the ties
  b->showUiAnimationInfo = Timing(0);
  BaseAnimationExtensions::Show(list, false, Count());
  // The callback went to a and is lost there; it is not passed on to b, although b is shown.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(b->shows, 1);
}

TEST_F(ListTest, HideCallsBackOnceAfterTheLongestHideAndReturnsIt) {
  Member(0, 0.2f);
  RecordingAnimation* longest = Member(0, 0.5f);
  longest->hideUiAnimationInfo.delay = 0.1f;
  // Delay counts towards the length: 0.1 + 0.5 = 0.6 s, against 0.2 s for the other member.
  EXPECT_FLOAT_EQ(BaseAnimationExtensions::Hide(list, false, Count()), 0.6f);
  // One 0.05 s frame and 0.5 s make 0.55 s, just short of the end at 0.6 s; the next 0.15 s pass
  // it.
  Step();
  StepFor(0.5);
  EXPECT_EQ(calls, 0);
  StepFor(0.15);
  EXPECT_EQ(calls, 1);
  // More time must not bring a second call.
  StepFor(1.0);
  EXPECT_EQ(calls, 1);
  for (const auto& m : list) EXPECT_EQ(static_cast<RecordingAnimation*>(m.Get())->hides, 1);
}

TEST_F(ListTest, AHideAtOnceTakesNoTimeAndStillCallsBackOnce) {
  Member(0, 0.2f);
  Member(0, 0.5f);
  EXPECT_FLOAT_EQ(BaseAnimationExtensions::Hide(list, true, Count()), 0.0f);
  EXPECT_EQ(calls, 0) << "the callback comes through the list's sequence";
  // Even a sequence of no length needs one frame to run its callback.
  Step();
  EXPECT_EQ(calls, 1);
  StepFor(1.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(ListTest, TheHideSequenceCarriesTheListAsIdAndFollowsTheLongestTimeMode) {
  RecordingAnimation* longest = Member(0, 0.3f);
  // The list's sequence takes its time mode from the longest member, so this flag lets it run on
  // during a pause.
  longest->hideUiAnimationInfo.isNeedIgnoreTimeScale = true;
  BaseAnimationExtensions::Hide(list, false, Count());
  // The id is the address of the list itself, so a copy of the list would not find the sequence.
  EXPECT_TRUE(rs::Tweens::IsTweening(&list));
  rs::Time::SetTimeScale(0.0f);  // a paused game still closes its window
  StepFor(0.5);
  EXPECT_EQ(calls, 1);
  // Restores the global time scale for whatever runs next.
  rs::Time::SetTimeScale(1.0f);
}

TEST_F(ListTest, PlayGoesThereAndBackOnEveryMember) {
  auto* a = MakeObject("A")->AddComponent<ScaleAnimation>();
  auto* b = MakeObject("B")->AddComponent<ScaleAnimation>();
  // Real scale animations are used here, because the check is about the state they end in.
  list = {a, b};
  BaseAnimationExtensions::Play(list);
  // One second covers the show and the hide that follows it.
  StepFor(1.0);
  EXPECT_FALSE(a->IsShow());
  EXPECT_FALSE(b->IsShow());
  // Being hidden means scale 0 for this animation, so the way back really ran to its end.
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 0.0f);
}

}  // namespace
}  // namespace roadsquad::testing
