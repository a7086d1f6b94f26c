/*
 * Writes one title, built once from the last completed level, to both the label and its shadow, so
 * the two can't disagree.
 */
#include "game/ui/windows/base_win_window.h"

#include <string>

#include "game/persistence/progress_manager.h"
#include "game/ui/windows/window_text.h"

namespace roadsquad {

void BaseWinWindow::OnCreated() {
  BaseEndLevelWindow::OnCreated();
  // With 7 as the last completed level the title reads "LEVEL 7".
  const std::string title =
      FormatWithValue(LEVEL_COMPLETED, std::to_string(ProgressManager::GetLastCompletedLevel()));
  if (rs::Text* text = winText.Get()) text->SetText(title);
  if (rs::Text* shadow = shadowWinText.Get()) shadow->SetText(title);
}

void BaseWinWindow::VisitFields(rs::FieldVisitor& v) {
  BaseEndLevelWindow::VisitFields(v);
  v.Field("winText", winText);
  v.Field("shadowWinText", shadowWinText);
}

}  // namespace roadsquad
