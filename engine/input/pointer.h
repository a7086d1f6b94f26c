#pragma once
// Pointer: one finger on the screen, or the mouse while its left button is held. Positions are
// in window pixels with the origin at the BOTTOM-LEFT corner and y growing upwards (as the UI
// code measures), whatever the platform reports.

#include "engine/core/math.h"

namespace rs {

enum class PointerPhase {
  Began,       // went down this frame
  Moved,       // moved this frame
  Stationary,  // down, and did not move this frame
  Ended,       // lifted this frame (still listed this frame, gone the next)
  Canceled,    // taken away by the system this frame (focus lost); gone the next
};

struct Pointer {
  static constexpr int kMouseId = 0;    // the mouse's left button
  static constexpr int kMirrorId = 99;  // the desktop's stand-in second finger

  int id = -1;
  Vector2 position{0.0f};
  Vector2 delta{0.0f};          // movement this frame
  Vector2 pressPosition{0.0f};  // where it went down
  PointerPhase phase = PointerPhase::Began;
  double pressTime = 0.0;  // unscaled seconds when it went down

  bool isDown() const { return phase != PointerPhase::Ended && phase != PointerPhase::Canceled; }
};

}  // namespace rs
