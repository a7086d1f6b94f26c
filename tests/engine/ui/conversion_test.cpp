// Screen point <-> rectangle conversions, with no camera (overlay canvases) and with one
// (camera and world canvases), and the camera point helpers.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

using ConversionTest = testing::UiTestWorld;

TEST_F(ConversionTest, OverlayScreenPointsMapThroughTheScaledCanvas) {
  Screen::SetSize(540, 960);  // half the reference: scale 0.5
  Canvas::ForceUpdateCanvases();
  // 200 x 100 units, 100 units right of the screen centre: pixels 270+50 = 320 centre.
  RectTransform* panel = Panel("Panel", nullptr, {100, 0}, {200, 100});

  struct Case {
    Vector2 screen;
    Vector2 local;
    bool inside;
  };
  const Case cases[] = {
      {{320, 480}, {0, 0}, true},       // centre
      {{270, 455}, {-100, -50}, true},  // bottom-left corner (edges count)
      {{370, 505}, {100, 50}, true},    // top-right corner
      {{371, 480}, {102, 0}, false},    // just right of it
      {{320, 400}, {0, -160}, false},   // below
  };
  for (const Case& c : cases) {
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, c.screen, nullptr, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(local.y, c.local.y, 1e-3f) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*panel, c.screen, nullptr),
              c.inside);
  }
  // World corners of overlay UI are screen pixels, and WorldToScreenPoint without a camera is
  // the identity on x, y.
  auto corners = panel->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 270, 1e-3f);
  EXPECT_NEAR(corners[0].y, 455, 1e-3f);
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, panel->position());
  EXPECT_NEAR(screen.x, 320, 1e-3f);
  EXPECT_NEAR(screen.y, 480, 1e-3f);
}

TEST_F(ConversionTest, RotatedAndScaledRectanglesConvertInTheirOwnSpace) {
  RectTransform* panel = Panel("Panel", nullptr, {0, 0}, {200, 100});
  panel->SetLocalEulerAngles({0, 0, 90});  // turned a quarter anticlockwise
  panel->SetLocalScale({2, 2, 1});
  // The screen centre is (540, 960). A point 100 px above it is on the panel's local +x axis
  // (rotated) at 50 units (scaled by 2).
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540, 1060}, nullptr,
                                                                       local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // 150 px to the right is local -y 75: outside the 100-tall rectangle.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {690, 960}, nullptr));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {620, 960}, nullptr));
}

class CameraConversionTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    camObject = GameObject::Create("Camera")->AddComponent<testing::TestCamera>();
    RenderCamera& cam = camObject->camera;
    cam.position = {0, 10, -20};
    cam.rotation = math::Euler(20, 15, 0);
    cam.fieldOfView = 60;
  }
  testing::TestCamera* camObject = nullptr;
};

TEST_F(CameraConversionTest, ScreenCameraCanvasCoversTheView) {
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camObject);
  canvas->SetPlaneDistance(50);
  Canvas::ForceUpdateCanvases();
  const RenderCamera& cam = camObject->camera;
  // The canvas's corners project onto the screen's corners.
  auto corners = canvasRect()->GetWorldCorners();
  Vector2 bottomLeft = RectTransformUtility::WorldToScreenPoint(&cam, corners[0]);
  Vector2 topRight = RectTransformUtility::WorldToScreenPoint(&cam, corners[2]);
  EXPECT_NEAR(bottomLeft.x, 0, 0.05f);
  EXPECT_NEAR(bottomLeft.y, 0, 0.05f);
  EXPECT_NEAR(topRight.x, 1080, 0.05f);
  EXPECT_NEAR(topRight.y, 1920, 0.05f);
  EXPECT_NEAR(RectTransformUtility::WorldToScreenPoint3D(cam, canvasRect()->position()).z, 50,
              1e-2f);

  // A panel 300 units left of the centre shows 300 px left of the screen centre (scale 1).
  RectTransform* panel = Panel("Panel", nullptr, {-300, 200}, {100, 100});
  Vector2 centre = RectTransformUtility::WorldToScreenPoint(&cam, panel->position());
  EXPECT_NEAR(centre.x, 540 - 300, 0.05f);
  EXPECT_NEAR(centre.y, 960 + 200, 0.05f);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *panel, {540 - 300 + 20, 960 + 200 - 30}, &cam, local));
  EXPECT_NEAR(local.x, 20, 0.05f);
  EXPECT_NEAR(local.y, -30, 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
      *panel, {540 - 300 + 49, 960 + 200}, &cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
      *panel, {540 - 300 + 52, 960 + 200}, &cam));
}

