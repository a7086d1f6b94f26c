// Event routing: which object a touch reaches and in which order the events arrive.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Writes every event it gets to a shared log as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  RS_COMPONENT(Recorder)
 public:
  std::vector<std::string>* log = nullptr;
  bool throwOnDown = false;
  Vector2 lastDelta{0.0f};
  Ref<GameObject> lastPress;

  void Note(const char* event) { log->push_back(gameObject()->name() + ":" + event); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override {
    Note("down");
    if (throwOnDown) throw std::runtime_error("handler failed");
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click");
    lastPress = e.pointerPress;
  }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("initdrag"); }
  void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
};

// Only takes clicks (no down handler): the press falls to it through the click search.
class ClickOnly : public Component, public IPointerClickHandler {
  RS_COMPONENT(ClickOnly)
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// What one tap on a recorder shows.
std::vector<std::string> TapLog(const std::string& name) {
  return {name + ":enter", name + ":down",  name + ":initdrag",
          name + ":up",    name + ":click", name + ":exit"};
}

class EventRoutingTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    // Back: a big panel at the centre; front: a smaller one over its right part, drawn later.
    back = Panel("Back", nullptr, {0, 0}, {600, 400});
    back->gameObject()->AddComponent<UiImage>();
    front = Panel("Front", nullptr, {150, 0}, {200, 200});
    frontImage = front->gameObject()->AddComponent<UiImage>();
    for (RectTransform* r : {back, front}) r->gameObject()->AddComponent<Recorder>()->log = &log;
  }

  // Screen points (the canvas is 1:1 with the 1080 x 1920 screen, centre 540, 960).
  static constexpr Vector2 ON_FRONT{540 + 150, 960};
  static constexpr Vector2 ON_BACK_ONLY{540 - 200, 960};
  static constexpr Vector2 OUTSIDE{100, 100};

  void Tap(Vector2 where) {
    Finger(where, true);
    Finger(where, false);
    NoPointers();
  }

  std::vector<std::string> log;
  RectTransform* back = nullptr;
  RectTransform* front = nullptr;
  UiImage* frontImage = nullptr;
};

TEST_F(EventRoutingTest, TheTopmostGraphicTakesTheTouch) {
  Tap(ON_FRONT);
  EXPECT_EQ(log, TapLog("Front"));
  log.clear();
  Tap(ON_BACK_ONLY);
  EXPECT_EQ(log, TapLog("Back"));
  log.clear();
  Tap(OUTSIDE);
  EXPECT_TRUE(log.empty());

  // Moving the front panel first in sibling order puts it under the back panel.
  front->SetAsFirstSibling();
  log.clear();
  Tap(ON_FRONT);
  EXPECT_EQ(log.front(), "Back:enter");
}

TEST_F(EventRoutingTest, RaycastAllListsEverythingTopmostFirst) {
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(ON_FRONT, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), front->gameObject());
  EXPECT_EQ(hits[1].gameObject.Get(), back->gameObject());

  // A second overlay canvas with a higher sorting order is above both.
  RectTransform* popupRoot = RectTransform::Create("Popup");
  auto* popup = popupRoot->gameObject()->AddComponent<Canvas>();
  popupRoot->gameObject()->AddComponent<GraphicRaycaster>();
  popup->SetSortingOrder(5);
  RectTransform* cover = Panel("Cover", popupRoot, {0, 0}, {1080, 1920});
  cover->gameObject()->AddComponent<UiImage>();
  EventSystem::RaycastAll(ON_FRONT, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.Get(), cover->gameObject());
  popup->SetSortingOrder(-5);
  EventSystem::RaycastAll(ON_FRONT, hits);
  EXPECT_EQ(hits[2].gameObject.Get(), cover->gameObject());

  // A canvas without a raycaster takes no touches.
  popupRoot->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EventSystem::RaycastAll(ON_FRONT, hits);
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(EventRoutingTest, RaycastTargetOffLetsTheTouchThrough) {
  frontImage->SetRaycastTarget(false);
  Tap(ON_FRONT);
  EXPECT_EQ(log, TapLog("Back"));
}

TEST_F(EventRoutingTest, TransparencyGroupsBlockOrPassTouches) {
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);  // invisible but still blocking
  Tap(ON_FRONT);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "Front:down");

  log.clear();
  group->SetBlocksRaycasts(false);
  Tap(ON_FRONT);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "Back:down");

  // A group above both that doesn't block lets the touch reach nothing on this canvas...
  log.clear();
  group->SetBlocksRaycasts(true);
  auto* canvasGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
  canvasGroup->SetBlocksRaycasts(false);
  Tap(ON_FRONT);
  EXPECT_TRUE(log.empty());
  // ...unless a group below ignores the groups above it.
  group->SetIgnoreParentGroups(true);
  Tap(ON_FRONT);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "Front:down");
}

TEST_F(EventRoutingTest, MasksHideTouchesOutsideThem) {
  // The front panel moves inside a mask that shows only its left half.
  RectTransform* mask = Panel("Mask", nullptr, {100, 0}, {100, 400});
  mask->gameObject()->AddComponent<RectMask>();
  front->SetParent(mask, true);
  Tap({540 + 75, 960});  // the front's visible part
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "Front:down");
  log.clear();
  Tap({540 + 200, 960});  // the front's hidden part
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[1], "Back:down");
}

TEST_F(EventRoutingTest, ADisabledEventSystemSendsNothing) {
  eventSystem->SetEnabled(false);
  Tap(ON_FRONT);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(EventSystem::current(), nullptr);

  // Held across the re-enabling, a finger is ignored until it lifts.
  Finger(ON_FRONT, true);
  eventSystem->SetEnabled(true);
  Finger(ON_FRONT, true);
  Finger(ON_FRONT + Vector2(30, 0), true);
  Finger(ON_FRONT, false);
  NoPointers();
  EXPECT_TRUE(log.empty());
  Tap(ON_FRONT);
  EXPECT_EQ(log, TapLog("Front"));
}

