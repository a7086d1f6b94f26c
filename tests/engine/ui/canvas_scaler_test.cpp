// Canvas scale factors on the screens the game meets, against the 1080 x 1920 reference.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

struct ScaleCase {
  int width, height;
  float matchWidth, matchHalf, matchHeight, expand, shrink;
};

// Expected values: 2 ^ lerp(log2(w / 1080), log2(h / 1920), match), min and max of the ratios.
const ScaleCase SCREENS[] = {
    {1080, 1920, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {540, 960, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    {1440, 2560, 1.333333f, 1.333333f, 1.333333f, 1.333333f, 1.333333f},
    {1080, 2340, 1.0f, 1.10397f, 1.21875f, 1.0f, 1.21875f},               // a tall phone
    {1536, 2048, 1.422222f, 1.231681f, 1.066667f, 1.066667f, 1.422222f},  // a tablet
};

class CanvasScalerTest : public testing::UiTestWorld,
                         public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScalerTest, ScaleWithScreenSize) {
  const ScaleCase& c = GetParam();
  Vector2 screen(c.width, c.height);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0);
  EXPECT_NEAR(scaler->ComputeScaleFactor(screen), c.matchWidth, 1e-5f);
  scaler->SetMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(scaler->ComputeScaleFactor(screen), c.matchHalf, 1e-5f);
  scaler->SetMatchWidthOrHeight(1);
  EXPECT_NEAR(scaler->ComputeScaleFactor(screen), c.matchHeight, 1e-5f);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_NEAR(scaler->ComputeScaleFactor(screen), c.expand, 1e-5f);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_NEAR(scaler->ComputeScaleFactor(screen), c.shrink, 1e-5f);

  // Applied to the canvas: its rectangle is the screen in canvas units.
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0.5f);
  Screen::SetSize(c.width, c.height);
  StepFrame();  // canvases re-fit at the start of the frame
  EXPECT_NEAR(canvas->scaleFactor(), c.matchHalf, 1e-5f);
  EXPECT_NEAR(canvasRect()->rect().width * c.matchHalf, c.width, 1e-2f);
  EXPECT_NEAR(canvasRect()->rect().height * c.matchHalf, c.height, 1e-2f);
  EXPECT_NEAR(canvasRect()->lossyScale().x, c.matchHalf, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest, ::testing::ValuesIn(SCREENS),
                         [](const auto& testInfo) {
                           return std::to_string(testInfo.param.width) + "x" +
                                  std::to_string(testInfo.param.height);
                         });

using CanvasScalerModesTest = testing::UiTestWorld;

TEST_F(CanvasScalerModesTest, ConstantSizesAndDisabling) {
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
  EXPECT_NEAR(scaler->ComputeScaleFactor({1080, 1920}, 144), 2.0f,
              1e-5f);  // 144 dpi over 72 points
  EXPECT_NEAR(scaler->ComputeScaleFactor({1080, 1920}, 0), 96.0f / 72.0f,
              1e-5f);  // unknown dpi: fallback
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(CanvasScalerModesTest, NestedCanvasesUseTheirRootsScale) {
  Screen::SetSize(540, 960);
  StepFrame();
  RectTransform* inner = Panel("Inner", nullptr, {0, 0}, {100, 100});
  auto* nested = inner->gameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), canvas);
  EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);
  // The nested canvas keeps its own layout inside the root.
  EXPECT_EQ(inner->rect().size(), Vector2(100, 100));
}

TEST_F(CanvasScalerModesTest, SafeAreaIsClampedToTheScreen) {
  Screen::SetSize(1080, 2340);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
  Screen::SetSafeArea({0, 100, 1080, 2400});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 100, 1080, 2240));
  // Anchors from the safe area keep a panel out of the notch.
  RectTransform* safe = Panel("Safe", nullptr);
  Rect area = Screen::safeArea();
  Vector2 size = Screen::size();
  safe->Set(area.min() / size, area.max() / size, {0.5f, 0.5f}, {0, 0}, {0, 0});
  StepFrame();
  auto corners = safe->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 100, 1e-2f);
  EXPECT_NEAR(corners[2].y, 2340, 1e-2f);
}

}  // namespace
}  // namespace rs