TEST_F(CameraConversionTest, WorldCanvasRoundTripsThroughTheScreen) {
  RectTransform* root = RectTransform::Create("WorldCanvas");
  auto* world = root->gameObject()->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  world->SetWorldCamera(camObject);
  root->SetSizeDelta({400, 200});
  root->SetPosition({3, 2, 15});
  root->SetRotation(math::Euler(10, 30, 0));
  root->SetLocalScale(Vector3(0.01f));
  const RenderCamera& cam = camObject->camera;

  const Vector2 locals[] = {{0, 0}, {150, -80}, {-199, 99}, {37.5f, 12.25f}};
  for (Vector2 expected : locals) {
    Vector2 screen =
        RectTransformUtility::WorldToScreenPoint(&cam, root->TransformPoint({expected, 0}));
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, &cam, local));
    EXPECT_NEAR(local.x, expected.x, 0.05f);
    EXPECT_NEAR(local.y, expected.y, 0.05f);
  }
  // A rectangle behind the camera is never hit.
  root->SetPosition({0, 10, -40});
  Vector2 local;
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {540, 960}, &cam, local));
}

TEST_F(CameraConversionTest, ViewportAndScreenPointsAgree) {
  const RenderCamera& cam = camObject->camera;
  Vector3 world{4, 1, 12};
  Vector3 viewport = RectTransformUtility::WorldToViewportPoint(cam, world);
  Vector3 screen = RectTransformUtility::WorldToScreenPoint3D(cam, world);
  EXPECT_NEAR(screen.x, viewport.x * 1080, 1e-2f);
  EXPECT_NEAR(screen.y, viewport.y * 1920, 1e-2f);
  Vector3 back = RectTransformUtility::ViewportToWorldPoint(cam, viewport);
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);
  EXPECT_NEAR(back.z, world.z, 1e-3f);
  Vector3 fromScreen = RectTransformUtility::ScreenToWorldPoint(cam, screen);
  EXPECT_NEAR(fromScreen.x, world.x, 1e-3f);
  Vector3 vp = RectTransformUtility::ScreenToViewportPoint(
      cam, RectTransformUtility::ViewportToScreenPoint(cam, {0.25f, 0.75f, 5}));
  EXPECT_NEAR(vp.x, 0.25f, 1e-5f);
  EXPECT_NEAR(vp.y, 0.75f, 1e-5f);
}

// The joystick's "screen point to ring position": the local point in the touch area, moved so
// that it addresses the ring's anchored position.
TEST_F(ConversionTest, JoystickRingFollowsTheTouch) {
  RectTransform* area = Panel("Area", nullptr, {0, -480}, {1080, 960}, {0.5f, 0.5f}, {0.5f, 0.5f});
  RectTransform* ring = Panel("Ring", area, {0, 0}, {300, 300}, {0, 0}, {0.5f, 0.5f});
  Vector2 touch{200, 300};
  Vector2 local;
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, touch, nullptr, local));
  Vector2 size = area->rect().size();
  Vector2 anchored = local - ring->anchorMax() * size + area->pivot() * size;
  ring->SetAnchoredPosition(anchored);
  Vector2 ringScreen = RectTransformUtility::WorldToScreenPoint(nullptr, ring->position());
  EXPECT_NEAR(ringScreen.x, touch.x, 1e-3f);
  EXPECT_NEAR(ringScreen.y, touch.y, 1e-3f);
}

}  // namespace
}  // namespace rs
