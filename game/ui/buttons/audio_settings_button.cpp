/*
 * Two settings switches that keep no setting of their own: one flips music or sound in
 * AudioPlayer, the other steps QuilloController on to the next language. Both look up the button
 * on their object in Awake, listen to its click and detach in OnDestroy. The audio switch sets its
 * picture once on creation and leaves later swaps to the toggle's own click listener, while the
 * language label is rewritten from the language-changed event.
 */
#include "game/ui/buttons/audio_settings_button.h"

#include <algorithm>

#include "game/ads/quillo_controller.h"
#include "game/common/audio/audio_player.h"
#include "game/ui/buttons/change_image_button_component.h"

namespace roadsquad {

void AudioSettingsButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("audioType", audioType);
  v.Field("changeImageButtonComponent", changeImageButtonComponent);
}

bool AudioSettingsButton::IsEnabled() const {
  return audioType == InGameAudioType::Background ? AudioPlayer::IsMusicEnabled()
                                                  : AudioPlayer::IsSoundEnabled();
}

void AudioSettingsButton::Awake() {
  if (!changeImageButtonComponent)
    changeImageButtonComponent = GetComponent<ChangeImageButtonComponent>();
  // Works whichever Awake runs first: ChangeImage marks a picture as chosen, so the toggle's own
  // Awake does not put its default back.
  if (ChangeImageButtonComponent* toggle = changeImageButtonComponent.Get())
    toggle->ChangeImage(IsEnabled());
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &AudioSettingsButton::Button_OnClick);
    // Remembered so that OnDestroy detaches from the very button that got the listener.
    listenedButton = clickable;
  }
}

void AudioSettingsButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &AudioSettingsButton::Button_OnClick);
  listenedButton.Reset();
}

void AudioSettingsButton::Button_OnClick() {
  if (audioType == InGameAudioType::Background)
    AudioPlayer::SetIsMusicEnabled(!AudioPlayer::IsMusicEnabled());
  else
    AudioPlayer::SetIsSoundEnabled(!AudioPlayer::IsSoundEnabled());
}

void LanguageSettingsButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("languageText", languageText);
}

void LanguageSettingsButton::Awake() {
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &LanguageSettingsButton::Button_OnClick);
    listenedButton = clickable;
  }
  // The click handler never calls Refresh itself; the label follows this event, wherever the
  // change came from.
  QuilloController::OnLanguageChanged().Add(this, &LanguageSettingsButton::Refresh);
  Refresh();
}

void LanguageSettingsButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &LanguageSettingsButton::Button_OnClick);
  listenedButton.Reset();
  QuilloController::OnLanguageChanged().RemoveAll(this);
}

void LanguageSettingsButton::Button_OnClick() {
  const std::vector<std::string> languages = QuilloController::Languages();
  // Without this, an empty list would reach languages[0] below.
  if (languages.empty()) return;
  auto at = std::find(languages.begin(), languages.end(), QuilloController::Language());
  // Wraps after the last entry: with three languages, index 2 gives (2 + 1) % 3 = 0. A current
  // language that is not in the list also leads to index 0.
  const size_t next = at == languages.end() ? 0 : (at - languages.begin() + 1) % languages.size();
  QuilloController::SetLanguage(languages[next]);
}

void LanguageSettingsButton::Refresh() {
  if (rs::Text* label = languageText.Get())
    label->SetText(QuilloController::GetLocalizedString("language_name"));
}

}  // namespace roadsquad
