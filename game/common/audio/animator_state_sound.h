#pragma once
// AnimatorStateSound: a designer's sound on an animation: it plays its AudioUnit each time the
// animator (on this object, else the first one below it) enters the state named `stateName`
// (a building's door swinging "Open"), or, with `animationEventName` set, when a clip raises
// the event of that name.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/common/audio/audio_unit.h"

namespace roadsquad {

class AnimatorStateSound : public rs::Component {
  RS_COMPONENT(AnimatorStateSound)

 public:
  rs::Ref<rs::Animator> animator;
  std::string stateName;
  std::string animationEventName;
  AudioUnit audioUnit;

  void Play();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Animator_OnStateEntered(const std::string& state);
  void Animator_OnAnimationEvent(const rs::ClipEvent& event);
  rs::Ref<rs::Animator> listened;
};

}  // namespace roadsquad
