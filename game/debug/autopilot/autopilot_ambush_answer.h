#pragma once
// AutopilotAmbushAnswer: how the autopilot answers a bandit ambush. It waits until the window
// has typed its demand (as a reader would), then pays or fights, alternating from one ambush to
// the next and starting from the run's seed, so a run over the level set takes both roads. A
// toll it cannot pay (the pay button locked) is fought.
//
// IsDone tells the route's AmbushDone stop when to move on: every ambush within reach is
// answered (or never comes), and no bandit who was told to fight still stands.

#include <cstdint>

#include "engine/core/math.h"

namespace roadsquad {

class Level;

class AutopilotAmbushAnswer {
 public:
  explicit AutopilotAmbushAnswer(uint32_t seed = 0) : seed(seed) {}

  // Presses an answer on an open ambush window; true when it did.
  bool Answer();
  static bool IsDone(const Level& level, rs::Vector3 at, float reach);
  // An ambush within reach has stopped the crowd: its stop counts as reached.
  static bool HasStopped(const Level& level, rs::Vector3 at, float reach);

  int AnsweredCount() const { return answered; }

 private:
  uint32_t seed = 0;
  int answered = 0;
};

}  // namespace roadsquad
