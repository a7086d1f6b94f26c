#pragma once
// Screen: the size of the game's screen in pixels and the part of it that is safe to put UI in
// (away from notches and rounded corners). While a RenderSystem draws on a real device, the
// size follows its backbuffer at the start of every frame; otherwise (headless, tests) it is
// what was set last (540 x 960 by default). The platform sets the safe area. Pixels are
// counted from the bottom-left corner, y up, as every UI conversion does.

#include <cstdint>

#include "engine/ui/rect.h"

namespace rs {

class Screen {
 public:
  static int width();
  static int height();
  static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // Dots per inch; 0 when the platform does not know.
  static float dpi();
  // The safe area in pixels; the whole screen unless the platform says otherwise.
  static Rect safeArea();

  // Sizes below 1 pixel are raised to 1. A new size resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  // Clamped into the screen.
  static void SetSafeArea(const Rect& area);
  static void SetDpi(float dpi);
  // Grows whenever the size or the safe area changes (canvases re-fit themselves).
  static uint64_t version();
  // Back to 540 x 960 with no insets (tests).
  static void Reset();
};

}  // namespace rs
