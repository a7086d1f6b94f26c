#pragma once
// ScreenCover: whether upright boxes together cover a whole area, e.g. the opaque panels of the
// scene-change cover closing over the screen. Then nothing drawn behind them can be seen, and
// the cameras that draw onto the screen need not draw at all that frame.
//
//   if (ScreenCover::Covers(boxes, Rect(0, 0, width, height))) ... skip the cameras ...

#include <span>

#include "engine/ui/rect.h"

namespace rs {

struct ScreenCover {
  // True when every point of `area` lies in at least one of the boxes (edges count as inside).
  // An empty area is never covered.
  static bool Covers(std::span<const Rect> boxes, const Rect& area);
};

}  // namespace rs
