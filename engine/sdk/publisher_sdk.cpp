/*
 * Simulates a publisher's SDK locally: start-up delay, analytics, remote configuration, ads, a
 * rate popup and localised texts. All of it works on one SdkState behind State(), which Reset
 * swaps for a new one. Start reads the settings files and begins the countdown; Advance, called
 * once per frame, then completes the start-up, releases a waiting popup and runs the ad's clock.
 * Presenters and callbacks may call back into the SDK, so state is changed before they are
 * invoked. Ads stay unavailable until start-up completes, while tracking and texts work before it.
 */
#include "engine/sdk/publisher_sdk.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scripted_action.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/data/resources.h"
#include "engine/sdk/analytics_log.h"
#include "engine/sdk/localization.h"
#include "engine/sdk/sdk_system.h"

namespace rs {
namespace {

using Arguments = nlohmann::ordered_json;

// The ad in progress with the caller's callback, which FinishAd invokes at most once because it
// takes the whole record out first.
struct RunningAd {
  AdView view;
  std::function<void(bool)> onClosed;  // success flag; interstitials ignore it
  // Advance skips this frame, so the time that passed before the ad opened is not charged to it.
  uint64_t openedFrame = 0;
};

// Everything that Reset has to forget belongs in here; what must outlive it, such as
// LastRemoteVersion, is kept outside.
struct SdkState {
  bool started = false;
  bool initialized = false;
  bool analyticsReady = false;
  float startupRemaining = 0;
  uint64_t startFrame = 0;
  SdkConfig config;

  // Empty until first needed. Both Start and Settings() fill it, whichever comes first.
  std::optional<SdkSettings> settings;
  AnalyticsLog analytics;
  RemoteConfig remote;
  uint64_t remoteVersion = 0;

  AdSettings ads;
  // Never null: SetAdPresenter puts the headless one back when given null, so calls need no check.
  std::unique_ptr<AdPresenter> adPresenter = std::make_unique<HeadlessAdPresenter>();
  std::optional<RunningAd> ad;
  bool bannerVisible = false;

  std::unique_ptr<RatePopupPresenter> ratePresenter =
      std::make_unique<HeadlessRatePopupPresenter>();
  // Open and pending exclude each other: a request is refused while either is set, and pending is
  // cleared before the popup opens. Shown stays true until Reset.
  bool ratePopupOpen = false;
  bool ratePopupShown = false;  // this run
  bool ratePopupPending = false;
  float ratePopupWaitRemaining = 0;
  std::function<bool()> screenCovered;
  std::function<int64_t()> wallClock;
  // Loaded from its file on first use through UsageState(), then kept here and written back by
  // SaveUsage().
  std::optional<SdkUsage> usage;
  std::function<void(const std::string&)> urlOpener;

