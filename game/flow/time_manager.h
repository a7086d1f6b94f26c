#pragma once
// TimeManager: moments kept in the preference store as whole Unix seconds (since 1970-01-01
// 00:00:00 universal time), written as decimal text under a key of the caller's choosing.
// Nothing in the game reads them yet; they are here for timed offers and cooldowns that
// outlive the application.
//
//   TimeManager::SaveCurrentTime("last_bonus");
//   long long seconds = TimeManager::GetTime("last_bonus");   // -1 when never stored

#include <cstdint>
#include <string>

#include "game/persistence/date_time.h"

namespace roadsquad {

class TimeManager {
 public:
  static constexpr long long MISSING_TIME = -1;

  static void SaveCurrentTime(const std::string& key);
  // Local and unspecified moments are taken as local time (DateTime::ToUniversalTime).
  static void SaveTime(const std::string& key, const DateTime& time);
  // The stored seconds; MISSING_TIME when nothing (or no whole number) is stored under `key`.
  static long long GetTime(const std::string& key);

  // Whole seconds since the Unix epoch of `time` in universal time, rounded down.
  static long long ToUnixSeconds(const DateTime& time);
};

}  // namespace roadsquad
