/*
 * Forwards the game's ad, analytics, language and popup requests to the static PublisherSdk,
 * adding its own conditions where the game needs them. The gate for interstitials and banners is a
 * stored flag that ShowRateUsPopup raises, so those calls do nothing until it has run once on an
 * install. Level starts and completions share a second stored value, which filters repeated start
 * events. Rewarded ads skip the gate and report back through a closure that joins the caller's
 * callback with the shared OnRewardClose event. Language choices are stored as they are made and
 * put back by ApplyStoredLanguage.
 */
#include "game/ads/quillo_controller.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/persistence/custom_preferences.h"

namespace roadsquad {

using rs::PublisherSdk;

bool QuilloController::IsInitialized() {
  return PublisherSdk::IsInitialized();
}

std::string QuilloController::Language() {
  return PublisherSdk::Language();
}

bool QuilloController::IsAnalyticsReady() {
  return PublisherSdk::IsAnalyticsReady();
}

void QuilloController::ShowInterstitial(const std::string& place) {
  if (!IsAdsAvailable()) return;
  PublisherSdk::ShowInterstitial(place);
}

bool QuilloController::IsInterstitialAvailable(const std::string& place) {
  if (!IsAdsAvailable()) return false;
  return PublisherSdk::IsInterstitialAvailable(place);
}

void QuilloController::ShowRewarded(const std::string& place,
                                    std::function<void(bool)> onCloseCallback) {
  // The listeners are asked when the ad closes, not copied now: a widget destroyed while the ad
  // ran has left the event by then and must not be called.
  const bool hasListeners = !OnRewardClose.Empty();
  // Stays empty when there is neither a callback nor a listener at this moment; the SDK then
  // receives an empty function.
  std::function<void(bool)> combined;
  if (onCloseCallback || hasListeners) {
    // The callback is moved into the closure because the ad can close long after this call has
    // returned.
    combined = [callback = std::move(onCloseCallback)](bool isSuccess) {
      // Calling an empty std::function throws, and the callback may be empty when only listeners
      // made this closure necessary.
      if (callback) callback(isSuccess);
      OnRewardClose(isSuccess);
    };
  }
  // The SDK expects an availability query before every show; the answer does not matter here,
  // an unavailable ad reports failure through the callback.
  (void)PublisherSdk::IsRewardedAvailable(place);
  PublisherSdk::ShowRewarded(place, std::move(combined));
}

bool QuilloController::IsRewardedAvailable(const std::string& place) {
  return PublisherSdk::IsRewardedAvailable(place);
}

void QuilloController::TrackRewardedOffer(const std::string& place) {
  PublisherSdk::TrackRewardedOffer(place);
}

std::string QuilloController::AvailableStringForRewarded(const std::string& place) {
  return IsRewardedAvailable(place) ? AVAILABLE : UNAVAILABLE;
}

void QuilloController::TrackLevelStarted(int levelNumber, bool canResend, const std::string& tag) {
  const std::string number = std::to_string(levelNumber);
  // With canResend false, starting level 5 twice sends one event: the first call stores "5" and
  // the second finds it equal. canResend is tested first, so a forced resend does not read the
  // preference.
  if (canResend || LastStartedLevel() != number) PublisherSdk::TrackLevelStarted(levelNumber, tag);
  SetLastStartedLevel(number);
}

void QuilloController::TrackLevelCompleted(int levelNumber, const std::string& tag, int score) {
  PublisherSdk::TrackLevelCompleted(levelNumber, tag, score);
  // Empty text never equals a formatted number, so the next start is sent even for the same level.
  SetLastStartedLevel("");
}

// Leaves the stored number alone, so a retry of the failed level with canResend false sends no
// second start.
void QuilloController::TrackLevelFailed(int levelNumber, const std::string& tag) {
  PublisherSdk::TrackLevelFailed(levelNumber, tag);
}

void QuilloController::TrackChunkStarted(const std::string& name, int sequenceNumber) {
  PublisherSdk::TrackChunkStarted(name, sequenceNumber);
}

void QuilloController::TrackChunkCompleted(const nlohmann::json& customData) {
  PublisherSdk::TrackChunkCompleted(customData);
}

void QuilloController::TrackChunkFailed(const nlohmann::json& customData) {
  PublisherSdk::TrackChunkFailed(customData);
}

void QuilloController::TrackEvent(const std::string& eventName, int param1Int, int param2Int,
                                  const std::string& param1Str, const std::string& param2Str) {
  PublisherSdk::TrackCustom(eventName, param1Int, param2Int, param1Str, param2Str);
}

rs::Event<const std::string&, const nlohmann::ordered_json&>& QuilloController::OnTracked() {
  return rs::PublisherSdk::OnTracked;
}

void QuilloController::TrackTutorialStep(const std::string& tutorialName,
                                         const std::string& stepName) {
  PublisherSdk::TrackTutorialStep(tutorialName, stepName);
}

void QuilloController::SetScreenCoveredQuery(std::function<bool()> isCovered) {
  PublisherSdk::SetScreenCoveredQuery(std::move(isCovered));
}

bool QuilloController::ShowRateUsPopup() {
  // Stored before the popup is requested, so ads open up whether or not the SDK decides to show
  // it. The returned true likewise says nothing about the popup appearing.
  SetIsAdsAvailable(true);
  PublisherSdk::RequestRatePopup();
  return true;
}

bool QuilloController::IsRateUsPopupOpen() { return PublisherSdk::IsRatePopupOpen(); }

void QuilloController::AnswerRateUsPopupLater() {
  PublisherSdk::AnswerRatePopup(rs::RatePopupAnswer::Later);
}

bool QuilloController::IsAdShowing() { return PublisherSdk::IsAdShowing(); }

void QuilloController::OpenUrl(const std::string& url) { PublisherSdk::OpenUrl(url); }

std::vector<std::string> QuilloController::Languages() { return PublisherSdk::Languages(); }

// During a run with languageSwitch set, the choice still takes effect at once, but a later
// ApplyStoredLanguage returns to the switch.
void QuilloController::SetLanguage(const std::string& language) {
  CustomPreferences::SetString(SELECTED_LANGUAGE_KEY, language);
  PublisherSdk::SetLanguage(language);
}

void QuilloController::ApplyStoredLanguage() {
  const std::string chosen = languageSwitch.empty()
                                 ? CustomPreferences::GetString(SELECTED_LANGUAGE_KEY, "")
                                 : languageSwitch;
  PublisherSdk::SetLanguage(chosen);
}

rs::Event<>& QuilloController::OnLanguageChanged() { return PublisherSdk::OnLanguageChanged; }

std::string QuilloController::GetLocalizedString(const std::string& key, const std::string& val1,
                                                 const std::string& val2, const std::string& val3,
                                                 const std::string& val4, const std::string& val5) {
  // Only the values given count: trailing empty ones are "not passed", so a text's {3} stays
  // visible when a caller forgot it.
  std::vector<std::string> values{val1, val2, val3, val4, val5};
  while (!values.empty() && values.back().empty()) values.pop_back();
  // Empty values before a given one are kept so positions hold: val1 "" with val2 "7" passes two
  // values, and "7" still fills {1}.
  std::string text = PublisherSdk::Localize(key, values);

  // Tables written by translators carry line breaks as the two characters \ and n.
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound check lets a lone backslash at the end of the text be copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      // Skips the n as well, so the four characters a, \, n, b become three.
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

void QuilloController::RevokeGdprConsent() {
  PublisherSdk::RevokeConsent();
}

void QuilloController::ShowBanner() {
  if (IsAdsAvailable()) PublisherSdk::ShowBanner();
}

// Not gated by IsAdsAvailable, unlike ShowBanner, so hiding is passed on in any state.
void QuilloController::HideBanner() {
  PublisherSdk::HideBanner();
}

bool QuilloController::IsAdsEnabledInDebug() {
  return isAdsEnabledInDebug;
}

void QuilloController::SetIsAdsEnabledInDebug(bool enabled) {
  isAdsEnabledInDebug = enabled;
  // Turning the switch back on does not bring the banner back; that takes another ShowBanner call.
  if (!enabled) PublisherSdk::HideBanner();
}

bool QuilloController::IsAdsAvailable() {
  // A missing key reads as 0, so a fresh install counts as not available. The store is asked on
  // each call, so a change applies to the very next ad request.
  return rs::PreferenceStore::Instance().GetInt(IS_ADS_AVAILABLE, 0) == 1;
}

void QuilloController::SetIsAdsAvailable(bool available) {
  rs::PreferenceStore::Instance().SetInt(IS_ADS_AVAILABLE, available ? 1 : 0);
}

std::string QuilloController::LastStartedLevel() {
  return rs::PreferenceStore::Instance().GetString(LAST_STARTED_LEVEL_KEY, "");
}

void QuilloController::SetLastStartedLevel(const std::string& level) {
  rs::PreferenceStore::Instance().SetString(LAST_STARTED_LEVEL_KEY, level);
}

}  // namespace roadsquad
