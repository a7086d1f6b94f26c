#pragma once
// The settings panel's other switches, beside the vibration one:
//   AudioSettingsButton     music (audioType Background) or sound effects (Sound) on and off,
//                           through the audio player's stored switches;
//   LanguageSettingsButton  steps through the shipped languages (English, German, Spanish ...)
//                           and stores the choice; every label on screen changes at once.
// Each sits on a button with a two-picture toggle (ON / OFF) where it has one.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/audio/audio_unit.h"

namespace roadsquad {

class ChangeImageButtonComponent;

class AudioSettingsButton : public rs::Component {
  RS_COMPONENT(AudioSettingsButton)

 public:
  InGameAudioType audioType = InGameAudioType::Sound;
  rs::Ref<ChangeImageButtonComponent> changeImageButtonComponent;  // taken from this object

  bool IsEnabled() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick();
  rs::Ref<rs::Button> listenedButton;
};

class LanguageSettingsButton : public rs::Component {
  RS_COMPONENT(LanguageSettingsButton)

 public:
  // Shows the language in use by its own name (the key "language_name" of each table).
  rs::Ref<rs::Text> languageText;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick();
  void Refresh();
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
