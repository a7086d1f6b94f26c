#pragma once
// AudioUnitPlayer: a designer's sound on an object. It plays its AudioUnit through the audio
// player when the object is enabled (a pooled bullet, muzzle flash or explosion coming out of
// the pool, a window opening), when the button on the object is clicked, or when an animation
// or another component calls Play(); it may stop (fade out) its sound when disabled, which is
// what a looping music track or rotor wants.
//
// Plays share the throttle by `idName`: every bullet of a kind with the id "shot_rifle" is one
// voice per `delayBetweenSameSounds`, however many soldiers fire. An empty idName makes the
// component its own id.
//
//   { "type": "AudioUnitPlayer", "playOnEnable": true, "idName": "shot_rifle",
//     "audioUnit": { "clipPath": "Audio/ShotRifle", "audioInfo": { "delayBetweenSameSounds": 0.07 } } }

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/button.h"
#include "game/common/audio/audio_unit.h"

namespace roadsquad {

class AudioUnitPlayer : public rs::Component {
  RS_COMPONENT(AudioUnitPlayer)

 public:
  AudioUnit audioUnit;
  std::string idName;
  bool force = false;
  bool isOnlyOneSoundLikeThis = false;
  bool playOnEnable = false;
  bool playOnClick = false;  // the button on this object
  bool stopOnDisable = false;

  void Play();
  void Stop();
  rs::TweenId PlayId() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Button_OnClick() { Play(); }
  rs::Ref<rs::Button> listenedButton;
};

// ButtonPressSound: the click of a button through the scene sound manager's button channel
// (SoundManger::PlayButton), so every button of the interface clicks alike.
class ButtonPressSound : public rs::Component {
  RS_COMPONENT(ButtonPressSound)

 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick();
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
