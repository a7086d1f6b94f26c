#pragma once
// AutopilotRushAnswer: the autopilot takes every rush the road offers: it presses the offer's
// OK as soon as the button can be pressed.

namespace roadsquad {

class AutopilotRushAnswer {
 public:
  // Presses OK on an open rush offer; true when it did.
  static bool Answer();
};

}  // namespace roadsquad
