#pragma once
// AutopilotAmbushAnswer: how the autopilot answers a bandit ambush. It waits until the window
// has typed its demand (as a reader would), then pays or fights by the run's seed and the level
// (levels 1-2 one way, 3-4 the other, and so on), so the level set, and each piece a test splits
// it into, takes both roads. A toll it cannot pay (the pay button locked) is fought.
//
// IsDone tells the route's AmbushDone stop when to move on: every ambush within reach is
// answered (or never comes), and no bandit who was told to fight still stands (unless the
// pilot walks on through fights).

#include <cstdint>

#include "engine/core/math.h"

namespace roadsquad {

class Level;

class AutopilotAmbushAnswer {
 public:
  explicit AutopilotAmbushAnswer(uint32_t seed = 0) : seed(seed) {}

  // Presses an answer on an open ambush window; true when it did.
  bool Answer();
  static bool IsDone(const Level& level, rs::Vector3 at, float reach, bool waitsForBandits = true);
  // An ambush within reach has stopped the crowd: its stop counts as reached.
  static bool HasStopped(const Level& level, rs::Vector3 at, float reach);

  int AnsweredCount() const { return answered; }

 private:
  uint32_t seed = 0;
  int answered = 0;
};

}  // namespace roadsquad
