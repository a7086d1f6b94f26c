#pragma once
// FramePhaseClock: how long each phase of the frame loop took, for the inspector's graph. Two
// systems stand at the very start and the very end of each phase (lowest and highest order)
// and read the clock there; the last 240 frames are kept.

#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

namespace rs {

enum class FramePhase { Input, FixedSteps, Update, Tweens, LateUpdate, Render, EndOfFrame, Count };

inline constexpr const char* kFramePhaseNames[] = {
    "input", "fixed steps", "update", "tweens", "late update", "render", "end of frame"};

struct FrameTiming {
  std::array<float, static_cast<size_t>(FramePhase::Count)> milliseconds{};
  float Total() const {
    float sum = 0;
    for (float m : milliseconds) sum += m;
    return sum;
  }
};

class FramePhaseClock {
 public:
  static constexpr size_t HISTORY = 240;
  // Joins the frame loop (once; later calls do nothing).
  static void Start();
  // Oldest first.
  static std::vector<FrameTiming> History();
};

}  // namespace rs
