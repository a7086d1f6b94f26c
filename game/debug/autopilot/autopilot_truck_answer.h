#pragma once
// AutopilotTruckAnswer: the autopilot watches the rewarded truck's ad: it presses the popup's
// claim button once per popup (a failed ad is not asked for again until the popup reopens).

#include <vector>

#include "engine/core/object.h"

namespace roadsquad {

class TrackRewardPopup;

class AutopilotTruckAnswer {
 public:
  // Presses the claim of a truck popup on screen; true when it did.
  bool Answer();

 private:
  std::vector<rs::Ref<TrackRewardPopup>> claimed;
};

}  // namespace roadsquad
