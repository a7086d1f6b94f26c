// The world is left-handed (x right, y up, z forward) and cameras look along +z. These facts
// hold the whole renderer together: culling, winding, screen picking and the shadow camera.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/render/render_camera.h"

namespace rs {
namespace {

glm::vec4 Clip(const RenderCamera& cam, glm::vec3 p, float aspect = 1.0f) {
  return cam.ViewProjection(aspect) * glm::vec4(p, 1.0f);
}

bool InsideClip(glm::vec4 c) {
  return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
}

TEST(RenderCamera, PointsInFrontOnPlusZAreInsideClipSpace) {
  RenderCamera cam;
  const glm::vec4 ahead = Clip(cam, {0, 0, 5});
  EXPECT_TRUE(InsideClip(ahead));
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  EXPECT_FALSE(InsideClip(Clip(cam, {0, 0, -5})));
  // Nearer points get smaller depth: +z goes into the screen.
  EXPECT_LT(Clip(cam, {0, 0, 2}).z / Clip(cam, {0, 0, 2}).w,
            Clip(cam, {0, 0, 20}).z / Clip(cam, {0, 0, 20}).w);
  EXPECT_NEAR(Clip(cam, {0, 0, cam.nearClip}).z / Clip(cam, {0, 0, cam.nearClip}).w, -1.0f, 1e-4f);
  EXPECT_NEAR(Clip(cam, {0, 0, cam.farClip}).z / Clip(cam, {0, 0, cam.farClip}).w, 1.0f, 1e-3f);
}

TEST(RenderCamera, RightIsRightAndUpIsUpOnScreen) {
  RenderCamera cam;
  const glm::vec3 right = cam.WorldToViewportPoint({1, 0, 5}, 1.0f);
  const glm::vec3 up = cam.WorldToViewportPoint({0, 1, 5}, 1.0f);
  EXPECT_GT(right.x, 0.5f);
  EXPECT_NEAR(right.y, 0.5f, 1e-5f);
  EXPECT_GT(up.y, 0.5f);
  EXPECT_NEAR(up.x, 0.5f, 1e-5f);
  EXPECT_NEAR(right.z, 5.0f, 1e-5f);  // distance along the view
}

TEST(RenderCamera, TrianglesWoundAroundANormalFacingTheCameraAppearClockwise) {
  // The GL device's front face is clockwise because of this.
  RenderCamera cam;
  const glm::vec3 a(0, 0, 5), b(0, 1, 5), c(1, 0, 5);  // cross(b - a, c - a) = -z, at the camera
  ASSERT_LT(glm::cross(b - a, c - a).z, 0.0f);
  const glm::vec2 sa(cam.WorldToViewportPoint(a, 1)), sb(cam.WorldToViewportPoint(b, 1)),
      sc(cam.WorldToViewportPoint(c, 1));
  const float signedArea = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
  EXPECT_LT(signedArea, 0.0f);  // negative: clockwise with y up
}

TEST(RenderCamera, PositiveYawTurnsForwardTowardsRight) {
  // Left-handed: a positive turn about y, seen from above, goes clockwise from +z to +x.
  RenderCamera cam;
  cam.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  EXPECT_NEAR(glm::distance(cam.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(cam.Right(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_TRUE(InsideClip(Clip(cam, {5, 0, 0})));
}

TEST(RenderCamera, ScreenPointsAndRaysRoundTrip) {
  RenderCamera cam;
  cam.position = {0, 12, -9};
  cam.rotation = math::LookRotation(glm::vec3(0, -12, 9));
  cam.fieldOfView = 55.0f;
  const glm::ivec2 screen(540, 960);
  const glm::vec3 soldier(1.5f, 0.0f, 2.0f);
  const glm::vec3 px = cam.WorldToScreenPoint(soldier, screen);
  const CameraRay ray = cam.ScreenPointToRay(glm::vec2(px), screen);
  const float t = -ray.origin.y / ray.direction.y;  // hit the ground
  EXPECT_NEAR(glm::distance(ray.GetPoint(t), soldier), 0.0f, 1e-3f);
}

TEST(RenderCamera, OrthographicSizeIsHalfTheHeight) {
  RenderCamera cam;
  cam.orthographic = true;
  cam.orthographicSize = 4.0f;
  EXPECT_NEAR(cam.WorldToViewportPoint({0, 4, 10}, 0.5f).y, 1.0f, 1e-5f);
  EXPECT_NEAR(cam.WorldToViewportPoint({2, 0, 10}, 0.5f).x, 1.0f, 1e-5f);
  EXPECT_NEAR(cam.WorldToViewportPoint({2, 0, 50}, 0.5f).x, 1.0f, 1e-5f);  // no perspective
}

TEST(RenderCamera, ViewportRectMapsIntoItsPartOfTheScreen) {
  RenderCamera cam;
  cam.viewportRect = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
  const glm::vec3 p = cam.WorldToScreenPoint({0, 0, 5}, {800, 600});
  EXPECT_NEAR(p.x, 600.0f, 1e-3f);
  EXPECT_NEAR(p.y, 150.0f, 1e-3f);
}

}  // namespace
}  // namespace rs
