/*
 * Plays one AudioUnit when an animator enters a named state or one of its clips raises a named
 * event, through handlers that Awake subscribes and OnDestroy removes.
 */
#include "game/common/audio/animator_state_sound.h"

#include "game/common/audio/audio_player.h"

namespace roadsquad {

void AnimatorStateSound::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animator", animator);
  v.Field("stateName", stateName);
  v.Field("animationEventName", animationEventName);
  v.Field("audioUnit", audioUnit);
}

void AnimatorStateSound::Awake() {
  rs::Animator* target = animator.Get();
  if (!target) target = GetComponentInChildren<rs::Animator>(true);
  if (!target) return;
  target->OnStateEntered.Add(this, &AnimatorStateSound::Animator_OnStateEntered);
  target->OnAnimationEvent.Add(this, &AnimatorStateSound::Animator_OnAnimationEvent);
  // Remembered because `animator` may be unset and the subscription then sits on an animator found
  // below; OnDestroy must unsubscribe from that same one.
  listened = target;
}

void AnimatorStateSound::OnDestroy() {
  if (rs::Animator* target = listened.Get()) {
    target->OnStateEntered.RemoveAll(this);
    target->OnAnimationEvent.RemoveAll(this);
  }
}

void AnimatorStateSound::Play() {
  // The id is the address of this component's own unit, so its repeat gap is not shared with other
  // components.
  if (AudioPlayer* player = AudioPlayer::Instance()) player->PlayAudio(audioUnit, rs::TweenId(&audioUnit));
}

void AnimatorStateSound::Animator_OnStateEntered(const std::string& state) {
  if (!stateName.empty() && state == stateName) Play();
}

void AnimatorStateSound::Animator_OnAnimationEvent(const rs::ClipEvent& event) {
  if (!animationEventName.empty() && event.name == animationEventName) Play();
}

}  // namespace roadsquad
