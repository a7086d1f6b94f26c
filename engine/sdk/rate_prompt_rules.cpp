/*
 * Keeps the rate popup's counts in a small JSON file and judges from them whether the popup may
 * open. Load and Save share three key names, so a key renamed in one must be renamed in the other
 * or its count restarts at 0. RatePromptRefusal touches neither file nor clock: the caller passes
 * in the counts and the time, and does the counting and saving itself.
 */
#include "engine/sdk/rate_prompt_rules.h"

#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/sdk/json_settings_file.h"

namespace rs {
namespace {

// A count from the file: whole, not negative, within int; anything else counts as 0.
int64_t ReadCount(const nlohmann::json& values, const char* key, int64_t max) {
  auto it = values.find(key);
  if (it == values.end() || !it->is_number_integer()) return 0;
  const int64_t value = it->get<int64_t>();
  // Too large a value is cut to max, not dropped: with the int limit 3000000000 becomes
  // 2147483647, which keeps the casts in Load in range.
  return value < 0 ? 0 : (value > max ? max : value);
}

}  // namespace

SdkUsage SdkUsage::Load(const std::filesystem::path& file) {
  SdkUsage usage;
  const std::optional<nlohmann::json> values = ReadSettingsFile(file);
  if (!values) return usage;
  const int64_t intMax = std::numeric_limits<int>::max();
  usage.sessions = static_cast<int>(ReadCount(*values, "sessions", intMax));
  usage.completedLevels = static_cast<int>(ReadCount(*values, "completedLevels", intMax));
  usage.lastRatePromptUnixSeconds =
      ReadCount(*values, "lastRatePromptUnixSeconds", std::numeric_limits<int64_t>::max());
  return usage;
}

bool SdkUsage::Save(const std::filesystem::path& file) const {
  const nlohmann::json values = {{"sessions", sessions},
                                 {"completedLevels", completedLevels},
                                 {"lastRatePromptUnixSeconds", lastRatePromptUnixSeconds}};
  // Written beside and moved over the old file, so a killed process never leaves half a file.
  std::filesystem::path temporary = file;
  // Appending gives sdk_state.json.tmp in the same folder, so the rename needs no copy between
  // file systems.
  temporary += ".tmp";
  {
    // The inner block closes the stream, writing out its buffer, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << values.dump() << '\n')) {
      Log::Warning("sdk: cannot write ", temporary.string());
      return false;
    }
  }
  // With an error code, a failed rename is logged and returned as false instead of throwing.
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::Warning("sdk: cannot replace ", file.string(), ": ", error.message());
    return false;
  }
  return true;
}

std::filesystem::path SdkUsage::GameFile() {
  return std::filesystem::path(UserData::Directory()) / kFileName;
}

std::optional<std::string> RatePromptRefusal(const RatePromptRules& rules, const SdkUsage& usage,
                                             int64_t nowUnixSeconds, bool shownThisRun) {
  if (shownThisRun) return "it was shown in this run";
  if (usage.sessions < rules.minSessions)
    return "session " + std::to_string(usage.sessions) + " of the " +
           std::to_string(rules.minSessions) + " it waits for";
  if (usage.completedLevels < rules.minCompletedLevels)
    return std::to_string(usage.completedLevels) + " levels completed of the " +
           std::to_string(rules.minCompletedLevels) + " it waits for";
  // 0 means never shown, so the wait between popups does not apply.
  if (usage.lastRatePromptUnixSeconds > 0) {
    // Days are fractional, not calendar days: with a minimum of 3, 216000 seconds (2.5 days)
    // refuses and 259200 (exactly 3) passes.
    const double days =
        static_cast<double>(nowUnixSeconds - usage.lastRatePromptUnixSeconds) / 86400.0;
    if (days < rules.minDaysBetween) return "it was shown less than the days it waits ago";
  }
  return std::nullopt;
}

}  // namespace rs
