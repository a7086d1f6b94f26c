// The per-frame layout: only what changed is laid out again, and what changed is laid out in
// the frame it changed, as if everything were laid out every frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

class LayoutRebuilderTest : public testing::UiTestWorld {
 protected:
  // A currency panel as the HUD builds it: a column that fits its rows, rows of an icon and a
  // count label, and a badge under the panel that layout leaves alone.
  void SetUp() override {
    UiTestWorld::SetUp();
    BuildPanel();
  }

  void BuildPanel() {
    rows.clear();
    icons.clear();
    counts.clear();
    panel = Panel("Currencies", nullptr, {0, 0}, {10, 10});
    column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->spacing = 8;
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 2; ++r) {
      RectTransform* row = Panel("Row" + std::to_string(r), panel, {0, 0}, {10, 10});
      auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      h->childControlWidth = h->childControlHeight = true;
      h->childForceExpandWidth = h->childForceExpandHeight = false;
      h->spacing = 4;
      rows.push_back(row);
      RectTransform* icon = Panel("Icon", row, {0, 0}, {1, 1});
      auto* element = icon->gameObject()->AddComponent<LayoutElement>();
      element->preferredWidth = 40;
      element->preferredHeight = 40;
      icons.push_back(element);
      RectTransform* countRect = Panel("Count", row, {0, 0}, {1, 1});
      Text* count = countRect->gameObject()->AddComponent<Text>();
      count->SetFontSize(36);
      count->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
      count->SetText(std::to_string(10 * (r + 1)));
      counts.push_back(count);
    }
    badge = Panel("Badge", panel, {0, 0}, {30, 30});
    badge->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Settle();
  }

  // Frames until layout has nothing left to do (a layout that moved something looks once more).
  void Settle() {
    for (int i = 0; i < 4; ++i) StepFrame();
  }

  std::vector<RectTransform*> Tree() const {
    std::vector<RectTransform*> all;
    std::function<void(RectTransform*)> walk = [&](RectTransform* r) {
      all.push_back(r);
      for (Transform* child : r->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) walk(c);
    };
    walk(panel);
    return all;
  }

  // Every rectangle's place and size under the panel.
  std::vector<float> Snapshot() const {
    std::vector<float> values;
    for (RectTransform* r : Tree()) {
      values.insert(values.end(), {r->localPosition().x, r->localPosition().y, r->rect().x,
                                   r->rect().y, r->rect().width, r->rect().height});
    }
    return values;
  }

  RectTransform* panel = nullptr;
  VerticalLayoutGroup* column = nullptr;
  RectTransform* badge = nullptr;
  std::vector<RectTransform*> rows;
  std::vector<LayoutElement*> icons;
  std::vector<Text*> counts;
};

TEST_F(LayoutRebuilderTest, AnUnchangedFrameLaysOutNothing) {
  const std::vector<float> settled = Snapshot();
  StepFrame();
  EXPECT_EQ(LayoutRebuilder::RootsLaidOutLastFrame(), 0);
  EXPECT_EQ(Snapshot(), settled);

  // A colour, a scale and a move of something no layout reads change nothing layout reads.
  counts[0]->SetColor(Color::Red());
  rows[1]->SetLocalScale({1.2f, 1.2f, 1.0f});
  RectTransform* elsewhere = Panel("Elsewhere", nullptr, {0, 0}, {50, 50});
  StepFrame();
  elsewhere->SetAnchoredPosition({200, 300});
  StepFrame();
  EXPECT_EQ(LayoutRebuilder::RootsLaidOutLastFrame(), 0);
  EXPECT_EQ(Snapshot(), settled);
}

TEST_F(LayoutRebuilderTest, AChangeDeepInTheTreeIsLaidOutInTheSameFrame) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"longer count text", [&] { counts[1]->SetText("12345678"); }},
      {"bigger font", [&] { counts[0]->SetFontSize(60); }},
      {"icon's preferred width, a plain field", [&] { icons[0]->preferredWidth = 90; }},
      {"icon taken out of layout, a plain field", [&] { icons[1]->ignoreLayout = true; }},
      {"row spacing, a plain field",
       [&] { rows[0]->gameObject()->GetComponent<HorizontalLayoutGroup>()->spacing = 30; }},
      {"column padding, a plain field", [&] { column->padding.top = 25; }},
      {"row switched off", [&] { rows[0]->gameObject()->SetActive(false); }},
      {"count label switched off", [&] { counts[1]->SetEnabled(false); }},
      {"icon added to a row",
       [&] {
         auto* e = Panel("Extra", rows[1], {0, 0}, {1, 1})->gameObject()->AddComponent<LayoutElement>();
         e->preferredWidth = e->preferredHeight = 70;
       }},
      {"icon destroyed", [&] { DestroyImmediate(icons[0]->gameObject()); }},
      {"icon moved to the other row", [&] { icons[1]->transform()->SetParent(rows[0], false); }},
      {"count placed before its icon", [&] { counts[0]->transform()->SetAsFirstSibling(); }},
      {"row moved by hand (the column puts it back)",
       [&] { rows[1]->SetAnchoredPosition({300, -200}); }},
      {"row resized by hand (the column sizes it back)", [&] { rows[0]->SetSizeDelta({5, 5}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DestroyImmediate(panel->gameObject());
    BuildPanel();
    const std::vector<float> before = Snapshot();
    c.change();
    StepFrame();
    const std::vector<float> firstFrame = Snapshot();
    Settle();
    const std::vector<float> settled = Snapshot();
    // What the frames show is what laying everything out from scratch gives.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(Snapshot(), settled);
    if (std::string(c.name).find("by hand") == std::string::npos) {
      // The change shows in the frame it was made.
      EXPECT_NE(firstFrame, before);
      EXPECT_NE(settled, before);
    } else {
      // The column puts a row moved or sized by hand back where it belongs.
      EXPECT_EQ(settled, before);
    }
  }
}

TEST_F(LayoutRebuilderTest, LayoutStopsOnceItSettlesAfterAChange) {
  counts[0]->SetText("99999");
  int framesLayingOut = 0;
  for (int i = 0; i < 10; ++i) {
    StepFrame();
    if (LayoutRebuilder::RootsLaidOutLastFrame() > 0) ++framesLayingOut;
  }
  // Nested groups take a few frames to agree (as when everything was laid out every frame);
  // then layout rests.
  EXPECT_GE(framesLayingOut, 1);
  EXPECT_LE(framesLayingOut, 4);
  EXPECT_EQ(LayoutRebuilder::RootsLaidOutLastFrame(), 0);
}

TEST_F(LayoutRebuilderTest, AnElementThatLayoutLeavesAloneKeepsBeingMoved) {
  // The badge is ignored by the column: a bounce that moves it every frame must show.
  for (int i = 1; i <= 5; ++i) {
    badge->SetAnchoredPosition({10.0f * static_cast<float>(i), 0});
    StepFrame();
    EXPECT_EQ(badge->anchoredPosition().x, 10.0f * static_cast<float>(i));
  }
}

}  // namespace
}  // namespace rs
