/*
 * Runs the shared end-window setup first, then captions the claim button if one is linked.
 */
#include "game/ui/windows/base_bonus_base_end_window.h"

#include "game/ui/windows/claim_button.h"

namespace roadsquad {

void BaseBonusBaseEndWindow::OnCreated() {
  BaseEndLevelWindow::OnCreated();
  if (ClaimButton* claim = claimButton.Get()) claim->SetText(CLAIM_BUTTON_TEXT);
}

}  // namespace roadsquad
