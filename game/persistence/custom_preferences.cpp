/*
 * Gives typed access to a store that holds ints, floats and strings. Bools go through the int
 * methods, while doubles and dates travel as text through the string methods, so their readers
 * must parse and fall back to the default when parsing fails. Setters write first and then flush
 * if asked. Text that cannot be read can be copied under a neighbouring key before its owner
 * replaces it.
 */
#include "game/persistence/custom_preferences.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/persistence/number_text.h"

namespace roadsquad {

rs::PreferenceStore& CustomPreferences::Store() {
  return rs::PreferenceStore::Instance();
}

void CustomPreferences::Flush(bool isSaveImmediately) {
  if (isSaveImmediately) Store().Save();
}

std::string CustomPreferences::BrokenKey(const std::string& key, int n) {
  return key + (n <= 1 ? ".broken" : ".broken-" + std::to_string(n));
}

void CustomPreferences::KeepUnreadable(const std::string& key, const std::string& text,
                                       const std::string& error, const std::string& instead) {
  // The slots are searched in order until one is free or already holds this text. If ".broken"
  // holds text A and B arrives, B goes to ".broken-2"; when B arrives again, the second slot
  // matches and nothing is written or logged.
  for (int n = 1; n <= MAX_BROKEN_COPIES; ++n) {
    const std::string aside = BrokenKey(key, n);
    if (Store().HasKey(aside)) {
      if (Store().GetString(aside) == text) return;  // kept already: read again before replaced
      continue;
    }
    Store().SetString(aside, text);
    rs::Log::Warning("preference \"", key, "\" is not readable (", error, "); kept it as \"", aside,
                     "\", ", instead);
    return;
  }
  // All slots hold other texts. The older copies stay and this text is only reported, not stored.
  rs::Log::Warning("preference \"", key, "\" is not readable (", error, "); ", instead, " (",
                   MAX_BROKEN_COPIES, " unreadable copies are kept already)");
}

void CustomPreferences::SetInt(const std::string& key, int value, bool isSaveImmediately) {
  Store().SetInt(key, value);
  Flush(isSaveImmediately);
}

int CustomPreferences::GetInt(const std::string& key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void CustomPreferences::SetBool(const std::string& key, bool value, bool isSaveImmediately) {
  SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

// The default is turned into 1 or 0 to pass through GetInt, then compared with 1, so a stored 2
// reads as false even when the default is true.
bool CustomPreferences::GetBool(const std::string& key, bool defaultValue) {
  return GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) ==
         BOOL_TRUE_INT_VALUE;
}

void CustomPreferences::SetFloat(const std::string& key, float value, bool isSaveImmediately) {
  Store().SetFloat(key, value);
  Flush(isSaveImmediately);
}

float CustomPreferences::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

void CustomPreferences::SetDouble(const std::string& key, double value, bool isSaveImmediately) {
  SetString(key, NumberText::G17(value), isSaveImmediately);
}

double CustomPreferences::GetDouble(const std::string& key, double defaultValue) {
  const std::string text = GetString(key);
  if (text.empty()) return defaultValue;
  return NumberText::ParseDouble(text).value_or(defaultValue);
}

void CustomPreferences::SetDateTime(const std::string& key, const DateTime& value,
                                    bool isSaveImmediately) {
  // A Local date has the top bit of its 64-bit form set, so its text is a negative number. The
  // reader therefore needs a signed type.
  SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

DateTime CustomPreferences::GetDateTime(const std::string& key, const DateTime& defaultValue) {
  const std::string text = GetString(key);
  if (text.empty()) return defaultValue;
  int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // Both checks are needed: from_chars stops quietly at the first character that is not a digit,
  // so "12abc" would pass as 12, and a number too large for 64 bits is reported through the error
  // code.
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  // A well-formed number can still lie outside the calendar, in which case FromBinary gives no
  // value.
  return DateTime::FromBinary(binary).value_or(defaultValue);
}

void CustomPreferences::SetString(const std::string& key, const std::string& value,
                                  bool isSaveImmediately) {
  Store().SetString(key, value);
  Flush(isSaveImmediately);
}

std::string CustomPreferences::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool CustomPreferences::HasKey(const std::string& key) {
  return Store().HasKey(key);
}

// The store flushes deletions to disk itself.
void CustomPreferences::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
}
void CustomPreferences::DeleteAll() {
  Store().DeleteAll();
}

void CustomPreferences::Save() {
  Store().Save();
}

}  // namespace roadsquad
