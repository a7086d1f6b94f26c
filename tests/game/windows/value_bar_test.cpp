// Value bars: made by the window manager from its templates, placed one under another as they
// show, sliding in and out, counting, bouncing; and where a coin flight lands on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/ui/value_bar.h"
#include "game/ui/window_manager.h"
#include "tests/game/windows/windows_test_world.h"

namespace roadsquad::testing {
namespace {

// A bar anchored to the top-right corner, waiting just outside the right edge at `y`; it
// slides 400 in over 0.2 s. Its coin icon sits 150 left of the bar's pivot.
std::string BarJson(float y) {
  return R"({"root": {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [380, )" +
         std::to_string(y) + R"(], "sizeDelta": [360, 110]},
      {"type": "ValueBar", "coinText": "Count", "coinTransform": "Coin",
       "coinRectTransform": "Coin", "xOffset": 400, "endScale": 1.25,
       "showAnimationInfo": {"duration": 0.2},
       "bounceAnimationInfo": {"duration": 0.1},
       "bounceHideAnimationInfo": {"duration": 0.1}}],
    "children": [
      {"name": "Coin", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "pivot": [0.5, 0.5], "anchoredPosition": [-300, 0], "sizeDelta": [90, 90]}]},
      {"name": "Count", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "0"}]}]}})";
}

class ValueBarTest : public WindowsTestWorld {
 protected:
  static constexpr float OFFSET = 130.0f;

  WindowManager* MakeManagerWithBars(int count = 3) {
    return MakeManager([&](WindowManager& manager) {
      manager.offsetBetweenBars = OFFSET;
      // Each bar has its own begin height, so "its own height" and "below bar 0" differ.
      for (int i = 0; i < count; ++i)
        manager.valueBarTemplates.emplace_back(
            TemplateFromJson(BarJson(-40.0f - 10.0f * i), "Bar" + std::to_string(i)));
    });
  }
  static rs::Vector2 Place(ValueBar* bar) { return bar->RectTransform()->anchoredPosition(); }
};

TEST_F(ValueBarTest, BarsAreMadeHiddenAndSwitchedOffAtTheirTemplatePlace) {
  WindowManager* manager = MakeManagerWithBars();
  ASSERT_EQ(manager->ValueBarCount(), 3);
  for (int i = 0; i < 3; ++i) {
    ValueBar* bar = manager->GetValueBar(i);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShowed());
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->BeginPosition(), rs::Vector2(380, -40.0f - 10.0f * i));
  }
}

