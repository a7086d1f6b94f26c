// Which canvas is a root: the answer is kept between frames, so every change that can alter it
// must be noticed the moment it happens, not a frame later.

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// outer (canvas) -> holder (plain) -> bar (canvas), and a loose plain object `elsewhere`.
struct Tree {
  // Some cases destroy this canvas, so after the change the test asks only the bar.
  Canvas* outer;
  // Stands between the two canvases, so a case can move the bar's whole branch without touching
  // the bar's own parent.
  GameObject* holder;
  Canvas* bar;
  // Has no canvas until a case adds one, which makes it both a place outside any canvas and a
  // later root.
  GameObject* elsewhere;
};

struct RootCase {
  const char* name;
  std::function<void(Tree&)> change;
  bool barIsRoot;       // after the change
  const char* barRoot;  // whose canvas rootCanvas() gives: "Outer", "Bar" or "Elsewhere"
};

// The world is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CanvasRootTest : public testing::UiTestWorld,
                       public ::testing::WithParamInterface<RootCase> {};

TEST_P(CanvasRootTest, TheAnswerFollowsEveryChangeAtOnce) {
  const RootCase& c = GetParam();
  Tree tree;
  RectTransform* outerRect = RectTransform::Create("Outer");
  tree.outer = outerRect->gameObject()->AddComponent<Canvas>();
  tree.holder = RectTransform::Create("Holder", outerRect)->gameObject();
  RectTransform* barRect = RectTransform::Create("Bar", tree.holder->transform());
  tree.bar = barRect->gameObject()->AddComponent<Canvas>();
  // Asking for world space does not make a nested canvas a root, as the checks before the change
  // confirm.
  tree.bar->SetRenderMode(RenderMode::WorldSpace);
  tree.elsewhere = GameObject::Create("Elsewhere");
  StepFrame();
  // Asked before the change, so a kept answer would be the old one.
  ASSERT_FALSE(tree.bar->isRootCanvas());
  ASSERT_EQ(tree.bar->rootCanvas(), tree.outer);

  c.change(tree);
  // No frame passes between the change and this question, so an answer refreshed only by the frame
  // loop fails here.
  EXPECT_EQ(tree.bar->isRootCanvas(), c.barIsRoot);
  // Compared by name because the expected canvas may not exist until the change has run.
  EXPECT_EQ(tree.bar->rootCanvas()->gameObject()->name(), c.barRoot);
  StepFrame();
  // Asked again after a frame, so that the frame's own work, such as finishing a delayed destroy,
  // does not bring back the old answer.
  EXPECT_EQ(tree.bar->isRootCanvas(), c.barIsRoot);
}

// Each row's name becomes the end of a test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasRootTest,
    ::testing::Values(
        RootCase{"unchanged", [](Tree&) {}, false, "Outer"},
        RootCase{"outerSwitchedOff", [](Tree& t) { t.outer->SetEnabled(false); }, true, "Bar"},
        RootCase{"outerSwitchedOffWhileHidden",
                 [](Tree& t) {
                   // No OnDisable reaches a canvas on an inactive object; the flag still counts.
                   t.outer->gameObject()->SetActive(false);
                   t.outer->SetEnabled(false);
                 },
                 true, "Bar"},
        RootCase{"outerDestroyed", [](Tree& t) { Destroy(t.outer); }, true, "Bar"},
        RootCase{"outerFreed", [](Tree& t) { DestroyImmediate(t.outer); }, true, "Bar"},
        RootCase{"barMovedOut",
                 [](Tree& t) { t.bar->transform()->SetParent(t.elsewhere->transform()); }, true,
                 "Bar"},
        RootCase{"holderMovedOut", [](Tree& t) { t.holder->transform()->SetParent(nullptr); }, true,
                 "Bar"},
        RootCase{"movedOutAndBack",
                 [](Tree& t) {
                   t.holder->transform()->SetParent(nullptr);
                   // Asking here makes the bar keep "root" as its answer, so the move back has to
                   // undo it. A failed ASSERT leaves only this lambda; the test body goes on.
                   ASSERT_TRUE(t.bar->isRootCanvas());
                   t.holder->transform()->SetParent(t.outer->transform());
                 },
                 false, "Outer"},
        RootCase{"canvasAddedAbove",
                 [](Tree& t) {
                   // The bar first becomes a root under a plain object; the canvas then added to
                   // that parent must take the role away, though the bar itself has not moved.
                   t.bar->transform()->SetParent(t.elsewhere->transform());
                   ASSERT_TRUE(t.bar->isRootCanvas());
                   t.elsewhere->AddComponent<Canvas>();
                 },
                 false, "Elsewhere"}),
    [](const auto& info) { return std::string(info.param.name); });

// Which raycaster takes a canvas's touches is kept too: touches must follow every change of it.
struct RaycasterCase {
  const char* name;
  std::function<void(GameObject* top, GameObject* canvasObject)> change;
  bool takesTouches;
};

class CanvasRaycasterTest : public testing::UiTestWorld,
                            public ::testing::WithParamInterface<RaycasterCase> {};

// The popup canvas sits under a plain object, and a raycaster counts whether it is on the canvas's
// own object or on one above. Only its presence is compared, not which one was found.
TEST_P(CanvasRaycasterTest, TouchesFollowTheRaycasterAbove) {
  const RaycasterCase& c = GetParam();
  GameObject* top = GameObject::Create("Top");
  RectTransform* rect = RectTransform::Create("Popup", top->transform());
  auto* popup = rect->gameObject()->AddComponent<Canvas>();
  StepFrame();
  // Asked before the change, so that "none" is the kept answer the change has to replace.
  ASSERT_EQ(popup->raycaster(), nullptr);
  c.change(top, rect->gameObject());
  EXPECT_EQ(popup->raycaster() != nullptr, c.takesTouches);
  StepFrame();
  EXPECT_EQ(popup->raycaster() != nullptr, c.takesTouches);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasRaycasterTest,
    ::testing::Values(
        RaycasterCase{"none", [](GameObject*, GameObject*) {}, false},
        RaycasterCase{"addedAbove",
                      [](GameObject* top, GameObject*) { top->AddComponent<GraphicRaycaster>(); },
                      true},
        RaycasterCase{"addedOnItself",
                      [](GameObject*, GameObject* own) { own->AddComponent<GraphicRaycaster>(); },
                      true},
        RaycasterCase{"addedThenSwitchedOff",
                      [](GameObject* top, GameObject* popup) {
                        auto* r = top->AddComponent<GraphicRaycaster>();
                        // Makes the canvas take hold of the raycaster first; otherwise switching
                        // it off would not test a kept answer.
                        ASSERT_NE(popup->GetComponent<Canvas>()->raycaster(), nullptr);
                        r->SetEnabled(false);
                      },
                      false},
        RaycasterCase{"addedThenDestroyed",
                      [](GameObject* top, GameObject* popup) {
                        auto* r = top->AddComponent<GraphicRaycaster>();
                        // Once found, the raycaster may be kept by pointer, so its destruction has
                        // to be noticed at once, before the next frame.
                        ASSERT_NE(popup->GetComponent<Canvas>()->raycaster(), nullptr);
                        Destroy(r);
                      },
                      false},
        RaycasterCase{"movedUnderOne",
                      [](GameObject*, GameObject* popup) {
                        GameObject* other = GameObject::Create("Other");
                        other->AddComponent<GraphicRaycaster>();
                        // Only the parent changes: the raycaster was added while the popup was
                        // elsewhere, so the move itself must prompt a new search.
                        popup->transform()->SetParent(other->transform());
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rs
