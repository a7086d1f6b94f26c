#pragma once
// WallClock: the calendar time the game reads (chest cooldowns, saved dates). Normally the
// system's clock; a recorded or replayed run pins it to the recording's start and lets it
// run with the frame loop's unscaled time, so a replay sees the same dates as its recording.

#include <cstdint>
#include <optional>

namespace rs {

class WallClock {
 public:
  // Nanoseconds since 1970-01-01 UTC.
  static int64_t NowUnixNanos();
  // The system's clock, whatever is pinned.
  static int64_t SystemUnixNanos();
  // From now on NowUnixNanos() is `startUnixNanos` plus Time::unscaledTime(); nothing
  // unpins it.
  static void Pin(std::optional<int64_t> startUnixNanos);
  static bool IsPinned();
};

}  // namespace rs
