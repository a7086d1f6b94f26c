/*
 * Converts points between screen pixels, a camera's viewport, world space and a rectangle's own
 * plane. The rectangle queries form a chain: a screen point becomes a ray, the ray is cut with the
 * rectangle's plane, and the hit is taken into local space and tested against the rect. Screen to
 * world goes through viewport space in the same stepwise way. Nothing is cached; where the screen
 * size matters, it is read from Screen at call time.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/screen.h"

namespace rs {
namespace {
glm::ivec2 ScreenSize() {
  return {Screen::width(), Screen::height()};
}
}  // namespace

CameraRay RectTransformUtility::ScreenPointToRay(const RenderCamera* cam, Vector2 screenPoint) {
  if (cam) return cam->ScreenPointToRay(screenPoint, ScreenSize());
  CameraRay ray;
  ray.origin = {screenPoint.x, screenPoint.y, -100.0f};
  ray.direction = {0, 0, 1};
  return ray;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const RenderCamera* cam,
                                                              Vector3& worldPoint) {
  // Cleared before any test, so after a false result the caller holds zero and not a stale point.
  worldPoint = Vector3(0.0f);
  CameraRay ray = ScreenPointToRay(cam, screenPoint);
  // Which way the normal faces does not matter: its sign cancels in the division that gives t.
  Vector3 normal = rect.rotation() * math::kBack;
  Vector3 planePoint = rect.position();
  float denom = glm::dot(ray.direction, normal);
  if (std::abs(denom) < 1e-8f) return false;
  float t = glm::dot(planePoint - ray.origin, normal) / denom;
  // Without a camera a negative t is accepted: a plane at z = -150 lies behind the ray's start at
  // z = -100 and is met at t = -50.
  if (cam && t < 0.0f) return false;
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const RenderCamera* cam,
                                                              Vector2& localPoint) {
  localPoint = Vector2(0.0f);
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  localPoint = Vector2(rect.InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint,
                                                        const RenderCamera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  // Testing in local space lets the same comparison serve rotated and scaled rectangles.
  return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RenderCamera* cam, Vector3 worldPoint) {
  if (!cam) return {worldPoint.x, worldPoint.y};
  return Vector2(cam->WorldToScreenPoint(worldPoint, ScreenSize()));
}

Vector3 RectTransformUtility::WorldToViewportPoint(const RenderCamera& cam, Vector3 worldPoint) {
  return cam.WorldToViewportPoint(worldPoint, cam.Aspect(ScreenSize()));
}

Vector3 RectTransformUtility::WorldToScreenPoint3D(const RenderCamera& cam, Vector3 worldPoint) {
  return cam.WorldToScreenPoint(worldPoint, ScreenSize());
}

Vector3 RectTransformUtility::ViewportToWorldPoint(const RenderCamera& cam, Vector3 viewportPoint) {
  CameraRay ray = cam.ViewportPointToRay(Vector2(viewportPoint), cam.Aspect(ScreenSize()));
  Vector3 forward = cam.Forward();
  // The ray starts on the near plane; walk it to the asked depth in front of the camera.
  float along = glm::dot(ray.direction, forward);
  // A ray running square to the forward axis never changes depth, so no step along it could reach
  // the asked one.
  if (std::abs(along) < 1e-8f) return ray.origin;
  float originDepth = glm::dot(ray.origin - cam.position, forward);
  // With the origin at depth 0.3, z = 10 and along = 0.97, the step is 9.7 / 0.97 = 10 units.
  return ray.GetPoint((viewportPoint.z - originDepth) / along);
}

Vector3 RectTransformUtility::ViewportToScreenPoint(const RenderCamera& cam,
                                                    Vector3 viewportPoint) {
  Vector2 size = Screen::size();
  const glm::vec4& vr = cam.viewportRect;
  // For a viewport rectangle of (0.5, 0, 0.5, 1) on a 540 x 960 screen, viewport (0.5, 0.5) lands
  // on pixel (405, 480).
  return {(vr.x + viewportPoint.x * vr.z) * size.x, (vr.y + viewportPoint.y * vr.w) * size.y,
          viewportPoint.z};
}

Vector3 RectTransformUtility::ScreenToViewportPoint(const RenderCamera& cam, Vector3 screenPoint) {
  Vector2 size = Screen::size();
  const glm::vec4& vr = cam.viewportRect;
  // A viewport rectangle with zero width or height is divided by 1 instead, which keeps the result
  // finite.
  float w = vr.z != 0.0f ? vr.z : 1.0f, h = vr.w != 0.0f ? vr.w : 1.0f;
  return {(screenPoint.x / size.x - vr.x) / w, (screenPoint.y / size.y - vr.y) / h, screenPoint.z};
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const RenderCamera& cam, Vector3 screenPoint) {
  return ViewportToWorldPoint(cam, ScreenToViewportPoint(cam, screenPoint));
}

}  // namespace rs
