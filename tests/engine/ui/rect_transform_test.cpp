// Rectangle layout: anchors, pivots, stretch, offsets, nesting, and the local position that
// follows them.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Checks rectangle layout against numbers worked out by hand, within a tolerance of 1e-3. A table
// of anchor and pivot cases runs through one parameterized test on a 400 x 300 parent. The tests
// after it change a live tree (parent size, pivot, offsets, position, parenting, canvas scale) and
// read the results back. The tests set and read rects directly, and only the canvas test asks for
// an explicit update first. The y axis points up, so a rect's minimum is its bottom-left corner.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectVec(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Anchors are fractions of the parent rect, and sizeDelta is added to the span between them. In
// "stretch inset" the anchors span 400 x 300, so a delta of (-20, -40) leaves 380 x 260. With both
// anchors equal the span is zero and sizeDelta is the size itself.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // The pivot is the origin of this space, so the minimum is -pivot * size. Pivot (0, 1) with size
  // 100 x 50 gives a minimum of (0, -50).
  Rect rect;              // expected, in the child's space
  // This is the point at the pivot's fraction of the anchor box, plus anchoredPosition. For "top
  // edge band" the box is the line y = 150 from x = -200 to 200. Its middle is (0, 150), and
  // moving by (0, -10) gives (0, 140).
  Vector2 localPosition;  // expected, in the parent's space
};

// The parent is 400 x 300 with its pivot in the middle: its rect spans (-200, -150) to (200, 150).
const LayoutCase LAYOUTS[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0}},
    {"centred moved",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, -40},
     {100, 50},
     {-50, -25, 100, 50},
     {30, -40}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-190, -130}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {-100, -50, 100, 50},
     {190, 130}},
    {"pivot top-left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {100, 50},
     {0, -50, 100, 50},
     {0, 0}},
    {"stretch inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -130, 380, 260},
     {0, 0}},
    {"stretch pivot corner",
     {0, 0},
     {1, 1},
     {0, 0},
     {5, 5},
     {-10, -10},
     {0, 0, 390, 290},
     {-195, -145}},
    {"top edge band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {-200, -80, 400, 80}, {0, 140}},
    {"left half",
     {0, 0},
     {0.5f, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-100, -150, 200, 300},
     {-100, 0}},
    {"anchor box off centre",
     {0.25f, 0.5f},
     {0.75f, 1},
     {0.5f, 0},
     {0, 0},
     {0, 0},
     {-100, 0, 200, 150},
     {0, 0}},
};

class RectLayoutTest : public testing::UiTestWorld,
                       public ::testing::WithParamInterface<LayoutCase> {};

// The parent has no parent of its own, so its sizeDelta is its whole size. Its pivot and position
// are left at their defaults, and the expected numbers in the table depend on them.
TEST_P(RectLayoutTest, PlacesTheRectangle) {
  const LayoutCase& c = GetParam();
  RectTransform* parent = RectTransform::Create("Parent");
  parent->SetSizeDelta({400, 300});
  RectTransform* child = RectTransform::Create("Child", parent);
  child->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);

  ExpectRect(child->rect(), c.rect);
  ExpectVec(Vector2(child->localPosition()), c.localPosition);
  // The world corners of an unrotated child under a parent at the origin are its rect moved.
  auto corners = child->GetWorldCorners();
  // Corner 0 is the bottom-left and corner 2 the top-right, so they match the rect's min and max.
  ExpectVec(Vector2(corners[0]), c.localPosition + c.rect.min());
  ExpectVec(Vector2(corners[2]), c.localPosition + c.rect.max());
  // Offsets are the corners relative to the anchor corners.
  Vector2 anchorMinPoint = Vector2(-200, -150) + c.anchorMin * Vector2(400, 300);
  // In "bottom-left corner" this is (-190, -130) + (0, 0) - (-200, -150) = (10, 20), which equals
  // anchoredPosition because the pivot is also at that corner.
  ExpectVec(child->offsetMin(), c.localPosition + c.rect.min() - anchorMinPoint);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RectLayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           // Test names can't hold spaces or hyphens, so "top-right corner"
                           // becomes "top_right_corner". Names must also stay distinct after this
                           // replacement. The cast matters because isalnum is undefined for
                           // negative char values.
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

using RectTransformTest = testing::UiTestWorld;

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectChanges) {
  RectTransform* parent = RectTransform::Create("Parent");
  parent->SetSizeDelta({400, 300});
  RectTransform* stretched = RectTransform::Create("Stretched", parent);
  stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform* corner = RectTransform::Create("Corner", stretched);
  corner->Set({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});

  // The children are already placed here, so the checks below fail if either level keeps a rect or
  // position from the old size.
  parent->SetSizeDelta({600, 500});
  ExpectRect(stretched->rect(), {-290, -240, 580, 480});
  // Anchored to the stretched panel's top-right corner, 5 in from it.
  ExpectVec(Vector2(corner->localPosition()), {285, 235});
  Vector3 world = corner->TransformPoint({0, 0, 0});
  EXPECT_NEAR(world.x, 285, 1e-3f);
  EXPECT_NEAR(world.y, 235, 1e-3f);

  // A pivot change of the parent moves its rect around its position; children follow it.
  parent->SetPivot({0, 0});
  ExpectRect(parent->rect(), {0, 0, 600, 500});
  // With the pivot at the bottom-left the parent's centre is at (300, 250). Adding the corner's
  // unchanged (285, 235) gives (585, 485).
  ExpectVec(Vector2(corner->TransformPoint({0, 0, 0})), {585, 485});
}

