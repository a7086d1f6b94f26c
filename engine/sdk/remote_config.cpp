/*
 * Merges two JSON files into one object and reads values from it by key, converting them to the
 * type asked for. Load fills the object and Set can change it later. The getters go through Find,
 * so they agree on what counts as absent, and they hand back the caller's default when a value
 * does not convert. Files are read only in Load, so a later edit on disk shows up only after
 * another load.
 */
#include "engine/sdk/remote_config.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/sdk/json_settings_file.h"

namespace rs {
namespace {

// The whole text as a number of type T, or nothing (no leading spaces, no trailing garbage).
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  // from_chars ignores the locale and stops at the first character that does not fit. "12" ends at
  // the end pointer and passes, while "12abc" stops after the 2 and gives nothing. A number too
  // large for T sets the error code. For double it also accepts "inf" and "nan", which the caller
  // has to filter out.
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> WholeNumberToInt(double value) {
  // 3.0 becomes 3, while 3.5 gives nothing rather than being rounded. The range test must come
  // before the cast, because converting an out-of-range double to int is undefined.
  if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

RemoteConfig RemoteConfig::Load(const std::filesystem::path& defaultsFile,
                                const std::filesystem::path& overrideFile) {
  RemoteConfig config;
  // The defaults go in first so that the override file wins. If neither file can be read, the
  // object stays empty and each getter returns its caller's default.
  if (auto defaults = ReadSettingsFile(defaultsFile)) config.values_ = std::move(*defaults);
  if (auto overrides = ReadSettingsFile(overrideFile)) OverrideKeys(config.values_, *overrides);
  return config;
}

RemoteConfig RemoteConfig::LoadGameFiles() {
  return Load(Resources::root() / kFileName,
              std::filesystem::path(UserData::Directory()) / kFileName);
}

const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
  auto it = values_.find(key);
  // A stored null is treated like a missing key, so the getters never see one.
  if (it == values_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool RemoteConfig::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

std::string RemoteConfig::GetString(std::string_view key, std::string defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_string()) return value->get<std::string>();
  // With the default strict handler, dump throws on a string that is not valid UTF-8. The replace
  // handler substitutes the bad bytes instead, so a nested text cannot raise an exception here.
  return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  if (value->is_number_integer()) {
    const int64_t whole = value->get<int64_t>();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
      return defaultValue;
    return static_cast<int>(whole);
  }
  if (value->is_number_unsigned()) {
    const uint64_t whole = value->get<uint64_t>();
    return whole > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? defaultValue
                                                                          : static_cast<int>(whole);
  }
  if (value->is_number_float())
    return WholeNumberToInt(value->get<double>()).value_or(defaultValue);
  if (value->is_string()) return ParseWhole<int>(value->get<std::string>()).value_or(defaultValue);
  return defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  // Stays empty for booleans, arrays and objects, so true gives the default here although GetInt
  // turns it into 1.
  std::optional<double> number;
  if (value->is_number()) number = value->get<double>();
  if (value->is_string()) number = ParseWhole<double>(value->get<std::string>());
  // Catches "nan" and "inf" texts as well as doubles too big for a float: 1e39 gives the default
  // instead of an undefined conversion.
  if (!number || !std::isfinite(*number) ||
      std::fabs(*number) > std::numeric_limits<float>::max()) {
    return defaultValue;
  }
  return static_cast<float>(*number);
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>();
  // Floats are not accepted, so 1.0 gives the default here although GetInt reads it as 1.
  if (value->is_number_integer() || value->is_number_unsigned()) {
    const int64_t whole = value->get<int64_t>();
    if (whole == 1) return true;
    if (whole == 0) return false;
    return defaultValue;
  }
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    // The comparison is exact: "True" or " 1" falls through to the default.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  return defaultValue;
}

// Adds the key if it is new. Setting null makes Has answer false for it.
void RemoteConfig::Set(std::string_view key, nlohmann::json value) {
  values_[std::string(key)] = std::move(value);
}

}  // namespace rs
