/*
 * Stores moments in the preference store as whole Unix seconds in decimal text, and parses them
 * back. Reading gives MISSING_TIME unless the whole text is one number.
 */
#include "game/flow/time_manager.h"

#include <charconv>

#include "game/persistence/custom_preferences.h"

namespace roadsquad {

long long TimeManager::ToUnixSeconds(const DateTime& time) {
  const int64_t ticks = time.ToUniversalTime().Ticks() - DateTime::UNIX_EPOCH_TICKS;
  // Rounded down, also before 1970.
  int64_t seconds = ticks / DateTime::TICKS_PER_SECOND;
  // Integer division truncates toward zero: -1.5 s gives -1 with a negative remainder, and the
  // decrement makes it -2.
  if (ticks % DateTime::TICKS_PER_SECOND < 0) --seconds;
  return static_cast<long long>(seconds);
}

void TimeManager::SaveCurrentTime(const std::string& key) {
  SaveTime(key, DateTime::UtcNow());
}

void TimeManager::SaveTime(const std::string& key, const DateTime& time) {
  CustomPreferences::SetString(key, std::to_string(ToUnixSeconds(time)));
}

long long TimeManager::GetTime(const std::string& key) {
  if (!CustomPreferences::HasKey(key)) return MISSING_TIME;
  const std::string text = CustomPreferences::GetString(key);
  long long seconds = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  // Comparing stop with end also refuses text that merely starts with a number, such as "12abc".
  if (error != std::errc() || stop != end || text.empty()) return MISSING_TIME;
  return seconds;
}

}  // namespace roadsquad
