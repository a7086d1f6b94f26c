/*
 * Pointer clicks and calls from code share Press, which guards onClick.
 */
#include "engine/ui/button.h"

namespace rs {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace rs
