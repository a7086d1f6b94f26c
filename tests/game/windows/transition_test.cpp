// The full-screen transition: covering, the callback under the cover, uncovering, and its
// input block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/animation/scale_animation.h"
#include "game/ui/transition.h"
#include "game/ui/window_manager.h"
#include "tests/game/windows/windows_test_world.h"

namespace roadsquad::testing {
namespace {

// Each test gets its own cover and a calls list that shows whether and when the callback ran.
class TransitionTest : public WindowsTestWorld {
 protected:
  // A cover whose animations take 0.3 s and 0.5 s to show and 0.2 s and 0.4 s to hide.
  Transition* MakeTransition(bool withAnimations = true) {
    rs::GameObject* cover = rs::GameObject::Create("Transition");
    auto* transition = cover->AddComponent<Transition>();
    if (!withAnimations) return transition;
    for (float seconds : {0.3f, 0.5f}) {
      auto* part =
          rs::GameObject::Create("Part", cover->transform())->AddComponent<ScaleAnimation>();
      part->showUiAnimationInfo.duration = seconds;
      // 0.3 gives 0.2 and 0.5 gives 0.4, so the longer part sets 0.5 s to cover and 0.4 s to
      // uncover.
      part->hideUiAnimationInfo.duration = seconds - 0.1f;
      transition->animations.emplace_back(part);
    }
    return transition;
  }
  std::vector<std::string> calls;
};

TEST_F(TransitionTest, PlayCoversRunsTheCallbackThenUncoversAndGivesInputBack) {
  Transition* transition = MakeTransition();
  // The lambda runs while the manager's object is inactive, so the cover is set before the manager
  // wakes.
  WindowManager* manager = MakeManager([&](WindowManager& m) { m.transition = transition; });
  manager->PlayTransition([&] { calls.push_back("covered"); });
  EXPECT_FALSE(InputOn());
  // At 0.45 s the 0.3 s part is done but the 0.5 s part is not: the callback waits for the
  // longest.
  StepFor(0.45);
  EXPECT_TRUE(calls.empty());
  StepFor(0.1);
  EXPECT_EQ(calls, std::vector<std::string>{"covered"});
  EXPECT_FALSE(InputOn());  // still uncovering
  // 1.0 s in all, past 0.5 s of covering plus 0.4 s of uncovering.
  StepFor(0.45);
  EXPECT_TRUE(InputOn());
}

TEST_F(TransitionTest, ShowAndHideCoverTheScreenBetweenTheTwoCalls) {
  Transition* transition = MakeTransition();
  WindowManager* manager = MakeManager([&](WindowManager& m) { m.transition = transition; });
  manager->ShowTransition();
  StepFor(2.0);
  EXPECT_FALSE(InputOn());
  manager->HideTransition();
  // Past the 0.2 s part but short of the 0.4 s one; the next step reaches 0.45 s.
  StepFor(0.35);
  EXPECT_FALSE(InputOn());
  StepFor(0.1);
  EXPECT_TRUE(InputOn());
}

TEST_F(TransitionTest, ACoverWithoutAnimationsNeverCallsBackAndNeverBlocks) {
  Transition* transition = MakeTransition(/*withAnimations=*/false);
  WindowManager* manager = MakeManager([&](WindowManager& m) { m.transition = transition; });
  // The callback is dropped, not run at once, so work passed here is lost when the cover has
  // nothing to play.
  manager->PlayTransition([&] { calls.push_back("covered"); });
  StepFor(1.0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(InputOn());
}

TEST_F(TransitionTest, ADestroyedCoverReleasesItsBlock) {
  Transition* transition = MakeTransition();
  transition->Show(nullptr);
  ASSERT_FALSE(InputOn());
  rs::Destroy(transition->gameObject());
  // One frame is far shorter than the 0.5 s show, so the block goes because the cover was
  // destroyed, not because its animations ended.
  Step();
  EXPECT_TRUE(InputOn());
}

TEST_F(TransitionTest, WithoutATransitionTheCallsDoNothing) {
  WindowManager* manager = MakeManager();
  manager->PlayTransition([&] { calls.push_back("covered"); });
  manager->ShowTransition();
  manager->HideTransition();
  StepFor(1.0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(InputOn());
}

}  // namespace
}  // namespace roadsquad::testing
