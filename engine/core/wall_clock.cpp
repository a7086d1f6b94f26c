/*
 * Answers calendar time from one process-wide optional start: while it is empty the system clock
 * is read, once set the frame loop's unscaled seconds are added to it.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cmath>

#include "engine/core/time.h"

namespace rs {
namespace {

std::optional<int64_t>& Pinned() {
  static std::optional<int64_t> pinned;
  return pinned;
}

}  // namespace

int64_t WallClock::SystemUnixNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t WallClock::NowUnixNanos() {
  // Seconds become whole nanoseconds: 1.5 s of unscaled time adds 1,500,000,000 to the start.
  if (const auto& start = Pinned())
    return *start + static_cast<int64_t>(std::llround(Time::unscaledTime() * 1e9));
  return SystemUnixNanos();
}

void WallClock::Pin(std::optional<int64_t> startUnixNanos) {
  Pinned() = startUnixNanos;
}

bool WallClock::IsPinned() {
  return Pinned().has_value();
}

}  // namespace rs
