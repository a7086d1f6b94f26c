/*
 * Times the stages of a frame by stamping a steady clock from two engine systems, one ordered
 * ahead of the others and one behind them, into a single shared Marks record. Hooks during the
 * frame store their stamps there; at the end of the frame the later system turns them into one
 * FrameTiming and appends it to the bounded history that History() copies out.
 */
#include "engine/inspector/frame_phase_clock.h"

#include <climits>
#include <deque>

#include "engine/core/engine.h"

namespace rs {
namespace {

using Clock = std::chrono::steady_clock;

struct Marks {
  Clock::time_point frameStart, inputEnd, fixedEnd, updateEnd, tweensEnd, lateEnd, renderStart,
      renderEnd;
  bool fixedRan = false;
  // Stays false until the first EarlyFrame, so a clock started mid-frame records nothing from
  // stamps that were never taken.
  bool running = false;
  std::deque<FrameTiming> history;
};

Marks& State() {
  static Marks marks;
  return marks;
}

float Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<float, std::milli>(to - from).count();
}

// Runs first in every phase.
class PhaseStart : public EngineSystem {
 public:
  const char* Name() const override { return "FramePhaseStart"; }
  int Order() const override { return INT_MIN; }
  void EarlyFrame() override {
    Marks& m = State();
    m.frameStart = Clock::now();
    m.fixedRan = false;
    m.running = true;
  }
  void AfterUpdate() override { State().updateEnd = Clock::now(); }
  void Render() override { State().renderStart = Clock::now(); }
};

// Runs last in every phase.
class PhaseEnd : public EngineSystem {
 public:
  const char* Name() const override { return "FramePhaseEnd"; }
  int Order() const override { return INT_MAX; }
  void EarlyFrame() override { State().inputEnd = Clock::now(); }
  void FixedStep() override {
    State().fixedEnd = Clock::now();
    State().fixedRan = true;
  }
  void AfterUpdate() override { State().tweensEnd = Clock::now(); }
  void AfterLateUpdate() override { State().lateEnd = Clock::now(); }
  void Render() override { State().renderEnd = Clock::now(); }
  void EndOfFrame() override {
    Marks& m = State();
    if (!m.running) return;
    const Clock::time_point end = Clock::now();
    // A frame without a fixed step still holds an older fixedEnd, so the end of input stands in:
    // with input ending at 2 ms, fixed steps read 0 and update counts from 2 ms. With several
    // steps, the last stamp covers them all.
    const Clock::time_point fixedEnd = m.fixedRan ? m.fixedEnd : m.inputEnd;
    FrameTiming t;
    auto at = [&t](FramePhase p) -> float& { return t.milliseconds[static_cast<size_t>(p)]; };
    at(FramePhase::Input) = Ms(m.frameStart, m.inputEnd);
    at(FramePhase::FixedSteps) = Ms(m.inputEnd, fixedEnd);
    at(FramePhase::Update) = Ms(fixedEnd, m.updateEnd);
    at(FramePhase::Tweens) = Ms(m.updateEnd, m.tweensEnd);
    at(FramePhase::LateUpdate) = Ms(m.tweensEnd, m.lateEnd);
    // Time between lateEnd and renderStart belongs to no phase, so Total() can be less than the
    // whole frame.
    at(FramePhase::Render) = Ms(m.renderStart, m.renderEnd);
    at(FramePhase::EndOfFrame) = Ms(m.renderEnd, end);
    m.history.push_back(t);
    while (m.history.size() > FramePhaseClock::HISTORY) m.history.pop_front();
  }
  void OnReset() override { State().history.clear(); }
};

}  // namespace

void FramePhaseClock::Start() {
  Engine::RequireSystem<PhaseStart>();
  Engine::RequireSystem<PhaseEnd>();
}

std::vector<FrameTiming> FramePhaseClock::History() {
  return {State().history.begin(), State().history.end()};
}

}  // namespace rs
