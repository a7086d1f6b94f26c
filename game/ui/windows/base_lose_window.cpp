/*
 * Adds the failure title on top of the shared end-window setup; a window without the label skips
 * it.
 */
#include "game/ui/windows/base_lose_window.h"

namespace roadsquad {

void BaseLoseWindow::OnCreated() {
  BaseEndLevelWindow::OnCreated();
  if (rs::Text* text = loseText.Get()) text->SetText(LEVEL_LOSED);
}

void BaseLoseWindow::VisitFields(rs::FieldVisitor& v) {
  BaseEndLevelWindow::VisitFields(v);
  v.Field("loseText", loseText);
}

}  // namespace roadsquad
