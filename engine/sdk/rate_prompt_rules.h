#pragma once
// RatePromptRules: when the stand-in lets the rate-app popup show, as a publisher's SDK decides
// for itself. The game asks every time its scene starts; the popup opens only when
//   - this is not the player's first play session (sessions counted across runs),
//   - the player has completed enough levels (level_completed events, across runs),
//   - enough days have passed since the popup last opened (and it has not opened in this run),
//   - and nothing covers the screen: no ad runs and the game says no window or cover is up.
// A request that passes the first three while the screen is covered waits for the screen to
// clear, for at most waitSeconds of unscaled time, and is dropped after that.
//
// The thresholds are settings in ads.json (see AdSettings); the counts live in the user data
// folder's sdk_state.json (SdkUsage), which the SDK rewrites whole (through a temporary file)
// at each change. A missing or damaged file counts as a fresh install.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rs {

struct RatePromptRules {
  int minSessions = 2;          // the popup is never shown in the first session
  int minCompletedLevels = 3;
  float minDaysBetween = 3.0f;  // days between two popups
  float waitSeconds = 30.0f;    // how long a request waits for a covered screen to clear
};

struct SdkUsage {
  static constexpr const char* kFileName = "sdk_state.json";

  int sessions = 0;
  int completedLevels = 0;
  // Seconds since 1970 when the popup last opened; 0: never.
  int64_t lastRatePromptUnixSeconds = 0;

  static SdkUsage Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
  static std::filesystem::path GameFile();
};

// Why the popup may not open now (the reason for the log), or nothing when it may. The screen
// is not part of it: a covered screen only delays an allowed popup.
std::optional<std::string> RatePromptRefusal(const RatePromptRules& rules, const SdkUsage& usage,
                                             int64_t nowUnixSeconds, bool shownThisRun);

}  // namespace rs
