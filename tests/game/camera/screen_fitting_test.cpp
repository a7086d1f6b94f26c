// Fitting views and panels to the screen: field-of-view scaling, the tablet canvas switch and
// the safe area.

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/camera/camera_scaler.h"
#include "game/camera/camera_settings_copy_paste.h"
#include "game/camera/safe_area.h"
#include "game/camera/scaling_mode.h"
#include "game/camera/tablet_canvas_scaler.h"
#include "game/camera/virtual_camera_scale.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {
namespace {

// Checks how cameras, canvases and panels adapt to the screen's shape. The plain tests feed
// numbers straight into the static maths. The fixture tests set a simulated screen, build
// components in a test world and read back the lens, the reference resolution or the anchors.
// Screen state is static and shared, so the fixture resets it around each test. Most expectations
// use 1080x2340, whose height to width is 1.21875 times that of 1080x1920.
class ScreenFittingTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // A size or safe area left by an earlier test would otherwise change the fitting here.
    rs::Screen::Reset();
  }
  void TearDown() override {
    TestWorld::TearDown();
    // Resetting on the way out too keeps these sizes from reaching other suites in the same
    // process.
    rs::Screen::Reset();
  }
};

// The ratio is the screen's height/width divided by 1920/1080. For 1080x2340 that is 2.1667 /
// 1.7778 = 1.21875. Linear mode multiplies the view by it, giving 73.125 degrees; logarithm mode
// multiplies by log2(1.21875) + 1 = 1.2854, giving about 77.12.
TEST(CameraScaling, FieldOfViewFollowsTheScreensHeightToWidth) {
  struct Case {
    int width, height;
    ScalingMode mode;
    float logBase;
    float expected;  // from 60 degrees
  };
  // For 1536x2048 the ratio is 0.75, whose logarithm is negative, so the logarithm rows expect the
  // factor to stop at 1. Base 1 has a logarithm of zero and would divide by it. The mode cast from
  // 7 matches no named mode and must leave the view unchanged.
  const std::vector<Case> cases = {
      {1080, 1920, ScalingMode::LinearScaling, 2.0f, 60.0f},
      {1080, 2340, ScalingMode::LinearScaling, 2.0f, 60.0f * 1.21875f},
      {1080, 2340, ScalingMode::LogarithmScaling, 2.0f,
       60.0f * (std::log(1.21875f) / std::log(2.0f) + 1.0f)},
      // A squat screen keeps the authored view under the logarithm, narrows it linearly.
      {1536, 2048, ScalingMode::LogarithmScaling, 2.0f, 60.0f},
      {1536, 2048, ScalingMode::LinearScaling, 2.0f, 60.0f * 0.75f},
      {1080, 2340, ScalingMode::None, 2.0f, 60.0f},
      // No logarithm base: the view is left alone rather than sent to infinity.
      {1080, 2340, ScalingMode::LogarithmScaling, 1.0f, 60.0f},
      {1080, 2340, ScalingMode::LogarithmScaling, 0.0f, 60.0f},
      {1080, 2340, static_cast<ScalingMode>(7), 2.0f, 60.0f},
  };
  for (const Case& c : cases) {
    // All rows share one assertion, so the trace is what identifies a failing row.
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode "
                                    << static_cast<int>(c.mode) << " base " << c.logBase);
    const float ratio =
        camera_scaling::ScreenRatio(static_cast<float>(c.width), static_cast<float>(c.height));
    EXPECT_NEAR(camera_scaling::ScaleFieldOfView(60.0f, c.mode, c.logBase, ratio), c.expected,
                1e-3f);
  }
  // The reference shape must give exactly 1, so that a 1080x1920 screen shows the authored view.
  EXPECT_FLOAT_EQ(camera_scaling::ScreenRatio(1080, 1920), 1.0f);
  EXPECT_NEAR(camera_scaling::ScreenRatio(1080, 2340), 1.21875f, 1e-5f);
  // Unlimited, this would be 120 * 3 = 360 degrees; the result has to stop at the maximum.
  EXPECT_LE(camera_scaling::ScaleFieldOfView(120.0f, ScalingMode::LinearScaling, 2, 3.0f),
            camera_scaling::MAX_FIELD_OF_VIEW);
}

