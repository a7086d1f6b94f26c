// Automatic layout: rows and columns, sizes from text, fitters, and immediate rebuilds.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Builds small trees of layout groups, fitters and elements, runs a layout pass and compares the
// resulting child edges and sizes with sums of padding, spacing and preferred sizes. Settings are
// written straight to public fields, and the tests read rects only after a pass, either an
// immediate rebuild of the tree's root or a stepped frame. Left and Top turn a child's pivot-based
// position into edges, so the expectations hold whatever pivot the child has. They ignore the
// child's rotation and scale.
class LayoutGroupTest : public testing::UiTestWorld {
 protected:
  // Left edge of a child in its parent's space.
  static float Left(RectTransform* r) { return r->localPosition().x + r->rect().xMin(); }
  // Y points up, so a child's distance from the top of its parent is the parent's yMax minus this
  // value.
  static float Top(RectTransform* r) { return r->localPosition().y + r->rect().yMax(); }
};

TEST_F(LayoutGroupTest, ACounterRowFollowsItsText) {
  // The gate popup's counter: an icon and "current/max", as wide as they are.
  RectTransform* row = Panel("Counter", nullptr, {0, 0}, {10, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Left, right, top, bottom: 20 before the icon and 30 after the text.
  group->padding = {20, 30, 0, 0};
  group->spacing = 10;
  group->childControlWidth = true;
  group->childForceExpandWidth = false;
  group->childAlignment = TextAnchor::MiddleLeft;
  row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* icon = Panel("Icon", row, {0, 0}, {80, 80});
  auto* iconElement = icon->gameObject()->AddComponent<LayoutElement>();
  // With child widths controlled, the group takes the width from here, not from the panel's own
  // size.
  iconElement->preferredWidth = 80;
  RectTransform* labelRect = Panel("Text", row, {0, 0}, {10, 100});
  auto* label = labelRect->gameObject()->AddComponent<Text>();
  label->SetFontSize(48);
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label->SetText("3/20");

  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Read back instead of written as a number because it depends on the font.
  float textWidth = label->preferredWidth();
  EXPECT_NEAR(row->rect().width, 20 + 80 + 10 + textWidth + 30, 1e-3f);
  EXPECT_NEAR(Left(icon) - row->rect().xMin(), 20, 1e-3f);
  // 20 padding + 80 icon + 10 spacing.
  EXPECT_NEAR(Left(labelRect) - row->rect().xMin(), 110, 1e-3f);
  EXPECT_NEAR(labelRect->rect().width, textWidth, 1e-3f);

  // New text: the row grows in the same frame after an immediate rebuild.
  label->SetText("13/20");
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  EXPECT_GT(label->preferredWidth(), textWidth);
  EXPECT_NEAR(row->rect().width, 20 + 80 + 10 + label->preferredWidth() + 30, 1e-3f);

  // An ignored child takes no room.
  RectTransform* badge = Panel("Badge", row, {0, 0}, {500, 50});
  // If it were counted, the badge would add at least another 10 of spacing to the row.
  badge->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  EXPECT_NEAR(row->rect().width, 20 + 80 + 10 + label->preferredWidth() + 30, 1e-3f);
  EXPECT_EQ(badge->rect().width, 500);
}

TEST_F(LayoutGroupTest, AColumnSharesItsHeight) {
  RectTransform* column = Panel("Column", nullptr, {0, 0}, {300, 320});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {0, 0, 10, 10};
  group->spacing = 20;
  group->childControlHeight = true;
  group->childControlWidth = true;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(Panel("Item" + std::to_string(i), column, {0, 0}, {50, 50}));
  StepFrame();  // laid out before drawing, every frame
  // (320 - 20 padding - 40 spacing) / 3 = 86.67 each, full width.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(items[i]->rect().height, 260.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(items[i]->rect().width, 300, 1e-3f);
    // The tops lie 10, 116.67 and 223.33 below the column's top edge.
    EXPECT_NEAR(column->rect().yMax() - Top(items[i]), 10 + i * (260.0f / 3.0f + 20), 1e-3f);
  }
  // A flexible-free column of fixed items sits by its alignment.
  group->childControlHeight = false;
  // With control and expansion both off, the group only positions the items and leaves their sizes
  // alone.
  group->childForceExpandHeight = false;
  group->childControlWidth = false;
  group->childForceExpandWidth = false;
  group->childAlignment = TextAnchor::LowerCenter;
  // The first pass left the items 300 wide and 86.67 high. Control must already be off here, or
  // the rebuild would size them again.
  for (RectTransform* item : items) item->SetSizeDelta({50, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  // 3 x 50 + 2 x 20 = 190 of 300 inner: 110 left above.
  EXPECT_NEAR(column->rect().yMax() - Top(items[0]), 10 + 110, 1e-3f);
  // (300 - 50) / 2 = 125, centred across the column.
  EXPECT_NEAR(Left(items[0]) - column->rect().xMin(), 125, 1e-3f);
}

// Preferred sizes have to travel up two levels in one rebuild: cells to rows, then rows to the
// column and its fitter. The panels start at 10 x 10 and 1 x 1, so the expected totals can't come
// from their initial sizes.
TEST_F(LayoutGroupTest, NestedGroupsAddUp) {
  RectTransform* outer = Panel("Rows", nullptr, {0, 0}, {10, 10});
  auto* column = outer->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = 5;
  auto* fitter = outer->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int r = 0; r < 2; ++r) {
    RectTransform* row = Panel("Row" + std::to_string(r), outer, {0, 0}, {10, 10});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // Two cells in the first row and three in the second, so the rows want 80 and 120.
    for (int c = 0; c < 2 + r; ++c) {
      auto* e = Panel("Cell", row, {0, 0}, {1, 1})->gameObject()->AddComponent<LayoutElement>();
      e->preferredWidth = 40;
      e->preferredHeight = 30;
    }
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
  // Across its direction a column takes the widest row, not the sum; along it, heights and spacing
  // add up to 65. The rows set no spacing, so three cells are exactly 120.
  EXPECT_NEAR(outer->rect().width, 3 * 40, 1e-3f);
  EXPECT_NEAR(outer->rect().height, 30 + 5 + 30, 1e-3f);
}

}  // namespace
}  // namespace rs
