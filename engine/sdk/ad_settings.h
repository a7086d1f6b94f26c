#pragma once
// AdSettings: how the stand-in's simulated ad network behaves, from ads.json in the user data
// folder (a tester's switchboard; without the file every ad is available and every rewarded ad
// pays out). Read when the SDK starts.
//
// ads.json, every member optional:
//   "available"                   bool    both kinds available (true)
//   "interstitialAvailable"       bool    overrides "available" for interstitials
//   "rewardedAvailable"           bool    overrides "available" for rewarded ads
//   "rewardedSucceeds"            bool    a rewarded ad watched to the end pays out (true)
//   "durationSeconds"             number  how long either kind runs, unscaled seconds
//   "interstitialDurationSeconds" number  overrides it for interstitials (2)
//   "rewardedDurationSeconds"     number  overrides it for rewarded ads (3)
//   "unavailablePlaces"           array   place names that never have an ad
// and the rules of the rate-app popup (RatePromptRules):
//   "ratePromptMinSessions"        whole   the session from which it may show (2: never the first)
//   "ratePromptMinCompletedLevels" whole   levels completed before it may show (3)
//   "ratePromptMinDaysBetween"     number  days between two popups (3)
//   "ratePromptWaitSeconds"        number  how long a request waits for a covered screen (30)
// Example: {"rewardedAvailable": true, "rewardedSucceeds": false, "durationSeconds": 0.5}
// A member of the wrong type is reported and its default kept; durations are clamped to
// 0..600 s, counts to 0..100000 and days to 0..3650.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/rate_prompt_rules.h"

namespace rs {

struct AdSettings {
  static constexpr const char* kFileName = "ads.json";

  bool interstitialAvailable = true;
  bool rewardedAvailable = true;
  bool rewardedSucceeds = true;
  float interstitialDurationSeconds = 2.0f;
  float rewardedDurationSeconds = 3.0f;
  std::vector<std::string> unavailablePlaces;
  RatePromptRules ratePrompt;

  // From `file`; the defaults above when it is missing or broken.
  static AdSettings Load(const std::filesystem::path& file);
  // From the user data folder's ads.json.
  static AdSettings LoadGameFile();

  bool IsPlaceUnavailable(std::string_view place) const;
};

}  // namespace rs
