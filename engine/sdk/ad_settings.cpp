/*
 * Fills an AdSettings by laying the usable members of one JSON object over the struct's defaults.
 * The small readers share a pattern: an absent key or a value of the wrong type leaves the output
 * as the caller seeded it, and a number is forced into its range. Load depends on that seeding, so
 * the order of its reads matters: a shared key has to be read before the keys that refine it. A
 * missing or broken file gives the plain defaults.
 */
#include "engine/sdk/ad_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/sdk/json_settings_file.h"

namespace rs {
namespace {

// No conversion is made: 1 or "true" counts as the wrong type.
void ReadBool(const nlohmann::json& values, const char* key, bool& out) {
  auto it = values.find(key);
  if (it == values.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
  } else {
    Log::Warning("sdk ads: ads.json \"", key, "\" is not true or false; the default is kept");
  }
}

void ReadSeconds(const nlohmann::json& values, const char* key, float& out) {
  auto it = values.find(key);
  if (it == values.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Log::Warning("sdk ads: ads.json \"", key, "\" is not a number; the default is kept");
    return;
  }
  // Clamped as a double before narrowing, so 1e300 becomes 600 and -5 becomes 0.
  out = static_cast<float>(std::clamp(it->get<double>(), 0.0, 600.0));
}

// A number of `key` clamped into min..max; a non-number is reported and the default kept.
void ReadClamped(const nlohmann::json& values, const char* key, double min, double max,
                 float& out) {
  auto it = values.find(key);
  if (it == values.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Log::Warning("sdk ads: ads.json \"", key, "\" is not a number; the default is kept");
    return;
  }
  out = static_cast<float>(std::clamp(it->get<double>(), min, max));
}

void ReadWhole(const nlohmann::json& values, const char* key, int max, int& out) {
  auto it = values.find(key);
  if (it == values.end()) return;
  // A value written as 3.0 parses as floating point and is refused here.
  if (!it->is_number_integer()) {
    Log::Warning("sdk ads: ads.json \"", key, "\" is not a whole number; the default is kept");
    return;
  }
  // Clamped in 64 bits first, so 5000000000 becomes max instead of being cut by the cast to int.
  out = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, max));
}

}  // namespace

AdSettings AdSettings::Load(const std::filesystem::path& file) {
  AdSettings settings;
  const std::optional<nlohmann::json> values = ReadSettingsFile(file);
  if (!values) return settings;

  // The shared switch is copied to both kinds and then acts as the default of their own keys:
  // {"available": false, "rewardedAvailable": true} leaves only rewarded ads on.
  bool available = true;
  ReadBool(*values, "available", available);
  settings.interstitialAvailable = settings.rewardedAvailable = available;
  ReadBool(*values, "interstitialAvailable", settings.interstitialAvailable);
  ReadBool(*values, "rewardedAvailable", settings.rewardedAvailable);
  ReadBool(*values, "rewardedSucceeds", settings.rewardedSucceeds);

  // -1 means the key was absent or unusable. ReadSeconds never stores a negative number, so a
  // given 0 still counts as set.
  float duration = -1.0f;
  ReadSeconds(*values, "durationSeconds", duration);
  if (duration >= 0.0f)
    settings.interstitialDurationSeconds = settings.rewardedDurationSeconds = duration;
  ReadSeconds(*values, "interstitialDurationSeconds", settings.interstitialDurationSeconds);
  ReadSeconds(*values, "rewardedDurationSeconds", settings.rewardedDurationSeconds);

  ReadWhole(*values, "ratePromptMinSessions", 100000, settings.ratePrompt.minSessions);
  ReadWhole(*values, "ratePromptMinCompletedLevels", 100000, settings.ratePrompt.minCompletedLevels);
  ReadClamped(*values, "ratePromptMinDaysBetween", 0.0, 3650.0, settings.ratePrompt.minDaysBetween);
  ReadClamped(*values, "ratePromptWaitSeconds", 0.0, 600.0, settings.ratePrompt.waitSeconds);

  if (auto it = values->find("unavailablePlaces"); it != values->end()) {
    if (!it->is_array()) {
      Log::Warning("sdk ads: ads.json \"unavailablePlaces\" is not a list; ignored");
    } else {
      // Bad entries are skipped one by one; the texts around them are kept.
      for (const auto& place : *it) {
        if (place.is_string()) {
          settings.unavailablePlaces.push_back(place.get<std::string>());
        } else {
          Log::Warning("sdk ads: ads.json \"unavailablePlaces\" holds a non-text entry; skipped");
        }
      }
    }
  }
  return settings;
}

AdSettings AdSettings::LoadGameFile() {
  return Load(std::filesystem::path(UserData::Directory()) / kFileName);
}

// The match is exact and case-sensitive; an empty list blocks nothing.
bool AdSettings::IsPlaceUnavailable(std::string_view place) const {
  return std::find(unavailablePlaces.begin(), unavailablePlaces.end(), place) !=
         unavailablePlaces.end();
}

}  // namespace rs
