#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas.h"

namespace rs {

// Canvases remember which raycaster takes their touches: each change that could alter the
// answer tells them.
GraphicRaycaster::GraphicRaycaster() {
  Canvas::NoteLookedForComponentChanged();
}
GraphicRaycaster::~GraphicRaycaster() {
  Canvas::NoteLookedForComponentChanged();
}
void GraphicRaycaster::OnEnabledFlagOrDestroyMark() {
  Canvas::NoteLookedForComponentChanged();
}

}  // namespace rs
