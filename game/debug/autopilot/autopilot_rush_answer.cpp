/*
 * Presses OK on the first rush window that can take it, so several open offers need several calls.
 */
#include "game/debug/autopilot/autopilot_rush_answer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/rush_mode/rush_mode_window.h"
#include "game/ui/upgrades/custom_button.h"

namespace roadsquad {

bool AutopilotRushAnswer::Answer() {
  return Answer(rs::FindObjectsOfType<RushModeWindow>());
}

bool AutopilotRushAnswer::Answer(const std::vector<RushModeWindow*>& openWindows) {
  for (RushModeWindow* window : openWindows) {
    // A window that is hidden, already active, or whose button is missing, locked or not
    // interactable is passed over rather than ending the search.
    if (window->IsHidden() || window->IsRushModeActive()) continue;
    CustomButton* ok = window->okButton.Get();
    rs::Button* button = ok ? ok->Button() : nullptr;
    if (!button || ok->IsLocked() || !button->IsInteractable()) continue;
    button->Press();
    return true;
  }
  return false;
}

}  // namespace roadsquad
