#pragma once
// AutopilotRushAnswer: the autopilot takes every rush the road offers: it presses the offer's
// OK as soon as the button can be pressed.

#include <vector>

namespace roadsquad {

class RushModeWindow;

class AutopilotRushAnswer {
 public:
  // Presses OK on an open rush offer; true when it did. Without a list it looks for the open
  // offers itself.
  static bool Answer();
  static bool Answer(const std::vector<RushModeWindow*>& openWindows);
};

}  // namespace roadsquad
