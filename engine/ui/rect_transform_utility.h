#pragma once
// RectTransformUtility: conversions between screen pixels, UI rectangles and the world.
// Screen points are pixels from the bottom-left corner of the screen (Screen::size()), y up.
// `cam` is the camera that sees the rectangle's canvas: null for screen-space-overlay canvases,
// whose world units are screen pixels; the canvas's camera otherwise.
//
//   Vector2 local;
//   if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRect, touch, cam, local))
//     ring->SetAnchoredPosition(local);
//
// The camera helpers below (viewport and world points) use the whole screen as the camera's
// target, honouring its viewport rectangle.

#include <optional>

#include "engine/render/render_camera.h"
#include "engine/ui/rect_transform.h"

namespace rs {

// The camera pointer the conversions take, from an optional camera.
inline const RenderCamera* CameraPtr(const std::optional<RenderCamera>& camera) {
  return camera ? &*camera : nullptr;
}

class RectTransformUtility {
 public:
  // The point where the screen ray meets the rectangle's plane; false when the ray runs
  // parallel to the plane or the plane lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const RenderCamera* cam, Vector3& worldPoint);
  // The same point in the rectangle's local space (pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const RenderCamera* cam, Vector2& localPoint);
  // Whether the screen point falls inside the rectangle (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const RenderCamera* cam);
  // Where a world point shows on the screen; with no camera, its x and y.
  static Vector2 WorldToScreenPoint(const RenderCamera* cam, Vector3 worldPoint);
  // The ray through a screen point; with no camera, straight into the screen (+z) from z = -100.
  static CameraRay ScreenPointToRay(const RenderCamera* cam, Vector2 screenPoint);

  // Camera points: viewport x, y in 0..1 across the camera's viewport; z is the distance in
  // front of the camera along its forward axis.
  static Vector3 WorldToViewportPoint(const RenderCamera& cam, Vector3 worldPoint);
  static Vector3 WorldToScreenPoint3D(const RenderCamera& cam, Vector3 worldPoint);
  static Vector3 ViewportToWorldPoint(const RenderCamera& cam, Vector3 viewportPoint);
  static Vector3 ScreenToWorldPoint(const RenderCamera& cam, Vector3 screenPoint);
  static Vector3 ViewportToScreenPoint(const RenderCamera& cam, Vector3 viewportPoint);
  static Vector3 ScreenToViewportPoint(const RenderCamera& cam, Vector3 screenPoint);
};

}  // namespace rs