TEST_F(ScreenFittingTest, VirtualCameraScaleFitsItsCamerasOnceAndRecordsTheResult) {
  // The size is set before the component becomes active, because fitting happens on activation. No
  // scaling mode is chosen, yet the linear factor is expected.
  rs::Screen::SetSize(1080, 2340);
  auto* crowd = rs::GameObject::Create("Crowd")->AddComponent<rs::VirtualCamera>();
  crowd->lens.fieldOfView = 58.0f;
  rs::GameObject* holder = rs::GameObject::Create("Scale");
  // On an active object the component would start with an empty camera list. Keeping the holder
  // inactive lets the list be filled first.
  holder->SetActive(false);
  auto* scale = holder->AddComponent<VirtualCameraScale>();
  scale->mainCameras.push_back({crowd, 0.0f});
  holder->SetActive(true);
  EXPECT_NEAR(crowd->lens.fieldOfView, 58.0f * 1.21875f, 1e-3f);
  // The entry was added with 0, so this value can only come from the fitting, which stores the
  // scaled view.
  EXPECT_FLOAT_EQ(scale->mainCameras[0].fieldOfView, crowd->lens.fieldOfView);
  // The camera already stands at 70.6875 degrees. Scaling that again would give about 86.15, so a
  // repeated call must leave it alone.
  scale->SetScaledFov(crowd);
  EXPECT_NEAR(crowd->lens.fieldOfView, 58.0f * 1.21875f, 1e-3f) << "scaled twice";
}

TEST_F(ScreenFittingTest, CameraScalerZoomsRelativeToTheFittedView) {
  rs::Screen::SetSize(1080, 2340);
  auto* perspective = rs::GameObject::Create("MapCamera")->AddComponent<rs::Camera>();
  perspective->fieldOfView = 40.0f;
  auto* orthographic = rs::GameObject::Create("TopCamera")->AddComponent<rs::Camera>();
  orthographic->orthographic = true;
  orthographic->orthographicSize = 10.0f;
  // This value is here only to show that fitting an orthographic camera leaves its field of view
  // untouched.
  orthographic->fieldOfView = 60.0f;
  rs::GameObject* holder = rs::GameObject::Create("Scaler");
  holder->SetActive(false);
  auto* scaler = holder->AddComponent<CameraScaler>();
  scaler->mainCameras = {{perspective, 0.0f}, {orthographic, 0.0f}};
  holder->SetActive(true);

  // The fitted starting values are 48.75 degrees and a size of 12.1875; the later zooms are
  // measured from these.
  EXPECT_NEAR(perspective->fieldOfView, 40.0f * 1.21875f, 1e-3f);
  EXPECT_NEAR(orthographic->orthographicSize, 10.0f * 1.21875f, 1e-3f);
  EXPECT_FLOAT_EQ(orthographic->fieldOfView, 60.0f) << "an orthographic camera scales its size";

  // The multiplier applies to the fitted value, not the current one: 48.75 becomes 97.5, then a
  // multiplier of 1 brings back 48.75. If zooms compounded, the second call would stay at 97.5.
  scaler->ScaleMultiplier(2.0f);
  EXPECT_NEAR(perspective->fieldOfView, 80.0f * 1.21875f, 1e-3f);
  EXPECT_NEAR(orthographic->orthographicSize, 20.0f * 1.21875f, 1e-3f);
  scaler->ScaleMultiplier(1.0f);
  EXPECT_NEAR(perspective->fieldOfView, 40.0f * 1.21875f, 1e-3f) << "zooms compounded";

  // The argument is an unscaled view, so the screen factor is still applied: 30 * 1.21875 =
  // 36.5625.
  scaler->SetScaledFov(perspective, 30.0f);
  EXPECT_NEAR(perspective->fieldOfView, 30.0f * 1.21875f, 1e-3f);
}

// A screen counts as a tablet when height/width is below 1.5. Exactly 1.5 is still a phone, and
// 1920x1080 gives 0.5625, so a phone held sideways gets the tablet layout.
TEST_F(ScreenFittingTest, TabletsGetTheTabletReferenceResolutionAndPhonesKeepTheirs) {
  struct Case {
    int width, height;
    bool tablet;
  };
  const std::vector<Case> cases = {
      {1536, 2048, true},                                            // 1.333
      {1668, 2388, true},                                            // 1.43
      {1200, 1770, true},                                            // 1.475, just under the line
      {1080, 1620, false},                                           // 1.5
      {1080, 1920, false}, {1080, 2340, false}, {1920, 1080, true},  // held sideways
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    rs::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(TabletCanvasScaler::IsTabletScreen(static_cast<float>(c.width),
                                                 static_cast<float>(c.height)),
              c.tablet);
    rs::RectTransform* root = rs::RectTransform::Create("Canvas");
    // The canvas stays inactive until its scaler holds the phone resolution, so the tablet
    // component starts with the settings it may have to replace.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<rs::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<rs::CanvasScaler>();
    scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->gameObject()->AddComponent<TabletCanvasScaler>();
    root->gameObject()->SetActive(true);
    EXPECT_EQ(TabletCanvasScaler::IsTablet(), c.tablet);
    EXPECT_EQ(scaler->referenceResolution(),
              c.tablet ? rs::Vector2(1440, 1660) : rs::Vector2(1080, 1920));
    // Destruction completes with the frame, so the step clears this canvas before the next row
    // builds its own.
    rs::Destroy(root->gameObject());
    StepFrame();
  }
}