// Where bar 1 goes: under the last shown bar before it, else at its own height.
TEST_F(ValueBarTest, ShowValueBarPlacesABarUnderTheLastShownBarBeforeIt) {
  struct Case {
    const char* name;
    std::vector<int> shownBefore;
    int index;
    float yOffset;
    float expectedY;
  };
  const float own1 = -50.0f, own2 = -60.0f, begin0 = -40.0f, begin1 = -50.0f;
  const std::vector<Case> cases{
      {"bar 0 shown", {0}, 1, 0.0f, begin0 - OFFSET},
      {"bar 0 hidden", {}, 1, 0.0f, own1},
      {"bar 0 shown, offset", {0}, 1, -25.0f, begin0 - OFFSET - 25.0f},
      {"bar 0 hidden, offset", {}, 1, -25.0f, own1 - 25.0f},
      {"bars 0 and 1 shown: under bar 1", {0, 1}, 2, 0.0f, begin1 - OFFSET},
      {"only bar 0 shown: under bar 0", {0}, 2, 0.0f, begin0 - OFFSET},
      {"none shown", {}, 2, 0.0f, own2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowManager* manager = MakeManagerWithBars();
    for (int shown : c.shownBefore) manager->ShowValueBar(shown, 0.0f);
    manager->ShowValueBar(c.index, c.yOffset);
    ValueBar* bar = manager->GetValueBar(c.index);
    EXPECT_TRUE(bar->IsShowed());
    EXPECT_FLOAT_EQ(Place(bar).y, c.expectedY);
    EXPECT_FLOAT_EQ(Place(bar).x, 380.0f);  // the slide starts from the hidden place
    rs::Destroy(manager->gameObject());
    Step();
  }
}

TEST_F(ValueBarTest, AShownBarSlidesInByItsOffsetAndOutAgainThenSwitchesOff) {
  WindowManager* manager = MakeManagerWithBars(1);
  ValueBar* bar = manager->GetValueBar(0);
  manager->ShowValueBar(0, 0.0f);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  StepFor(0.25);
  EXPECT_FLOAT_EQ(Place(bar).x, 380.0f - 400.0f);

  // A second show of a shown bar changes nothing, not even its height.
  manager->ShowValueBar(0, -500.0f);
  EXPECT_FLOAT_EQ(Place(bar).y, -40.0f);

  manager->HideValueBar(0, false);
  EXPECT_FALSE(bar->IsShowed());
  EXPECT_TRUE(bar->gameObject()->activeSelf());  // still sliding out
  StepFor(0.25);
  EXPECT_FLOAT_EQ(Place(bar).x, 380.0f);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(ValueBarTest, AnImmediateHideEndsTheSlideAtOnce) {
  WindowManager* manager = MakeManagerWithBars(2);
  manager->ShowValueBar(0, 0.0f);
  manager->ShowValueBar(1, 0.0f);
  StepFor(0.1);
  manager->HideAllValueBars(true);
  for (int i = 0; i < 2; ++i) {
    ValueBar* bar = manager->GetValueBar(i);
    EXPECT_FALSE(bar->IsShowed());
    EXPECT_FLOAT_EQ(Place(bar).x, 380.0f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
  }
}

TEST_F(ValueBarTest, CountsAreWrittenPlainAndOutOfRangeIndicesAreIgnored) {
  WindowManager* manager = MakeManagerWithBars(2);
  manager->ChangeCountForValueBar(0, 1234567);
  manager->ChangeCountForValueBar(1, -5);
  for (int outside : {-1, 2, 99}) {
    manager->ChangeCountForValueBar(outside, 42);
    manager->ShowValueBar(outside, 0.0f);
    manager->HideValueBar(outside, true);
  }
  EXPECT_EQ(manager->GetValueBar(0)->coinText->text(), "1234567");
  EXPECT_EQ(manager->GetValueBar(1)->coinText->text(), "-5");
  EXPECT_FALSE(manager->GetValueBar(0)->IsShowed());
  EXPECT_FALSE(manager->GetValueBar(1)->IsShowed());
}

TEST_F(ValueBarTest, ALandingBouncesTheBarUpAndBack) {
  WindowManager* manager = MakeManagerWithBars(1);
  ValueBar* bar = manager->GetValueBar(0);
  manager->ShowValueBar(0, 0.0f);
  bar->ValueCollected();
  StepFor(0.1);
  EXPECT_NEAR(bar->transform()->localScale().x, 1.25f, 1e-3f);
  bar->ValueCollected();  // a second landing restarts the bounce from where it is
  StepFor(0.1);
  EXPECT_NEAR(bar->transform()->localScale().x, 1.25f, 1e-3f);
  StepFor(0.15);
  EXPECT_NEAR(bar->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(ValueBarTest, TheCoinsViewportPlaceIsWhereTheIconIsWhenTheBarIsIn) {
  WindowManager* manager = MakeManagerWithBars(1);
  Step();
  ValueBar* bar = manager->GetValueBar(0);
  // The canvas is 1080 x 1920; the bar's top-right corner is at (-20, -40) from the screen's
  // top-right when in, and the icon 300 left of it, half the bar's height down.
  const rs::Vector3 expected{(1080.0f - 20.0f - 300.0f) / 1080.0f,
                             (1920.0f - 40.0f - 55.0f) / 1920.0f, 0.0f};
  const rs::Vector3 hidden = bar->CoinViewPortPosition();
  EXPECT_NEAR(hidden.x, expected.x, 1e-4f);
  EXPECT_NEAR(hidden.y, expected.y, 1e-4f);
  EXPECT_FLOAT_EQ(Place(bar).x, 380.0f);  // the bar is put back
  manager->ShowValueBar(0, 0.0f);
  StepFor(0.3);
  const rs::Vector3 shown = bar->CoinViewPortPosition();
  EXPECT_NEAR(shown.x, expected.x, 1e-4f);
  EXPECT_NEAR(shown.y, expected.y, 1e-4f);
}

}  // namespace
}  // namespace roadsquad::testing