TEST_F(EventRoutingTest, DisablingMidPressForgetsThePress) {
  Finger(ON_FRONT, true);
  eventSystem->SetEnabled(false);  // the input blocker closes in the middle of a press
  EXPECT_EQ(
      log, (std::vector<std::string>{"Front:enter", "Front:down", "Front:initdrag", "Front:exit"}));
  Finger(ON_FRONT, false);
  eventSystem->SetEnabled(true);
  NoPointers();
  Finger(ON_FRONT, false);
  EXPECT_EQ(log.size(), 4u);  // no up, no click
}

TEST_F(EventRoutingTest, AFullDragSequence) {
  Finger(ON_FRONT, true);
  Finger(ON_FRONT + Vector2(5, 0), true);   // below the 10-pixel threshold: no drag yet
  Finger(ON_FRONT + Vector2(25, 0), true);  // begins
  Finger(ON_FRONT + Vector2(40, 5), true);
  Finger(ON_FRONT + Vector2(40, 5), true);  // no movement, no drag event
  Finger(ON_FRONT + Vector2(40, 5), false);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Front:enter", "Front:down", "Front:initdrag", "Front:begindrag", "Front:drag",
                     "Front:drag", "Front:up", "Front:drop", "Front:enddrag", "Front:exit"}));
  auto* recorder = front->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(recorder->lastDelta, Vector2(15, 5));
}

TEST_F(EventRoutingTest, DraggingOffTheDragTargetStillDrags) {
  Finger(ON_FRONT, true);
  Finger(ON_BACK_ONLY, true);
  Finger(OUTSIDE, true);
  Finger(OUTSIDE, false);
  // Enter and exit follow the finger; the drag stays with the object it began on.
  EXPECT_EQ(log,
            (std::vector<std::string>{"Front:enter", "Front:down", "Front:initdrag", "Front:exit",
                                      "Back:enter", "Front:begindrag", "Front:drag", "Back:exit",
                                      "Front:drag", "Front:up", "Front:enddrag"}));
}

TEST_F(EventRoutingTest, ClickNeedsTheReleaseOverThePressedObject) {
  // Click-only objects (no drag handler): a press that slides off and back still clicks.
  for (RectTransform* r : {back, front})
    DestroyImmediate(r->gameObject()->GetComponent<Recorder>());
  auto* backClicks = back->gameObject()->AddComponent<ClickOnly>();
  auto* frontClicks = front->gameObject()->AddComponent<ClickOnly>();
  Finger(ON_FRONT, true);
  Finger(ON_BACK_ONLY, true);
  Finger(ON_BACK_ONLY, false);
  EXPECT_EQ(frontClicks->clicks, 0);
  EXPECT_EQ(backClicks->clicks, 0);
  NoPointers();
  Finger(ON_FRONT, true);
  Finger(ON_BACK_ONLY, true);
  Finger(ON_FRONT, true);
  Finger(ON_FRONT, false);
  EXPECT_EQ(frontClicks->clicks, 1);
  EXPECT_EQ(backClicks->clicks, 0);
}

TEST_F(EventRoutingTest, PressesBubbleUpToTheFirstHandler) {
  // A label inside the front panel with no handlers of its own.
  RectTransform* label = Panel("Label", front, {0, 0}, {100, 50});
  label->gameObject()->AddComponent<UiImage>();
  Tap(ON_FRONT);
  // Enter goes to every object entered; down, up and click to the panel.
  EXPECT_EQ(log, TapLog("Front"));
  auto* recorder = front->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(recorder->lastPress.Get(), front->gameObject());
  const PointerEventData* data = eventSystem->GetPointerData(0);
  EXPECT_EQ(data, nullptr);  // the finger is gone
}

TEST_F(EventRoutingTest, MouseHoverEntersAndExitsNestedObjects) {
  RectTransform* inner = Panel("Inner", front, {0, 0}, {50, 50});
  inner->gameObject()->AddComponent<UiImage>();
  inner->gameObject()->AddComponent<Recorder>()->log = &log;
  auto hover = [&](Vector2 at) {
    pointers = {PointerSample{-1, at, false, false, false, true}};
    StepFrame();
  };
  hover(OUTSIDE);
  hover(ON_FRONT);                   // onto the inner panel: both enter, innermost first
  hover(ON_FRONT + Vector2(60, 0));  // still on the front panel, off the inner one
  hover(ON_BACK_ONLY);
  hover(OUTSIDE);
  EXPECT_EQ(log, (std::vector<std::string>{"Inner:enter", "Front:enter", "Inner:exit", "Front:exit",
                                           "Back:enter", "Back:exit"}));
}

TEST_F(EventRoutingTest, AQuickTapInsideOneFrameStillClicks) {
  pointers = {PointerSample{3, ON_FRONT, false, true, true, false}};
  StepFrame();
  EXPECT_EQ(log, TapLog("Front"));
}

TEST_F(EventRoutingTest, AThrowingHandlerDoesNotStopTheOthers) {
  auto* second = front->gameObject()->AddComponent<Recorder>();
  second->log = &log;
  front->gameObject()->GetComponent<Recorder>()->throwOnDown = true;
  Tap(ON_FRONT);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front:down"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 2);
}

TEST_F(EventRoutingTest, TwoFingersPressTwoObjects) {
  pointers = {PointerSample{0, ON_FRONT, true}, PointerSample{1, ON_BACK_ONLY, true}};
  StepFrame();
  pointers.clear();
  StepFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Back:click"), 1);
}

}  // namespace
}  // namespace rs
