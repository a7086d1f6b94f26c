/*
 * Advances one process-wide clock once per frame and splits scaled frame time into fixed steps.
 * Frame::Begin adds the frame to the totals and returns how many steps are due; the frame loop
 * then brackets each with BeginFixedStep and EndFixedStep. Between those two calls the inFixed
 * flag makes deltaTime() and time() answer with fixed-step values, so the same game code works in
 * both phases.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace rs {
namespace {
struct Clock {
  float fixedDelta = 0.02f;
  float timeScale = 1.0f;
  float maximumDelta = 1.0f / 3.0f;
  float unscaledDelta = 0.0f;
  float delta = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double accumulator = 0.0;
  uint64_t frames = 0;
  bool inFixed = false;
};
Clock& TheClock() {
  static Clock clock;
  return clock;
}
// Float error in summed frame times must not drop a step that is due.
constexpr double kStepTolerance = 1e-7;
}  // namespace

float Time::deltaTime() {
  // A step keeps its full length at any positive scale, since scaling changes how many steps run;
  // at scale 0 it reads 0.
  const Clock& c = TheClock();
  return c.inFixed ? c.fixedDelta * (c.timeScale > 0 ? 1.0f : 0.0f) : c.delta;
}
float Time::unscaledDeltaTime() { return TheClock().unscaledDelta; }
float Time::fixedDeltaTime() { return TheClock().fixedDelta; }
// The floor keeps the subtracting loop in Begin finite.
void Time::SetFixedDeltaTime(float seconds) { TheClock().fixedDelta = std::max(0.0001f, seconds); }
float Time::timeScale() { return TheClock().timeScale; }
void Time::SetTimeScale(float scale) { TheClock().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return TheClock().maximumDelta; }
void Time::SetMaximumDeltaTime(float seconds) { TheClock().maximumDelta = std::max(TheClock().fixedDelta, seconds); }
double Time::time() {
  const Clock& c = TheClock();
  return c.inFixed ? c.fixedTime : c.time;
}
double Time::unscaledTime() { return TheClock().unscaledTime; }
double Time::fixedTime() { return TheClock().fixedTime; }
uint64_t Time::frameCount() { return TheClock().frames; }
bool Time::inFixedTimeStep() { return TheClock().inFixed; }

int Time::Frame::Begin(float realSeconds) {
  Clock& c = TheClock();
  realSeconds = std::max(0.0f, realSeconds);
  ++c.frames;
  c.unscaledDelta = realSeconds;
  c.unscaledTime += realSeconds;
  // The cap comes before scaling: a 2 s hitch counts as 1/3 s, which is 16 steps of 0.02 s at
  // scale 1.
  float capped = std::min(realSeconds, c.maximumDelta);
  c.delta = capped * c.timeScale;
  c.time += c.delta;
  c.accumulator += c.delta;
  int steps = 0;
  // A 0.05 s frame gives 2 steps and leaves 0.01 s for the next frame.
  while (c.accumulator + kStepTolerance >= c.fixedDelta) {
    c.accumulator -= c.fixedDelta;
    ++steps;
  }
  // A step taken through the tolerance can leave a tiny negative remainder.
  if (c.accumulator < 0.0) c.accumulator = 0.0;
  return steps;
}

void Time::Frame::BeginFixedStep() {
  Clock& c = TheClock();
  c.fixedTime += c.fixedDelta;
  c.inFixed = true;
}
void Time::Frame::EndFixedStep() { TheClock().inFixed = false; }
void Time::Frame::Reset() { TheClock() = Clock{}; }

}  // namespace rs
