#pragma once
// PublisherSdk: the local stand-in for the publisher's SDK (ads, analytics, remote
// configuration, rate-app popup, consent, localisation). Everything it does is visible: events
// go to analytics.jsonl and the debug log, ads follow ads.json, remote values come from
// remote_config.json. See engine/sdk/sdk.h for the whole manual.
//
// Static and main-thread only, like the SDK it stands in for. Start() hooks it into the frame
// loop (SdkSystem); an engine reset forgets everything again.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/rate_popup_presenter.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/sdk_config.h"
#include "engine/sdk/sdk_settings.h"

namespace rs {

class PublisherSdk {
 public:
  // --- Start-up -----------------------------------------------------------------------------
  // Reads the settings, remote configuration, ads.json and the localisation tables, then
  // completes start-up after SdkSettings::startupDelaySeconds of unscaled time. A second call
  // is ignored with a warning.
  static void Start(SdkConfig config);
  static bool IsStarted();
  // True once start-up has completed.
  static bool IsInitialized();
  // True once the analytics runtime is ready (at the same moment as IsInitialized).
  static bool IsAnalyticsReady();
  // Raised when start-up completes, in this order: OnInitialized, OnAnalyticsReady, then the
  // start record's remoteConfigUpdated.
  static inline Event<> OnInitialized;
  static inline Event<> OnAnalyticsReady;

  // The SDK's settings (key, secret, store page ...), read on first use.
  static const SdkSettings& Settings();

  // --- Analytics: one line each in analytics.jsonl ----------------------------------------
  static void TrackLevelStarted(int level, const std::string& tag);
  static void TrackLevelCompleted(int level, const std::string& tag, int score);
  static void TrackLevelFailed(int level, const std::string& tag);
  static void TrackChunkStarted(const std::string& name, int sequence);
  // `data` is the optional custom data (an object, or null for none).
  static void TrackChunkCompleted(const nlohmann::json& data = nullptr);
  static void TrackChunkFailed(const nlohmann::json& data = nullptr);
  static void TrackCustom(const std::string& name, int int1, int int2, const std::string& str1,
                          const std::string& str2);
  static void TrackTutorialStep(const std::string& tutorial, const std::string& step);
  static void TrackRewardedOffer(const std::string& place);
  // The seq of the last analytics line written (0 before any).
  static int64_t LastAnalyticsSeq();
  // Every analytics event as it is tracked: its name and its arguments (team tools that sum
  // up a run listen here rather than reading the file back).
  static inline Event<const std::string&, const nlohmann::ordered_json&> OnTracked;

  // --- Remote configuration -----------------------------------------------------------------
  // Empty until Start; then the two files' values.
  static const RemoteConfig& Remote();
  // Grows each time a configuration is loaded (never repeats, even across resets), so readers
  // can tell that their copy is out of date; 0 while nothing is loaded.
  static uint64_t RemoteConfigVersion();
  // Reads the files again (debug tools).
  static void ReloadRemoteConfig();

  // --- Ads ----------------------------------------------------------------------------------
  // Availability: started up, the kind available in ads.json and `place` not listed there.
  static bool IsInterstitialAvailable(const std::string& place);
  static bool IsRewardedAvailable(const std::string& place);
  // Shows an interstitial when one is available and no ad is running; returns whether it
  // shows. `onClosed` runs when it is over.
  static bool ShowInterstitial(const std::string& place, std::function<void()> onClosed = {});
  // Shows a rewarded ad; `onClosed(success)` runs exactly once: with false at once when no ad
  // can be shown, otherwise when it is over: true when it ran to its end and ads.json lets it
  // pay, false when it was closed early.
  static void ShowRewarded(const std::string& place, std::function<void(bool)> onClosed);
  static bool IsAdShowing();
  // The running ad, or null.
  static const AdView* CurrentAd();
  // The presenter's close button: ends the running ad now (early for a rewarded ad means no
  // reward). Nothing happens when no ad runs.
  static void CloseAd();
  static void SetAdPresenter(std::unique_ptr<AdPresenter> presenter);
  static const AdSettings& Ads();
  static void ShowBanner();
  static void HideBanner();
  static bool IsBannerVisible();

  // --- Rate-app popup -------------------------------------------------------------------
  // What the game calls (every time its scene starts): the SDK decides by its own rules
  // (RatePromptRules, thresholds in ads.json) whether the popup opens now, after the covered
  // screen has cleared, or not at all.
  static void RequestRatePopup();
  // Whether a request waits for the screen to clear.
  static bool IsRatePopupPending();
  // What covers the screen besides an ad (the game's windows and covers); none: nothing.
  static void SetScreenCoveredQuery(std::function<bool()> isCovered);
  // Seconds since 1970 as the rules count days; the system clock unless tests set one.
  static void SetWallClock(std::function<int64_t()> clock);
  // The counts the rules read (sessions, completed levels, last popup), as kept on disk.
  static const SdkUsage& Usage();
  // Opens the popup without the rules, once per run: later calls are ignored.
  static void ShowRatePopup();
  static bool IsRatePopupOpen();
  // The player's answer: Rate opens the store page (SdkSettings::storeUrl), Later just closes.
  static void AnswerRatePopup(RatePopupAnswer answer);
  static void SetRatePopupPresenter(std::unique_ptr<RatePopupPresenter> presenter);
  // Opens a web address through the installed opener (the platform's accepts only http(s)).
  static void OpenUrl(const std::string& url);
  // How a web address is opened; the platform installs the real one. The default logs it.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // --- Consent ------------------------------------------------------------------------------
  // Revokes the player's consent to data processing (recorded for this run).
  static void RevokeConsent();
  static bool IsConsentRevoked();

  // --- Localisation -------------------------------------------------------------------------
  // The text for `key` with {0}..{4} replaced by `values` (see Localization).
  static std::string Localize(const std::string& key, std::span<const std::string> values = {});
  static std::string Language();
  // The player's choice of language ("de"), over the settings' and the system's; empty goes
  // back to those. Reloads the tables and raises OnLanguageChanged when the language in use
  // changes.
  static void SetLanguage(const std::string& language);
  static inline Event<> OnLanguageChanged;
  // The languages that have a table, sorted ("de", "en", "es").
  static std::vector<std::string> Languages();
  // Reads the localisation tables again (live content reload).
  static void ReloadLocalization();

  // --- Frame loop ---------------------------------------------------------------------------
  // Moves start-up and the running ad on by `unscaledSeconds` (SdkSystem, once per frame).
  static void Advance(float unscaledSeconds);
  // Forgets every state, presenter and setting (engine reset, tests).
  static void Reset();
};

}  // namespace rs