// The minimum anchor is the area's corner divided by the screen size, and the maximum is corner
// plus size divided likewise: (60 + 2180) / 2340 for the top. An axis not asked for spans 0 to 1,
// and results outside that range are clamped.
TEST(SafeAreaMath, AnchorsFollowOnlyTheAxesAskedFor) {
  struct Case {
    const char* what;
    rs::Rect safe;
    bool x, y;
    rs::Vector2 min, max;
  };
  const rs::Vector2 screen{1080, 2340};
  const std::vector<Case> cases = {
      {"notch and gesture bar, vertical only",
       {0, 60, 1080, 2180},
       false,
       true,
       {0, 60.0f / 2340},
       {1, 2240.0f / 2340}},
      {"notch on the side ignored horizontally", {90, 0, 900, 2340}, false, true, {0, 0}, {1, 1}},
      {"both axes",
       {90, 60, 900, 2180},
       true,
       true,
       {90.0f / 1080, 60.0f / 2340},
       {990.0f / 1080, 2240.0f / 2340}},
      {"neither axis", {90, 60, 900, 2180}, false, false, {0, 0}, {1, 1}},
      {"horizontal only", {90, 60, 900, 2180}, true, false, {90.0f / 1080, 0}, {990.0f / 1080, 1}},
      {"no insets", {0, 0, 1080, 2340}, true, true, {0, 0}, {1, 1}},
      {"an area past the screen is kept on it", {-20, -10, 1200, 2400}, true, true, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [min, max] = SafeArea::AnchorsFor(c.safe, screen, c.x, c.y);
    EXPECT_NEAR(min.x, c.min.x, 1e-5f);
    EXPECT_NEAR(min.y, c.min.y, 1e-5f);
    EXPECT_NEAR(max.x, c.max.x, 1e-5f);
    EXPECT_NEAR(max.y, c.max.y, 1e-5f);
  }
}

TEST_F(ScreenFittingTest, SafeAreaInsetsItsPanelAndRefitsWhenTheScreenChanges) {
  rs::Screen::SetSize(1080, 2340);
  rs::Screen::SetSafeArea({0, 60, 1080, 2180});
  rs::RectTransform* canvas = rs::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<rs::Canvas>();
  rs::RectTransform* panel = rs::RectTransform::Create("Panel", canvas);
  // With no extra size the panel's edges lie exactly on its anchors, so checking the anchors is
  // enough.
  panel->SetSizeDelta({0, 0});
  // The object is already active, so the panel is fitted during this call and the checks need no
  // frame.
  auto* safe = panel->gameObject()->AddComponent<SafeArea>();
  EXPECT_NEAR(panel->anchorMin().y, 60.0f / 2340, 1e-5f);
  EXPECT_NEAR(panel->anchorMax().y, 2240.0f / 2340, 1e-5f);
  EXPECT_EQ(panel->anchorMin().x, 0.0f);
  EXPECT_EQ(panel->anchorMax().x, 1.0f);
  EXPECT_EQ(safe->safeArea(), rs::Rect(0, 60, 1080, 2180));

  rs::Screen::SetSize(1080, 1920);  // a new screen without insets
  // The component notices the new screen during a frame, not when the size is set.
  StepFrame();
  EXPECT_EQ(panel->anchorMin(), rs::Vector2(0, 0));
  EXPECT_EQ(panel->anchorMax(), rs::Vector2(1, 1));
}

TEST_F(ScreenFittingTest, CopyPasteKeepsTheTargetsFieldOfViewInStep) {
  auto* from = rs::GameObject::Create("From")->AddComponent<rs::Camera>();
  auto* to = rs::GameObject::Create("To")->AddComponent<rs::Camera>();
  auto* copier = rs::GameObject::Create("Copier")->AddComponent<CameraSettingsCopyPaste>();
  copier->initCamera = from;
  copier->targetCamera = to;
  from->fieldOfView = 47.0f;
  StepFrame();
  EXPECT_FLOAT_EQ(to->fieldOfView, 47.0f);
  // Within the tolerance nothing is written.
  to->fieldOfView = std::nextafter(47.0f, 48.0f);
  // The target is one float step above 47, and false reports that no write was made.
  EXPECT_FALSE(CameraSettingsCopyPaste::CopyFieldOfView(*from, *to));
  to->fieldOfView = 47.5f;
  // Half a degree is outside the tolerance, so the direct call copies at once, without a frame.
  EXPECT_TRUE(CameraSettingsCopyPaste::CopyFieldOfView(*from, *to));
  EXPECT_FLOAT_EQ(to->fieldOfView, 47.0f);
}

}  // namespace
}  // namespace roadsquad::test
