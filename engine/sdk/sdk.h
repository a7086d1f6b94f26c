#pragma once
// engine/sdk: the local stand-in for the publisher's SDK: advertising, analytics, remote
// configuration, the rate-app popup, consent and localisation. It behaves the way the game's
// facade relies on, and hides nothing: every effect lands in a file or the log where a tester
// can see it, and every outcome can be set from a file in the user data folder.
//
// Types
//   PublisherSdk         the static entry point (publisher_sdk.h)
//   SdkConfig            the start record the game passes to Start (sdk_config.h)
//   SdkSettings          key, secret, store page, start-up delay, forced language (sdk_settings.h)
//   AnalyticsLog         analytics.jsonl writer (analytics_log.h)
//   RemoteConfig         typed remote values (remote_config.h)
//   AdSettings           the ad simulator's switches from ads.json (ad_settings.h)
//   AdPresenter          puts an ad on screen; HeadlessAdPresenter shows nothing (ad_presenter.h)
//   RatePromptRules      when the rate popup may show; SdkUsage, the counts it reads (rate_prompt_rules.h)
//   RatePopupPresenter   shows the rate popup; the headless one answers "later"
//   (rate_popup_presenter.h) Localization         per-language text tables (localization.h)
//   SdkSystem            the frame-loop hook added by Start (sdk_system.h)
//
// Files (content files through the engine's resources root, rs::Resources::root();
// user files in rs::UserData::Directory()):
//   content/sdk_settings.json          appKey, appSecret, storeUrl, startupDelaySeconds, language
//   <user>/sdk_settings.json           overrides it key by key (real key and secret)
//   content/remote_config.json         remote values shipped for testing
//   <user>/remote_config.json          overrides it key by key
//   <user>/ads.json                    the ad simulator, every member optional:
//       "available" (true)                  both kinds available
//       "interstitialAvailable", "rewardedAvailable"   override "available" per kind
//       "rewardedSucceeds" (true)           a rewarded ad watched to its end pays out
//       "durationSeconds"                   how long either kind runs (unscaled seconds)
//       "interstitialDurationSeconds" (2), "rewardedDurationSeconds" (3)   per kind
//       "unavailablePlaces" ([])            places that never have an ad
//       "ratePromptMinSessions" (2), "ratePromptMinCompletedLevels" (3),
//       "ratePromptMinDaysBetween" (3), "ratePromptWaitSeconds" (30)   the rate popup's rules
//   <user>/sdk_state.json              written: sessions, completed levels, last rate popup
//   content/localization/<lang>.json   text tables; en.json is the fallback
//   <user>/analytics.jsonl             written: one JSON object per event
// Missing files mean defaults. A file that does not parse is reported once and ignored as a
// whole.
//
// In a window, InstallWindowedSdkPresenters() puts ads and the rate popup on UI overlays
// (UiAdPresenter: countdown and close button; UiRatePopupPresenter: "rate" and "later") and opens
// store links with OpenUrlWithSdl, which only opens http(s) addresses.
//
// Guarantees
//   - Start-up completes SdkSettings::startupDelaySeconds (0.5 s) of unscaled time after Start:
//     IsInitialized and IsAnalyticsReady turn true and OnInitialized, OnAnalyticsReady and the
//     start record's remoteConfigUpdated are raised, in that order.
//   - Analytics: every event is one line {"seq":n,"event":name,...arguments} in call order,
//     flushed as written; seq continues across runs (a torn last line from a crash is skipped
//     and kept). Events and their arguments:
//       level_started {level, tag}        level_completed {level, tag, score}
//       level_failed {level, tag}         chunk_started {name, sequence}
//       chunk_completed {data}            chunk_failed {data}
//       custom {name, int1, int2, str1, str2}
//       tutorial_step {tutorial, step}    rewarded_offer {place}
//       interstitial {place}  (when one is shown)
//       rewarded {place, success}  (every outcome, also "no ad")
//       rate_popup {}                     consent_revoked {}
//     Each line also goes to the debug log. Analytics work before Start as well.
//   - Remote configuration is empty until Start, then holds both files' values;
//     RemoteConfigVersion grows with every load.
//   - Ads are unavailable until start-up completes. One ad runs at a time, on unscaled time:
//     it ends by itself after its duration, or early through CloseAd (a rewarded ad closed
//     early pays nothing). A rewarded request that cannot be served answers false at once,
//     inside ShowRewarded; otherwise its callback runs from the frame loop. An interstitial
//     that cannot be shown does nothing.
//   - RequestRatePopup (what the game calls) follows RatePromptRules: never in the first
//     session, only after a few completed levels, at most once per some days, never over an ad
//     or what the game's SetScreenCoveredQuery says covers the screen (it waits, a while).
//   - The rate popup shows once per run: it logs rate_popup and asks its presenter; "rate"
//     opens SdkSettings::storeUrl through the URL opener the platform installs (logged when
//     none is installed).
//   - Localisation picks the forced or system language (LC_ALL, LC_MESSAGES, LANG), falls back
//     to English for languages and keys without a text, and to the key itself after that.
//   - The application key and secret are settings, never in code, and never reach the log or
//     the analytics file, not even through a parse error of the settings file.
//   - Windowed presenters (the ad overlay with countdown and close button, the rate popup)
//     are the UI's: install them with SetAdPresenter / SetRatePopupPresenter. Without them the
//     SDK runs headless.
//   - Main thread only; nothing throws. An engine reset forgets all state and presenters.
//
// Example
//   rs::SdkConfig config;
//   config.appKey = rs::PublisherSdk::Settings().appKey;
//   rs::PublisherSdk::Start(config);
//   ...  // frames pass
//   if (rs::PublisherSdk::IsInitialized() && rs::PublisherSdk::IsRewardedAvailable("ad_revive"))
//     rs::PublisherSdk::ShowRewarded("ad_revive", [](bool success) { if (success) Revive(); });
//   int spacing = rs::PublisherSdk::Remote().GetInt("levels_between_bonus_level", 5);
//   std::string play = rs::PublisherSdk::Localize("sdk_ad_close");

#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/analytics_log.h"
#include "engine/sdk/json_settings_file.h"
#include "engine/sdk/localization.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/rate_popup_presenter.h"
#include "engine/sdk/rate_prompt_rules.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/sdk_config.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/sdk_system.h"
#include "engine/sdk/sdl_url_opener.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "engine/sdk/ui_rate_popup_presenter.h"
#include "engine/sdk/windowed_sdk_presenters.h"
