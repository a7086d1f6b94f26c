/*
 * Presses the claim button of at most one popup per call and remembers that popup, so later calls
 * skip it.
 */
#include "game/debug/autopilot/autopilot_truck_answer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/level_objects/resources/track_reward_popup.h"

namespace roadsquad {

bool AutopilotTruckAnswer::Answer() {
  // References to popups that are gone are dropped first, which keeps the list from growing.
  std::erase_if(claimed, [](const rs::Ref<TrackRewardPopup>& popup) { return !popup; });
  for (TrackRewardPopup* popup : rs::FindObjectsOfType<TrackRewardPopup>()) {
    if (!popup->IsInitialized() || popup->IsAdRunning()) continue;
    if (std::any_of(claimed.begin(), claimed.end(),
                    [popup](const rs::Ref<TrackRewardPopup>& seen) { return seen.Get() == popup; }))
      continue;
    rs::Button* claim = popup->claimButton.Get();
    if (!claim || !claim->gameObject()->activeInHierarchy() || !claim->IsInteractable()) continue;
    // Recorded before Press, while the popup pointer is still known to be good.
    claimed.emplace_back(popup);
    claim->Press();
    return true;
  }
  return false;
}

}  // namespace roadsquad
