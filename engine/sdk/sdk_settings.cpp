/*
 * Builds the SDK's settings by layering the user's JSON file over the shipped one and then copying
 * out the members it knows, each with a type check. Members that are missing or of the wrong type
 * keep the defaults of the SdkSettings struct. The two shape checks are separate from loading:
 * Load does not call them, so a malformed key still ends up in the result.
 */
#include "engine/sdk/sdk_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/sdk/json_settings_file.h"

namespace rs {
namespace {

constexpr const char* kFileName = "sdk_settings.json";

// Reports a bad member by name only: its value may be the secret.
void ReadString(const nlohmann::json& values, const char* key, std::string& out) {
  // A missing key is normal and passes silently; only a wrong type is reported. Either way `out`
  // keeps its value.
  auto it = values.find(key);
  if (it == values.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    Log::Warning("sdk settings: \"", key, "\" is not a text; the default is kept");
  }
}

// Out-of-range numbers are clamped without a warning: -2 becomes 0 and 7200 becomes 3600.
void ReadSeconds(const nlohmann::json& values, const char* key, float& out) {
  auto it = values.find(key);
  if (it == values.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Log::Warning("sdk settings: \"", key, "\" is not a number; the default is kept");
    return;
  }
  // An hour is far past any sensible start-up; the cap keeps the float conversion defined.
  out = static_cast<float>(std::clamp(it->get<double>(), 0.0, 3600.0));
}

}  // namespace

SdkSettings SdkSettings::Load() {
  nlohmann::json values = nlohmann::json::object();
  // Used for both files, since either may hold the secret and a parser's message can quote the
  // text around an error.
  const auto errors = SettingsFileErrors::PositionOnly;
  if (auto shipped = ReadSettingsFile(Resources::root() / kFileName, errors))
    OverrideKeys(values, *shipped);
  if (auto local =
          ReadSettingsFile(std::filesystem::path(UserData::Directory()) / kFileName, errors)) {
    OverrideKeys(values, *local);
  }

  // Types are checked only after the merge, so a bad user value does not bring the shipped one
  // back. With a shipped startupDelaySeconds of 2 and a user value of "fast", the result is the
  // built-in 0.5.
  SdkSettings settings;
  ReadString(values, "appKey", settings.appKey);
  ReadString(values, "appSecret", settings.appSecret);
  ReadString(values, "storeUrl", settings.storeUrl);
  ReadSeconds(values, "startupDelaySeconds", settings.startupDelaySeconds);
  ReadString(values, "language", settings.language);
  return settings;
}

// Tests the shape only, with plain character ranges that do not depend on the locale.
bool SdkSettings::IsWellFormedAppKey(std::string_view key) {
  return key.size() == 7 &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool SdkSettings::IsWellFormedAppSecret(std::string_view secret) {
  return secret.size() == 32 && std::all_of(secret.begin(), secret.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace rs
