#pragma once
// QuilloController: the game's only door to the publisher's SDK (ads, analytics, rate-app
// popup, localisation, consent). Thin static operations: each checks the game's own condition
// where there is one and forwards to rs::PublisherSdk. It keeps three small pieces of state:
//   "is_ads_available"   (preference, int 1/0) false on a fresh install; set by the first
//                        rate-us request when the game scene starts. Until then no interstitial
//                        or banner is requested; rewarded ads are never gated by it.
//   "last_started_level" (preference, text) the last level number reported as started and not
//                        yet completed, so a level re-created after a restart or a checkpoint
//                        resume is not reported as started twice.
//   isAdsEnabledInDebug  (memory) the debug window's ads switch.
//
//   QuilloController::TrackLevelStarted(levelIndex + 1, false, "");
//   QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_REVIVE_PLAYER, [this](bool ok) { ... });

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"

namespace roadsquad {

class QuilloController {
 public:
  static constexpr const char* AVAILABLE = "available";
  static constexpr const char* UNAVAILABLE = "unavailable";
  static constexpr const char* IS_ADS_AVAILABLE = "is_ads_available";
  static constexpr const char* LAST_STARTED_LEVEL_KEY = "last_started_level";
  static constexpr const char* IS_PREMIUM_KEY = "is_premium_debug";
  static constexpr const char* TYPE = "type";
  static constexpr const char* SOURCE = "source";

  // Every subscriber hears the outcome of each rewarded ad asked for through ShowRewarded,
  // after the caller's own callback. The ads image widgets listen here.
  static inline rs::Event<bool> OnRewardClose;

  // True once the SDK has finished starting.
  static bool IsInitialized();
  // True once the SDK's analytics runtime is ready for events.
  static bool IsAnalyticsReady();
  // The language the SDK's texts are in ("en", "zh" ...).
  static std::string Language();

  // Interstitials: only once ads are available on this install.
  static void ShowInterstitial(const std::string& place);
  static bool IsInterstitialAvailable(const std::string& place);

  // Rewarded ads: never gated. `onCloseCallback(success)` runs first, then OnRewardClose.
  static void ShowRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);
  static bool IsRewardedAvailable(const std::string& place);
  // A rewarded offer for `place` is on screen.
  static void TrackRewardedOffer(const std::string& place);
  // AVAILABLE or UNAVAILABLE by IsRewardedAvailable.
  static std::string AvailableStringForRewarded(const std::string& place);

  // Level analytics. A start is not sent again for the level last started and not completed,
  // unless canResend; completing a level forgets it, so replaying the number is sent.
  static void TrackLevelStarted(int levelNumber, bool canResend, const std::string& tag);
  static void TrackLevelCompleted(int levelNumber, const std::string& tag, int score);
  static void TrackLevelFailed(int levelNumber, const std::string& tag);
  // Checkpoint sections ("chunks") of the level; custom data is optional (null for none).
  static void TrackChunkStarted(const std::string& name, int sequenceNumber);
  static void TrackChunkCompleted(const nlohmann::json& customData = nullptr);
  static void TrackChunkFailed(const nlohmann::json& customData = nullptr);
  static void TrackEvent(const std::string& eventName, int param1Int, int param2Int,
                         const std::string& param1Str, const std::string& param2Str);
  static void TrackTutorialStep(const std::string& tutorialName, const std::string& stepName);
  // Every analytics event as the SDK tracks it (name, arguments): for the team's run summaries.
  static rs::Event<const std::string&, const nlohmann::ordered_json&>& OnTracked();

  // Marks ads available on this install and asks the SDK for its rate-app popup, which the
  // SDK shows by its own rules (never in the first session, after a few levels, seldom, never
  // over a window or an ad).
  static bool ShowRateUsPopup();
  // Tells the SDK what covers the screen besides its ads (windows, covers, the splash).
  static void SetScreenCoveredQuery(std::function<bool()> isCovered);
  // Whether the SDK's rate popup is on screen, and the player's "later" to it (the autopilot
  // answers it as a player in a hurry would).
  static bool IsRateUsPopupOpen();
  static void AnswerRateUsPopupLater();
  // An ad covers the screen.
  static bool IsAdShowing();
  // Opens a web address (a store page) through the SDK's checked opener.
  static void OpenUrl(const std::string& url);

  // The SDK's text for `key` with up to five values for its {0}..{4}; every backslash-n pair
  // in the result becomes a line break.
  static std::string GetLocalizedString(const std::string& key, const std::string& val1 = "",
                                        const std::string& val2 = "", const std::string& val3 = "",
                                        const std::string& val4 = "", const std::string& val5 = "");

  // The language of the texts, and the player's choice of it from the settings (stored under
  // "selected_language"; empty goes back to the system's). A run's --language switch wins over
  // the stored choice without changing it. Labels listen to OnLanguageChanged.
  static constexpr const char* SELECTED_LANGUAGE_KEY = "selected_language";
  static std::vector<std::string> Languages();
  static void SetLanguage(const std::string& language);
  // Applies the stored choice (or the run's switch) to the SDK; the game does it at start.
  static void ApplyStoredLanguage();
  static inline std::string languageSwitch;  // --language, for this run only
  static rs::Event<>& OnLanguageChanged();

  static void RevokeGdprConsent();

  // Banner: shown only once ads are available.
  static void ShowBanner();
  static void HideBanner();

  // The debug window's switch; turning it off hides the banner.
  static bool IsAdsEnabledInDebug();
  static void SetIsAdsEnabledInDebug(bool enabled);

  // The two stored values (see the header comment).
  static bool IsAdsAvailable();
  static void SetIsAdsAvailable(bool available);
  static std::string LastStartedLevel();
  static void SetLastStartedLevel(const std::string& level);

 private:
  static inline bool isAdsEnabledInDebug = true;
};

}  // namespace roadsquad
