#pragma once
// SdkConfig: what the game hands the publisher SDK when it starts it (application key, ad
// unit ids, start-up switches). The stand-in keeps every field so the game's start-up code
// reads the same as with the real SDK; which of them it acts on is said per field.

#include <functional>
#include <string>

namespace rs {

struct SdkConfig {
  // The SDK application key (a setting, see SdkSettings). Checked for its shape at start;
  // never logged.
  std::string appKey;
  // Ad unit ids of the ad networks; the stand-in has no networks and ignores them.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  // Whether attribution data may update the remote configuration; ignored.
  bool attributionConfigUpdate = false;
  // Called once the remote configuration has been fetched (at the end of start-up).
  std::function<void()> remoteConfigUpdated;
  // The language used when the system's language has no table, and for keys missing from it.
  std::string fallbackLanguage = "en";
  // Forces an analytics segment when >= 0; recorded, not otherwise used.
  int overrideAnalyticSegment = -1;
  // The stand-in never shows a banner by itself; kept for the game's start-up record.
  bool disableAutoBanner = false;
  bool customNotificationRequest = false;
};

}  // namespace rs
