#pragma once
// Time: the clock of the frame loop. Game time is scaled by timeScale (0 pauses it, as the
// rush-mode offer does); unscaled time always runs. Physics and unit logic run in fixed steps
// of fixedDeltaTime (0.02 s) taken from an accumulator; a long frame is capped at
// maximumDeltaTime so a hitch never turns into a burst of dozens of steps.
// Inside FixedUpdate, deltaTime() is the fixed step and time() the fixed time.

#include <cstdint>

namespace rs {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static double time();          // scaled seconds since start (the fixed time inside FixedUpdate)
  static double unscaledTime();  // real seconds since start as the frame loop saw them
  static double fixedTime();
  static uint64_t frameCount();
  static bool inFixedTimeStep();

  // Called by the frame loop only.
  struct Frame;
};

// The frame loop's side of the clock.
struct Time::Frame {
  // Starts a frame that took `realSeconds`; returns how many fixed steps to run.
  static int Begin(float realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();
};

}  // namespace rs
