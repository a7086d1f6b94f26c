#pragma once
// CustomPreferences: the game's typed view of the preference store. The engine's store keeps
// 32-bit ints, 32-bit floats and strings; on top of them this adds bools (1 / 0), doubles
// (17-digit text), dates (the decimal text of their 64-bit form) and whole records (record
// text, see record_json.h), with the same defaults everywhere.
//
// Every write is committed at once by the store; passing isSaveImmediately = true also
// flushes it to disk right away (the store's Save). Deleting keys always flushes.
//
//   CustomPreferences::SetBool("is_haptic_enabled", false);
//   auto info = CustomPreferences::GetObjectValue<LevelSavedInfo>("SavedLevelInfo",
//   LevelSavedInfo());

#include <optional>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/persistence/date_time.h"
#include "game/persistence/record_json.h"

namespace roadsquad {

class CustomPreferences {
 public:
  static constexpr const char* DOUBLE_FORMAT_SPECIFIER = "G17";
  static inline const std::string DEFAULT_STRING;
  static inline const DateTime DEFAULT_DATE_TIME = DateTime::MinValue();
  static constexpr int DEFAULT_INT_VALUE = 0;
  static constexpr int BOOL_TRUE_INT_VALUE = 1;
  static constexpr int BOOL_FALSE_INT_VALUE = 0;
  static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
  static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

  static void SetInt(const std::string& key, int value, bool isSaveImmediately = false);
  static int GetInt(const std::string& key, int defaultValue = DEFAULT_INT_VALUE);

  // Stored as 1 or 0; reads true only for a stored 1.
  static void SetBool(const std::string& key, bool value, bool isSaveImmediately = false);
  static bool GetBool(const std::string& key, bool defaultValue = false);

  static void SetFloat(const std::string& key, float value, bool isSaveImmediately = false);
  static float GetFloat(const std::string& key, float defaultValue = DEFAULT_FLOAT_VALUE);

  // Stored as 17 significant digits, so every double reads back exactly.
  static void SetDouble(const std::string& key, double value, bool isSaveImmediately = false);
  // The default when the key is absent, empty or not a number.
  static double GetDouble(const std::string& key, double defaultValue = DEFAULT_DOUBLE_VALUE);

  // Stored as the decimal text of DateTime::ToBinary.
  static void SetDateTime(const std::string& key, const DateTime& value,
                          bool isSaveImmediately = false);
  // The default when the key is absent, empty or not a date.
  static DateTime GetDateTime(const std::string& key,
                              const DateTime& defaultValue = DEFAULT_DATE_TIME);

  static void SetString(const std::string& key, const std::string& value,
                        bool isSaveImmediately = false);
  static std::string GetString(const std::string& key,
                               const std::string& defaultValue = DEFAULT_STRING);

  // Stores the record text of `value`.
  template <class T>
  static void SetObjectValue(const std::string& key, const T& value,
                             bool isSaveImmediately = false) {
    SetString(key, RecordJson::Write(value), isSaveImmediately);
  }
  // An absent value stores the empty string.
  template <class T>
  static void SetObjectValue(const std::string& key, const std::optional<T>& value,
                             bool isSaveImmediately = false) {
    SetString(key, value ? RecordJson::Write(*value) : std::string(), isSaveImmediately);
  }
  static void SetObjectValue(const std::string& key, std::nullopt_t,
                             bool isSaveImmediately = false) {
    SetString(key, std::string(), isSaveImmediately);
  }
  // The stored record, or `defaultValue` when the key is absent or empty or its text is not
  // a T. An unreadable text is the player's progress in a form we failed to read: before the
  // default can replace it, it is copied aside under BrokenKey(key, n) and logged (in every
  // build), once per distinct text.
  template <class T>
  static T GetObjectValue(const std::string& key, const T& defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    T value{};
    std::string error;
    if (!RecordJson::Read(text, value, &error)) {
      KeepUnreadable(key, text, error);
      return defaultValue;
    }
    return value;
  }

  // How many different unreadable texts of one key are kept aside.
  static constexpr int MAX_BROKEN_COPIES = 5;
  // Where copy n (1 ..) of an unreadable text of `key` is kept: "key.broken", "key.broken-2" ...
  static std::string BrokenKey(const std::string& key, int n);
  // Copies `text` (what `key` held) aside under the first free BrokenKey, unless one holds it
  // already, and logs why and what is used `instead`; for values a caller is about to replace
  // with a repaired one.
  static void KeepUnreadable(const std::string& key, const std::string& text,
                             const std::string& error,
                             const std::string& instead = "using the default");

  static bool HasKey(const std::string& key);
  // Removes the key and flushes.
  static void DeleteKey(const std::string& key);
  // Removes every key and flushes.
  static void DeleteAll();
  static void Save();

 private:
  static rs::PreferenceStore& Store();
  static void Flush(bool isSaveImmediately);

};

}  // namespace roadsquad
