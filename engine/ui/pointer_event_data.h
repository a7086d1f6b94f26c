#pragma once
// PointerEventData: what the event system knows about one pointer (a finger or the mouse)
// and hands to every pointer handler: where it is and how far it moved since the
// last frame, where it went down, and which objects it is over, pressed and drags. A
// RaycastResult says which graphic a screen point hit and through which canvas and camera.
// Pointer ids are the input module's: 0 the mouse, fingers from 1.

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/render_camera.h"

namespace rs {

class Canvas;
class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;                  // the drawing root it belongs to
  std::optional<RenderCamera> camera;  // none for overlay canvases
  float distance = 0;                  // from the camera (0 for overlays)
  int sortingOrder = 0;
  int depth = 0;  // draw order inside its canvas
  Vector2 screenPosition{0.0f};
  Vector3 worldPosition{0.0f};
  bool isValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
 public:
  int pointerId = 0;
  bool isTouch = true;
  Vector2 position{0.0f};
  Vector2 delta{0.0f};
  Vector2 pressPosition{0.0f};
  double clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;  // the object under the pointer that got enter
  Ref<GameObject> pointerPress;  // the object that took the press (gets up and click)
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;  // what was hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // the object that drags
  std::vector<Ref<GameObject>> hovered;

  // The cameras that see the canvases under the pointer now and at the press; null for
  // overlays (what the rectangle conversions take).
  const RenderCamera* enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
  const RenderCamera* pressEventCamera() const { return CameraOf(pointerPressRaycast); }

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
  // A handler may mark the event used; the event system clears it before each event.
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  static const RenderCamera* CameraOf(const RaycastResult& r) {
    return r.camera ? &*r.camera : nullptr;
  }
  bool used_ = false;
};

}  // namespace rs
