#pragma once
// QuilloApp: starts the publisher SDK with the game's application key, and holds the game's
// ad place names and store settings. The key, the secret and the store page are settings of
// the SDK (content/sdk_settings.json, overridable in the user data folder), never constants
// here; they are read when asked for and never logged.
//
// Init() must run once when the application starts, before the splash screen waits for the
// SDK.

#include <string>

#include "engine/sdk/sdk_config.h"

namespace roadsquad {

// The SDK's start-up record.
using QuilloConfig = rs::SdkConfig;

class QuilloApp {
 public:
  static constexpr bool notificationsEnabled = false;
  static inline bool purchasesEnabled = false;

  // The game ships on one store; the other platform's identifiers stay empty.
  static constexpr const char* APP_NAME_CHINA_IOS = "";
  static constexpr const char* APP_NAME_IOS = "";
  static constexpr const char* APP_BUNDLE_CHINA_IOS = "";
  static constexpr const char* APP_BUNDLE_IOS = "";
  static constexpr const char* APP_KEY_IOS = "";
  static constexpr const char* APP_SECRET_IOS = "";
  static constexpr const char* PROMO_KEY_IOS = "";

  static constexpr const char* AD_REWARDED_UPGRADE_PLAYER_PREFIX = "ad_rewarded_upgrade_";
  static constexpr const char* AD_REWARDED_GET_PLAYER_PREFIX = "ad_rewarded_get_";
  static constexpr const char* AD_REWARDED_REVIVE_PLAYER = "ad_rewarded_revive_player";
  static constexpr const char* AD_REWARDED_RESOURCES = "ad_rewarded_resources";
  static constexpr const char* AD_INTERSTITIAL_IN_GAME_PLACE = "ad_interstitial_in_game_place";
  static constexpr const char* AD_INTERSTITIAL_GATE = "ad_interstitial_gate";
  static constexpr const char* AD_INTERSTITIAL_OPEN_CHEST = "ad_interstitial_open_chest";
  static constexpr const char* AD_INTERSTITIAL_BOSS_WIN = "ad_interstitial_boss_win";
  static constexpr const char* AD_INTERSTITIAL_TELEPORT = "ad_interstitial_teleport";
  static constexpr const char* AD_INTERSTITIAL_LOSE = "ad_interstitial_lose";

  // The store page the rate-us flow opens (setting "storeUrl").
  static std::string RateUsUrl();
  // The SDK application key and secret (settings "appKey", "appSecret").
  static std::string AppKeyAndroid();
  static std::string AppSecretAndroid();

  // The start-up record with the application key set.
  static QuilloConfig MakeConfig();
  // Starts the SDK with MakeConfig(); does nothing when it has been started already.
  static void Init();
};

}  // namespace roadsquad