TEST_F(RectTransformTest, OffsetsResizeAStretchedRect) {
  RectTransform* parent = RectTransform::Create("Parent");
  parent->SetSizeDelta({400, 300});
  RectTransform* child = RectTransform::Create("Child", parent);
  child->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectVec(child->offsetMin(), {10, 20});
  ExpectVec(child->offsetMax(), {-30, -40});
  // The insets leave 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240. The rect is centred on its own
  // pivot, while the uneven insets show up in the world corners below.
  ExpectRect(child->rect(), {-180, -120, 360, 240});
  ExpectVec(Vector2(child->GetWorldCorners()[0]), {-190, -130});
  ExpectVec(Vector2(child->GetWorldCorners()[2]), {170, 110});

  // The anchors still span the parent's 400 units, so a width of 100 has to come from a negative
  // sizeDelta, not from moving the anchors.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(child->rect().width, 100, 1e-3f);
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
  // Corner 1 is the top-left. The parent's top edge is at y = 150, so an inset of 15 puts it at
  // 135.
  EXPECT_NEAR(child->GetWorldCorners()[1].y, 150 - 15, 1e-3f);
  EXPECT_NEAR(child->rect().height, 60, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* parent = RectTransform::Create("Parent");
  parent->SetSizeDelta({400, 300});
  RectTransform* child = RectTransform::Create("Child", parent);
  child->Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  child->SetLocalPosition({100, 50, 3});
  // The anchor is the parent's top-right corner, (200, 150), so the anchored position is the local
  // position minus that point.
  ExpectVec(child->anchoredPosition(), {100 - 200, 50 - 150});
  parent->SetPosition({1000, 0, 0});
  child->SetPosition({1020, 10, 0});
  // The world position is first taken relative to the parent: 1020 - 1000 = 20, then 20 - 200 =
  // -180.
  ExpectVec(child->anchoredPosition(), {20 - 200, 10 - 150});
  // The new anchored position survives a parent resize.
  parent->SetSizeDelta({200, 100});
  // The smaller parent has its top-right corner at (100, 50), so the kept (-180, -140) now gives
  // (-80, -90).
  ExpectVec(Vector2(child->localPosition()), {100 + 20 - 200, 50 + 10 - 150});
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredPositionOrWorldPosition) {
  RectTransform* a = RectTransform::Create("A");
  a->SetSizeDelta({400, 300});
  RectTransform* b = RectTransform::Create("B");
  b->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 0}, {200, 100});
  RectTransform* child = RectTransform::Create("Child", a);
  child->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 30}, {20, 20});

  child->SetParent(b, false);
  ExpectVec(child->anchoredPosition(), {40, 30});
  // The new parent's bottom-left corner is at (500 - 100, -50) = (400, -50). The kept offset of
  // (40, 30) puts the child at (440, -20).
  ExpectVec(Vector2(child->position()), {500 - 100 + 40, -50 + 30});

  Vector3 before = child->position();
  child->SetParent(a, true);
  ExpectVec(Vector2(child->position()), Vector2(before));
  // Keeping the world position means anchoredPosition is recomputed from the other parent's
  // corner: (440, -20) - (-200, -150) = (640, 130).
  ExpectVec(child->anchoredPosition(), Vector2(before) - Vector2(-200, -150));
}

TEST_F(RectTransformTest, AddingARectTransformKeepsThePlaceAndTheChildren) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* object = GameObject::Create("Object", parent->transform());
  object->transform()->SetLocalPosition({7, 8, 9});
  GameObject* child = GameObject::Create("Child", object->transform());

  // The new component takes the place of the object's transform, so the links in both directions
  // have to be moved: the parent above it and the child below it.
  auto* rect = object->AddComponent<RectTransform>();
  EXPECT_EQ(object->transform(), rect);
  EXPECT_EQ(rect->parent(), parent->transform());
  ASSERT_EQ(rect->childCount(), 1);
  EXPECT_EQ(rect->GetChild(0), child->transform());
  EXPECT_EQ(child->transform()->parent(), rect);
  EXPECT_EQ(rect->localPosition(), Vector3(7, 8, 9));
  // The parent has a plain transform with no rect to anchor to, so local x and y become the
  // anchored position unchanged. The z of 9 is kept only in localPosition.
  ExpectVec(rect->anchoredPosition(), {7, 8});
}

TEST_F(RectTransformTest, RootCanvasFillsTheScreenAtItsScale) {
  Screen::SetSize(540, 960);
  // The canvas has to pick up the new screen size before its scale and rect are read.
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The rect is in canvas units and stays 1080 x 1920, while the world corners below are in screen
  // pixels: 1080 * 0.5 = 540.
  ExpectRect(canvasRect()->rect(), {-540, -960, 1080, 1920});
  auto corners = canvasRect()->GetWorldCorners();
  ExpectVec(Vector2(corners[0]), {0, 0});
  ExpectVec(Vector2(corners[2]), {540, 960});

  // A child anchored to the top-right corner lands on the screen's corner.
  RectTransform* badge = Panel("Badge", nullptr, {0, 0}, {100, 100}, {1, 1}, {1, 1});
  ExpectVec(Vector2(badge->GetWorldCorners()[2]), {540, 960});
  // The badge is 100 units wide, which is 50 pixels at scale 0.5, so its lower corner is at 540 -
  // 50 = 490 and 960 - 50 = 910.
  ExpectVec(Vector2(badge->GetWorldCorners()[0]), {490, 910});
}

}  // namespace
}  // namespace rs
