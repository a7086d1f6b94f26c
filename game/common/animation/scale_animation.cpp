/*
 * Scales the object between beginScale and endScale with tweens and ties its loop animations to
 * that state. Show and Hide both begin by killing the tweens held under this component's id, so a
 * new call replaces one still running. The loops start when Show's tween completes, while Hide
 * stops them at once or after HideDelay(). With useShow or useHide off, the matching call returns
 * without running its callback.
 */
#include "game/common/animation/scale_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace roadsquad {

void ScaleAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseAnimation::VisitFields(v);
  v.Field("setInBegin", setInBegin);
  v.Field("beginScale", beginScale);
  v.Field("endScale", endScale);
  v.Field("loopAnimations", loopAnimations);
}

void ScaleAnimation::Awake() {
  loopAnimations = BaseLoopAnimation::CollectOn(*gameObject());
  BaseLoopAnimation::StopAll(loopAnimations);
  if (setInBegin) transform()->SetLocalScale(rs::Vector3(beginScale));
}

void ScaleAnimation::Show(bool isImmediately, AnimationCallback callback) {
  if (!useShow) return;
  rs::Tweens::Kill(this);
  if (setInBegin) transform()->SetLocalScale(rs::Vector3(beginScale));
  SetIsShow(true);
  // The tween may outlive the component, so its completion holds a Ref and skips the loops when
  // the component is gone; the caller's callback still runs.
  rs::Ref<ScaleAnimation> self(this);
  rs::Tween tween = SetInfo(rs::Tweens::Scale(transform(), endScale, showUiAnimationInfo.duration),
                            showUiAnimationInfo)
                        .OnComplete([self, callback = std::move(callback)] {
                          if (ScaleAnimation* animation = self.Get())
                            BaseLoopAnimation::StartStopped(animation->loopAnimations);
                          if (callback) callback();
                        });
  if (isImmediately) tween.Complete();
}

void ScaleAnimation::Hide(bool isImmediately, AnimationCallback callback) {
  if (!useHide) return;
  rs::Tweens::Kill(this);
  SetIsShow(false);
  if (isImmediately) {
    // Nothing is left to wait for: the loops stop with the jump.
    BaseLoopAnimation::StopAll(loopAnimations);
  } else {
    // The id set on this call lets a Show during the delay cancel it; otherwise the late stop
    // would halt loops that Show had started.
    rs::Ref<ScaleAnimation> self(this);
    rs::Tweens::DelayedCall(
        HideDelay(),
        [self] {
          if (ScaleAnimation* animation = self.Get())
            BaseLoopAnimation::StopAll(animation->loopAnimations);
        },
        /*ignoreTimeScale=*/true)
        .SetId(this);
  }
  const AnimationInfo& info = HideUiAnimationInfo();
  rs::Tween tween = SetInfo(rs::Tweens::Scale(transform(), beginScale, info.duration), info)
                        .OnComplete([callback = std::move(callback)] {
                          if (callback) callback();
                        });
  if (isImmediately) tween.Complete();
}

}  // namespace roadsquad
