/*
 * Picks the canvases that each start a draw walk; other nested canvases are drawn by the walk that
 * reaches them.
 */
#include "engine/ui/canvas_walker.h"

namespace rs {

void CanvasWalker::DrawingRoots(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    if (canvas->IsDestroyed() || !canvas->isActiveAndEnabled()) continue;
    if (canvas->isRootCanvas() || canvas->overrideSorting()) out.push_back(canvas);
  }
}

}  // namespace rs
