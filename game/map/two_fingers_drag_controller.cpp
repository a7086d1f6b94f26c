/*
 * Turns polled touches into paired events: isFingersDown remembers whether a pinch is open, so
 * each OnFingersDown is followed by one OnFingersUp before the next.
 */
#include "game/map/two_fingers_drag_controller.h"

#include <vector>

#include "engine/input/input.h"
#include "game/map/drag_controller.h"

namespace roadsquad {

void TwoFingersDragController::Update() {
  std::vector<rs::Vector2> fingers;
  // Takes the first two pressed pointers in index order. With three down, lifting the first
  // continues the drag with the other two.
  for (int i = 0; i < rs::Input::pointerCount() && fingers.size() < 2; ++i) {
    const rs::Pointer& pointer = rs::Input::GetPointer(i);
    if (pointer.isDown()) fingers.push_back(DragController::ToViewport(pointer.position));
  }
  if (fingers.size() >= 2) {
    if (!isFingersDown) {
      isFingersDown = true;
      OnFingersDown(fingers[0], fingers[1]);
    } else {
      OnFingersDrag(fingers[0], fingers[1]);
    }
    return;
  }
  if (isFingersDown) {
    isFingersDown = false;
    OnFingersUp();
  }
}

void TwoFingersDragController::OnDisable() {
  if (!isFingersDown) return;
  isFingersDown = false;
  OnFingersUp();
}

}  // namespace roadsquad
