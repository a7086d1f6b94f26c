/*
 * Plays a list of animations as a unit with a single callback. Both Show and Hide first scan the
 * list for the longest member and only then start anything. Show ties the callback to that member,
 * while Hide times a separate sequence, so its callback does not rely on a member finishing.
 */
#include "game/common/animation/base_animation_extensions.h"

#include "engine/tween/tween.h"

namespace roadsquad::BaseAnimationExtensions {

void Show(const AnimationList& list, bool isImmediately, AnimationCallback callback) {
  BaseAnimation* longest = nullptr;
  for (const auto& ref : list) {
    BaseAnimation* animation = ref.Get();
    if (animation && (!longest || animation->ShowTime() > longest->ShowTime())) longest = animation;
  }
  if (!longest) return;
  // Members may be destroyed by a show completing at once; walk handles, not pointers.
  rs::Ref<BaseAnimation> chosen(longest);
  for (const auto& ref : list) {
    BaseAnimation* animation = ref.Get();
    if (!animation || animation == chosen.Get()) continue;
    animation->Show(isImmediately, nullptr);
  }
  // Started last because an immediate show may run the callback before returning, and by then the
  // other members have been started.
  if (BaseAnimation* animation = chosen.Get()) animation->Show(isImmediately, std::move(callback));
}

float Hide(const AnimationList& list, bool isImmediately, AnimationCallback callback) {
  float hideTime = 0.0f;
  bool realTime = false;
  for (const auto& ref : list) {
    BaseAnimation* animation = ref.Get();
    if (!animation) continue;
    // The clock is taken along with the time: for hides of 0.2 and 0.5 s, the 0.5 s member decides
    // both.
    if (animation->HideTime() > hideTime) {
      hideTime = animation->HideTime();
      realTime = animation->HideUiAnimationInfo().isNeedIgnoreTimeScale;
    }
  }
  // The callback still goes through the sequence below, with an interval of zero.
  if (isImmediately) hideTime = 0.0f;
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get()) animation->Hide(isImmediately, nullptr);
  if (callback) {
    rs::Tweens::CreateSequence()
        .SetId(&list)
        .SetIgnoreTimeScale(realTime)
        .AppendInterval(hideTime)
        .AppendCallback(std::move(callback));
  }
  return hideTime;
}

void Play(const AnimationList& list) {
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get()) animation->Play();
}

}  // namespace roadsquad::BaseAnimationExtensions