  bool consentRevoked = false;
  Localization localization;
  std::string chosenLanguage;  // the player's, over the settings' and the system's
};

// Access goes through the pointer so that Reset can replace the whole state. A reference from
// State() must not be kept across a Reset.
std::unique_ptr<SdkState>& Holder() {
  static std::unique_ptr<SdkState> state = std::make_unique<SdkState>();
  return state;
}

SdkState& State() {
  return *Holder();
}

// Versions keep growing across resets so a reader holding an old copy always notices.
uint64_t& LastRemoteVersion() {
  // Lives outside SdkState: if the first load gets version 1 and Reset follows, the next load gets
  // 2, not 1 again.
  static uint64_t version = 0;
  return version;
}

// Declared ahead because OpenRatePopup uses it before its definition.
void Track(const char* event, Arguments arguments = Arguments::object());

SdkUsage& UsageState() {
  SdkState& s = State();
  if (!s.usage) s.usage = SdkUsage::Load(SdkUsage::GameFile());
  return *s.usage;
}

void SaveUsage() {
  UsageState().Save(SdkUsage::GameFile());
}

int64_t Now() {
  const SdkState& s = State();
  // Nanoseconds to whole seconds: 2500000000 becomes 2. A clock set through SetWallClock has to
  // return Unix seconds already.
  if (s.wallClock) return s.wallClock();
  // The engine's wall clock: a recorded or replayed run pins it to the recording's start.
  return WallClock::NowUnixNanos() / 1'000'000'000;
}

bool IsScreenCovered() {
  const SdkState& s = State();
  // Without an installed query, only a running ad counts as covering the screen.
  return s.ad.has_value() || (s.screenCovered && s.screenCovered());
}

void OpenRatePopup() {
  SdkState& s = State();
  Track("rate_popup");
  // The flags and the saved time come before Open: a presenter that answers at once needs
  // ratePopupOpen to be true, or AnswerRatePopup would ignore it.
  s.ratePopupShown = true;
  s.ratePopupOpen = true;
  UsageState().lastRatePromptUnixSeconds = Now();
  SaveUsage();
  // A presenter that answers as it opens does so again in a replay.
  ScriptedActions::Scope presenter;
  s.ratePresenter->Open();
}

void Track(const char* event, Arguments arguments) {
  // The line is appended before listeners hear of the event, so LastAnalyticsSeq() already gives
  // its number to them.
  State().analytics.Append(event, arguments);
  PublisherSdk::OnTracked(event, arguments);
}

void LoadLocalization() {
  SdkState& s = State();
  // The player's choice beats the settings, and the system's language is asked only when both are
  // empty.
  const std::string& forced =
      s.chosenLanguage.empty() ? PublisherSdk::Settings().language : s.chosenLanguage;
  const std::string language =
      forced.empty() ? Localization::SystemLanguage() : Localization::LanguageOfLocale(forced);
  const std::string fallback = Localization::LanguageOfLocale(s.config.fallbackLanguage);
  // A fallback name that reduces to nothing, such as "C", becomes "en", so there is always a table
  // name to try.
  s.localization.Load(Resources::root() / "localization", language,
                      fallback.empty() ? "en" : fallback);
}

void CompleteStartup() {
  SdkState& s = State();
  // Set before the events go out, so a handler can ask for an ad straight away.
  s.initialized = true;
  s.analyticsReady = true;
  Log::Info("sdk: start-up complete");
  PublisherSdk::OnInitialized();
  PublisherSdk::OnAnalyticsReady();
  if (s.config.remoteConfigUpdated) s.config.remoteConfigUpdated();
}

// Ends the running ad; `ranOut` tells a watched ad from one closed early.
void FinishAd(bool ranOut) {
  SdkState& s = State();
  if (!s.ad) return;
  // Taken out first: the callback may well ask for the next ad.
  RunningAd ad = std::move(*s.ad);
  s.ad.reset();
  // The last frame usually overshoots: 0.01 s left minus a 0.016 s frame is -0.006, which the
  // presenter sees as 0.
  ad.view.remainingSeconds = std::max(0.0f, ad.view.remainingSeconds);
  s.adPresenter->Close(ad.view);
  bool success = true;
  if (ad.view.kind == AdKind::Rewarded) {
    // Needs both a watched ad and the tester's switch: closing early gives false even when
    // rewardedSucceeds is true.
    success = ranOut && s.ads.rewardedSucceeds;
    Track("rewarded", Arguments{{"place", ad.view.place}, {"success", success}});
  } else {
    Log::Debug("sdk ads: interstitial ", ad.view.place, ranOut ? " ended" : " closed");
  }
  // Comes last, with the ad gone and the presenter closed, so IsAdShowing() is false inside the
  // callback and a new ad may open there.
  if (ad.onClosed) ad.onClosed(success);
}

void OpenAd(AdKind kind, const std::string& place, float duration,
            std::function<void(bool)> onClosed) {
  SdkState& s = State();
  RunningAd ad;
  ad.view.kind = kind;
  ad.view.place = place;
  ad.view.durationSeconds = duration;
  ad.view.remainingSeconds = duration;
  ad.onClosed = std::move(onClosed);
  ad.openedFrame = Time::frameCount();
  // Stored before Open, so a presenter that calls CloseAd() while opening finds the ad. Callers
  // must have checked that none is running, since this would overwrite it and lose its callback.
  s.ad = std::move(ad);
  s.adPresenter->Open(s.ad->view);
}

bool KindAvailable(AdKind kind, const std::string& place) {
  const SdkState& s = State();
  // Before start-up completes, nothing is available, whatever ads.json says. A running ad does not
  // count here; the Show methods check that themselves.
  if (!s.initialized) return false;
  const bool available =
      kind == AdKind::Rewarded ? s.ads.rewardedAvailable : s.ads.interstitialAvailable;
  return available && !s.ads.IsPlaceUnavailable(place);
}

}  // namespace

// --- Start-up ---------------------------------------------------------------------------------

void PublisherSdk::Start(SdkConfig config) {
  SdkState& s = State();
  if (s.started) {
    Log::Warning("sdk: Start called again; ignored");
    return;
  }
  s.started = true;
  s.config = std::move(config);
  // Read once per run: a file that does not read is reported once, not at every look.
  if (!s.settings) s.settings = SdkSettings::Load();

  // The key and secret are checked for shape only: their values never reach the log.
  if (s.config.appKey.empty()) {
    Log::Warning("sdk: started without an application key");
  } else if (!SdkSettings::IsWellFormedAppKey(s.config.appKey)) {
    // The comparison with the settings below is reached only by a well-formed key, so one bad key
    // gives one warning.
    Log::Warning("sdk: the application key is not 7 lower-case letters");
  } else if (s.config.appKey != s.settings->appKey) {
    Log::Warning("sdk: the application key given at start differs from the SDK settings");
  }
  if (!SdkSettings::IsWellFormedAppSecret(s.settings->appSecret)) {
    Log::Warning("sdk: the application secret setting is missing or not 32 letters and digits");
  }

  ReloadRemoteConfig();
  s.ads = AdSettings::LoadGameFile();
  // The counts come from a file in the player's folder: they stop at the top of the range.
  if (UsageState().sessions < std::numeric_limits<int>::max()) ++UsageState().sessions;
  // Saved at once, so the session counts even if the run ends abruptly.
  SaveUsage();
  LoadLocalization();

  s.startupRemaining = s.settings->startupDelaySeconds;
  // Together with the check in Advance, this puts completion in a later frame than Start, even
  // with a delay of 0, so handlers can still be added after Start returns.
  s.startFrame = Time::frameCount();
  Engine::RequireSystem<SdkSystem>();
  Log::Info("sdk: starting the local stand-in; ready in ", s.startupRemaining, " s");
}

bool PublisherSdk::IsStarted() {
  return State().started;
}
bool PublisherSdk::IsInitialized() {
  return State().initialized;
}
bool PublisherSdk::IsAnalyticsReady() {
  return State().analyticsReady;
}

// Works before Start by loading on demand. The reference is valid until Reset.
const SdkSettings& PublisherSdk::Settings() {
  SdkState& s = State();
  if (!s.settings) s.settings = SdkSettings::Load();
  return *s.settings;
}

// --- Analytics --------------------------------------------------------------------------------

void PublisherSdk::TrackLevelStarted(int level, const std::string& tag) {
  Track("level_started", Arguments{{"level", level}, {"tag", tag}});
}

void PublisherSdk::TrackLevelCompleted(int level, const std::string& tag, int score) {
  Track("level_completed", Arguments{{"level", level}, {"tag", tag}, {"score", score}});
  // Stops at the top of int, where another increment would overflow. RequestRatePopup hands this
  // count to the popup's rules.
  if (UsageState().completedLevels < std::numeric_limits<int>::max())
    ++UsageState().completedLevels;
  SaveUsage();
}

void PublisherSdk::TrackLevelFailed(int level, const std::string& tag) {
  Track("level_failed", Arguments{{"level", level}, {"tag", tag}});
}

void PublisherSdk::TrackChunkStarted(const std::string& name, int sequence) {
  Track("chunk_started", Arguments{{"name", name}, {"sequence", sequence}});
}

void PublisherSdk::TrackChunkCompleted(const nlohmann::json& data) {
  Arguments arguments = Arguments::object();
  // Nested under "data" so that the game's own keys cannot replace "seq" or "event" in the record.
  arguments["data"] = Arguments(data);
  Track("chunk_completed", std::move(arguments));
}

void PublisherSdk::TrackChunkFailed(const nlohmann::json& data) {
  Arguments arguments = Arguments::object();
  arguments["data"] = Arguments(data);
  Track("chunk_failed", std::move(arguments));
}

void PublisherSdk::TrackCustom(const std::string& name, int int1, int int2, const std::string& str1,
                               const std::string& str2) {
  Track("custom",
        Arguments{{"name", name}, {"int1", int1}, {"int2", int2}, {"str1", str1}, {"str2", str2}});
}

void PublisherSdk::TrackTutorialStep(const std::string& tutorial, const std::string& step) {
  Track("tutorial_step", Arguments{{"tutorial", tutorial}, {"step", step}});
}

void PublisherSdk::TrackRewardedOffer(const std::string& place) {
  Track("rewarded_offer", Arguments{{"place", place}});
}

int64_t PublisherSdk::LastAnalyticsSeq() {
  return State().analytics.lastSeq();
}

// --- Remote configuration -----------------------------------------------------------------------

const RemoteConfig& PublisherSdk::Remote() {
  return State().remote;
}

uint64_t PublisherSdk::RemoteConfigVersion() {
  return State().remoteVersion;
}

void PublisherSdk::ReloadLocalization() {
  LoadLocalization();
}

void PublisherSdk::ReloadRemoteConfig() {
  SdkState& s = State();
  s.remote = RemoteConfig::LoadGameFiles();
  // Grows on each load, even if the values are the same; readers compare versions, not contents.
  s.remoteVersion = ++LastRemoteVersion();
  Log::Debug("sdk: remote configuration loaded, ", s.remote.values().size(), " keys");
}

// --- Ads --------------------------------------------------------------------------------------

bool PublisherSdk::IsInterstitialAvailable(const std::string& place) {
  return KindAvailable(AdKind::Interstitial, place);
}

bool PublisherSdk::IsRewardedAvailable(const std::string& place) {
  return KindAvailable(AdKind::Rewarded, place);
}

bool PublisherSdk::ShowInterstitial(const std::string& place, std::function<void()> onClosed) {
  SdkState& s = State();
  if (!IsInterstitialAvailable(place)) {
    Log::Debug("sdk ads: no interstitial available for ", place);
    // A refusal is told by the return value alone; onClosed is not called.
    return false;
  }
  if (s.ad) {
    Log::Debug("sdk ads: interstitial ", place, " skipped, another ad is running");
    return false;
  }
  Track("interstitial", Arguments{{"place", place}});
  std::function<void(bool)> closed;
  // Wrapped only when set: a lambda around an empty function would look callable to FinishAd and
  // throw when invoked.
  if (onClosed) closed = [onClosed = std::move(onClosed)](bool) { onClosed(); };
  OpenAd(AdKind::Interstitial, place, s.ads.interstitialDurationSeconds, std::move(closed));
  return true;
}

void PublisherSdk::ShowRewarded(const std::string& place, std::function<void(bool)> onClosed) {
  SdkState& s = State();
  if (!IsRewardedAvailable(place) || s.ad) {
    Log::Debug("sdk ads: no rewarded ad can be shown for ", place);
    // A refused request is still tracked and answered, with false, before ShowRewarded returns. An
    // ad that opens gets its event in FinishAd, once the outcome is known.
    Track("rewarded", Arguments{{"place", place}, {"success", false}});
    if (onClosed) onClosed(false);
    return;
  }
  OpenAd(AdKind::Rewarded, place, s.ads.rewardedDurationSeconds, std::move(onClosed));
}

bool PublisherSdk::IsAdShowing() {
  return State().ad.has_value();
}

// Null when no ad runs. The pointer leads into the SDK's state, so it must not be kept past the
// end of the ad.
const AdView* PublisherSdk::CurrentAd() {
  const SdkState& s = State();
  return s.ad ? &s.ad->view : nullptr;
}

void PublisherSdk::CloseAd() {
  SdkState& s = State();
  if (!s.ad) return;
  // Reported only when there is an ad to close; a call without one leaves no trace.
  ScriptedActions::Report({ScriptedAction::Kind::CloseAd, {}, 0});
  // Update runs after the countdown has moved, so a presenter can close an ad whose time is
  // already up. That counts as watched to the end.
  FinishAd(s.ad->view.remainingSeconds <= 0.0f);
}

void PublisherSdk::SetAdPresenter(std::unique_ptr<AdPresenter> presenter) {
  // Install it between ads: one swapped in during an ad gets Update and Close without an Open.
  State().adPresenter = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>();
}

const AdSettings& PublisherSdk::Ads() {
  return State().ads;
}

void PublisherSdk::ShowBanner() {
  if (!State().bannerVisible) Log::Debug("sdk ads: banner shown");
  State().bannerVisible = true;
}

void PublisherSdk::HideBanner() {
  if (State().bannerVisible) Log::Debug("sdk ads: banner hidden");
  State().bannerVisible = false;
}

bool PublisherSdk::IsBannerVisible() {
  return State().bannerVisible;
}

// --- Rate-app popup -----------------------------------------------------------------------------

void PublisherSdk::RequestRatePopup() {
  SdkState& s = State();
  if (s.ratePopupOpen || s.ratePopupPending) return;
  // The rules are checked when asked, before any waiting. A refusal is final for this request, and
  // the game has to ask again.
  if (std::optional<std::string> refusal =
          RatePromptRefusal(s.ads.ratePrompt, UsageState(), Now(), s.ratePopupShown)) {
    Log::Debug("sdk: rate popup not shown: ", *refusal);
    return;
  }
  if (IsScreenCovered()) {
    // Never over a window, a cover or an ad: it waits for the screen to clear.
    s.ratePopupPending = true;
    // Counts down in Advance, in unscaled seconds, only while the screen stays covered.
    s.ratePopupWaitRemaining = s.ads.ratePrompt.waitSeconds;
    Log::Debug("sdk: rate popup waits for the screen to clear");
    return;
  }
  OpenRatePopup();
}

bool PublisherSdk::IsRatePopupPending() {
  return State().ratePopupPending;
}

void PublisherSdk::SetScreenCoveredQuery(std::function<bool()> isCovered) {
  State().screenCovered = std::move(isCovered);
}

void PublisherSdk::SetWallClock(std::function<int64_t()> clock) {
  State().wallClock = std::move(clock);
}

const SdkUsage& PublisherSdk::Usage() {
  return UsageState();
}

void PublisherSdk::ShowRatePopup() {
  SdkState& s = State();
  // Like a store's own prompt, the popup shows once per run.
  if (s.ratePopupShown) {
    Log::Debug("sdk: rate popup already shown in this run");
    return;
  }
  // Opens directly, without the rules or the covered-screen wait of RequestRatePopup; only the
  // once-per-run limit applies.
  OpenRatePopup();
}

bool PublisherSdk::IsRatePopupOpen() {
  return State().ratePopupOpen;
}

void PublisherSdk::AnswerRatePopup(RatePopupAnswer answer) {
  SdkState& s = State();
  // Makes a second answer harmless, for instance from a presenter that answers again while it is
  // being closed.
  if (!s.ratePopupOpen) return;
  ScriptedActions::Report({ScriptedAction::Kind::AnswerRatePopup, {}, static_cast<int>(answer)});
  // Cleared before Close, which is what lets the check above catch such a repeated answer.
  s.ratePopupOpen = false;
  s.ratePresenter->Close();
  if (answer == RatePopupAnswer::Later) {
    Log::Debug("sdk: rate popup answered later");
    return;
  }
  const std::string& url = Settings().storeUrl;
  if (url.empty()) {
    Log::Warning("sdk: no store page is set (sdk_settings.json \"storeUrl\")");
    return;
  }
  OpenUrl(url);
}

void PublisherSdk::OpenUrl(const std::string& url) {
  SdkState& s = State();
  if (s.urlOpener) {
    s.urlOpener(url);
  } else {
    Log::Info("sdk: would open ", url);
  }
}

void PublisherSdk::SetRatePopupPresenter(std::unique_ptr<RatePopupPresenter> presenter) {
  State().ratePresenter =
      presenter ? std::move(presenter) : std::make_unique<HeadlessRatePopupPresenter>();
}

void PublisherSdk::SetUrlOpener(std::function<void(const std::string&)> opener) {
  State().urlOpener = std::move(opener);
}

// --- Consent ------------------------------------------------------------------------------------

void PublisherSdk::RevokeConsent() {
  Track("consent_revoked");
  State().consentRevoked = true;
}

bool PublisherSdk::IsConsentRevoked() {
  return State().consentRevoked;
}

// --- Localisation -------------------------------------------------------------------------------

std::string PublisherSdk::Localize(const std::string& key, std::span<const std::string> values) {
  // Loads on first use, so texts are available before Start, with the default fallback language of
  // SdkConfig.
  if (!State().localization.loaded()) LoadLocalization();
  return State().localization.Get(key, values);
}

std::string PublisherSdk::Language() {
  if (!State().localization.loaded()) LoadLocalization();
  return State().localization.language();
}

void PublisherSdk::SetLanguage(const std::string& language) {
  SdkState& s = State();
  // Empty when nothing was loaded yet, so the first SetLanguage then counts as a change.
  const std::string before = s.localization.loaded() ? s.localization.language() : "";
  // "de_DE" is stored as "de". An empty or unusable name stores "", which hands the choice back to
  // the settings and the system.
  s.chosenLanguage = Localization::LanguageOfLocale(language);
  LoadLocalization();
  // Compares the languages in use, not the names asked for: choosing one without a table while the
  // fallback is active raises no event.
  if (s.localization.language() != before) OnLanguageChanged();
}

std::vector<std::string> PublisherSdk::Languages() {
  return Localization::AvailableLanguages(Resources::root() / "localization");
}

// --- Frame loop ---------------------------------------------------------------------------------

void PublisherSdk::Advance(float unscaledSeconds) {
  SdkState& s = State();
  const uint64_t frame = Time::frameCount();
  // Whatever began during this frame starts counting with the next one.
  if (s.started && !s.initialized && frame != s.startFrame) {
    // With a delay of 0.5 s and frames of 0.2 s, 0.3, 0.1 and -0.1 remain, so the third counted
    // frame completes the start-up.
    s.startupRemaining -= unscaledSeconds;
    if (s.startupRemaining <= 0.0f) CompleteStartup();
  }
  // Handled before the ad's clock, so a popup waiting behind an ad that runs out in this call
  // opens in a later one.
  if (s.ratePopupPending) {
    if (!IsScreenCovered()) {
      s.ratePopupPending = false;
      // ShowRatePopup may have shown it during the wait; the request is then dropped.
      if (!s.ratePopupShown) OpenRatePopup();
    } else if ((s.ratePopupWaitRemaining -= unscaledSeconds) <= 0.0f) {
      s.ratePopupPending = false;
      Log::Debug("sdk: rate popup dropped; the screen stayed covered");
    }
  }
  if (s.ad && frame != s.ad->openedFrame) {
    s.ad->view.remainingSeconds -= unscaledSeconds;
    s.adPresenter->Update(s.ad->view);
    // The ad is checked again because Update may have closed it through CloseAd().
    if (s.ad && s.ad->view.remainingSeconds <= 0.0f) FinishAd(true);
  }
}

void PublisherSdk::Reset() {
  // Destroying the old state closes the analytics file and drops a running ad without calling its
  // onClosed. A usage count not yet saved is lost too.
  Holder() = std::make_unique<SdkState>();
  // These events live outside SdkState, so they have to be cleared separately.
  OnInitialized.Clear();
  OnAnalyticsReady.Clear();
}

}  // namespace rs
