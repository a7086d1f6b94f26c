#pragma once
// FrameProfile: where a run's frames spend their time, by phase, for `roadsquad --stats`.
// Off by default, and then nearly free (one flag test per phase). When on, the frame loop
// times each phase of every frame and the platform adds the frame's draw calls; Report() gives
// per-phase medians and means over the run:
//
//   FrameProfile::SetEnabled(true);
//   ... frames ...
//   std::printf("%s", FrameProfile::Report().c_str());
//
// Phases: game code (components' FixedUpdate, Update, LateUpdate, starts and routines),
// physics (the step with its trigger and contact callbacks), animation (animators and tweens),
// UI (layout, input and canvas batching), render submit (drawing the frame's items), and
// other engine work (input, cameras, audio, pools, the SDK stand-in, destroying).

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rs {

enum class FramePhase : int { GameCode, Physics, Animation, Ui, RenderSubmit, Other, Count };

class FrameProfile {
 public:
  static constexpr int PHASE_COUNT = static_cast<int>(FramePhase::Count);

  static void SetEnabled(bool on);
  static bool Enabled() { return enabled_; }
  // Forgets what was measured.
  static void Clear();
  static void Add(FramePhase phase, double seconds);
  // The phase a system's time counts to, by the system's name.
  static FramePhase PhaseOfSystem(const char* systemName);
  // Closes the current frame: its phase times and its draw calls join the run.
  static void EndFrame(int drawCalls, int shadowDrawCalls);

  static size_t FrameCount();
  // Median of a phase over the frames, in seconds (0 without frames).
  static double MedianSeconds(FramePhase phase);
  static double MeanSeconds(FramePhase phase);
  static double MedianFrameSeconds();  // of the whole frame
  static int MedianDrawCalls();
  static int MaxDrawCalls();
  // The table printed at the end of a --stats run.
  static std::string Report();

 private:
  static inline bool enabled_ = false;
};

// Times the enclosing block into a phase when profiling is on.
class FramePhaseTimer {
 public:
  explicit FramePhaseTimer(FramePhase phase) : phase_(phase), on_(FrameProfile::Enabled()) {
    if (on_) started_ = std::chrono::steady_clock::now();
  }
  ~FramePhaseTimer() {
    if (on_)
      FrameProfile::Add(phase_, std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                              started_)
                                    .count());
  }
  FramePhaseTimer(const FramePhaseTimer&) = delete;
  FramePhaseTimer& operator=(const FramePhaseTimer&) = delete;

 private:
  FramePhase phase_;
  bool on_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace rs
