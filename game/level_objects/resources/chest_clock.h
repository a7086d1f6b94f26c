#pragma once
// ChestClock: the wall clock that chests and buildings read when they drop and when they judge
// a cooldown. It is the device's local time; tests pin it to a moment so that a cooldown of
// ten minutes (or a restart a day later) can be checked without waiting.
//
//   ChestClock::SetNowForTests(DateTime::Now().AddSeconds(600));
//   ...
//   ChestClock::SetNowForTests(std::nullopt);  // back to the real clock

#include <optional>

#include "game/persistence/date_time.h"

namespace roadsquad {

class ChestClock {
 public:
  // Local time: the real clock, or the pinned moment while one is set.
  static DateTime Now();
  static void SetNowForTests(std::optional<DateTime> now);
};

}  // namespace roadsquad
