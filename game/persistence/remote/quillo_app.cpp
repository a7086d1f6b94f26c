/*
 * Builds the publisher SDK's start-up record, taking the application key from the SDK's own
 * settings, and starts the SDK with it unless it is already running.
 */
#include "game/persistence/remote/quillo_app.h"

#include "engine/sdk/publisher_sdk.h"

namespace roadsquad {

std::string QuilloApp::RateUsUrl() {
  return rs::PublisherSdk::Settings().storeUrl;
}

std::string QuilloApp::AppKeyAndroid() {
  return rs::PublisherSdk::Settings().appKey;
}

std::string QuilloApp::AppSecretAndroid() {
  return rs::PublisherSdk::Settings().appSecret;
}

QuilloConfig QuilloApp::MakeConfig() {
  QuilloConfig config;
  config.appKey = AppKeyAndroid();
  config.bannerAdUnitId = "";
  config.interstitialAdUnitId = "";
  config.rewardedAdUnitId = "";
  config.attributionConfigUpdate = false;
  // No callback is registered; the game notices a new remote configuration by comparing version
  // numbers in QuilloDefaultConfig::Config().
  config.remoteConfigUpdated = nullptr;
  config.fallbackLanguage = "en";
  config.overrideAnalyticSegment = -1;
  config.disableAutoBanner = false;
  config.customNotificationRequest = false;
  return config;
}

void QuilloApp::Init() {
  if (rs::PublisherSdk::IsStarted()) return;
  rs::PublisherSdk::Start(MakeConfig());
}

}  // namespace roadsquad
