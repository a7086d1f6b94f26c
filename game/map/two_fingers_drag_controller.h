#pragma once
// TwoFingersDragController: the two-finger source of the world map's pinch zoom. Every frame
// with two or more touches it reports the first two fingers' viewport positions: the first such
// frame raises OnFingersDown, later ones OnFingersDrag; when fewer than two remain, OnFingersUp.
// On desktop the engine's stand-in second finger (Left Alt with the mouse) makes the pinch.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace roadsquad {

class TwoFingersDragController : public rs::Component {
  RS_COMPONENT(TwoFingersDragController)

 public:
  static inline rs::Event<rs::Vector2, rs::Vector2> OnFingersDown;
  static inline rs::Event<rs::Vector2, rs::Vector2> OnFingersDrag;
  static inline rs::Event<> OnFingersUp;

  bool IsFingersDown() const { return isFingersDown; }

  void Update() override;
  void OnDisable() override;

 private:
  bool isFingersDown = false;
};

}  // namespace roadsquad
