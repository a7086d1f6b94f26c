/*
 * Slides a rectangle between a shown and a hidden anchored position, which lie `offset` apart
 * after Awake. Show and Hide kill the tween in progress and start one towards their own end. The
 * object's loop animations run only between a finished show and the next hide, as far as this
 * class drives them.
 */
#include "game/common/animation/local_move_animation.h"

#include "engine/ui/ui_tweens.h"

namespace roadsquad {

void LocalMoveAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseAnimation::VisitFields(v);
  v.Field("setInBegin", setInBegin);
  v.Field("offset", offset);
  v.Field("beginPosition", beginPosition);
  v.Field("rectTransform", rectTransform);
  v.Field("loopAnimations", loopAnimations);
}

rs::RectTransform* LocalMoveAnimation::Rect() const {
  if (rs::RectTransform* rect = rectTransform.Get()) return rect;
  // Gives null when the object's transform is not a UI rectangle; the callers test for that.
  return dynamic_cast<rs::RectTransform*>(transform());
}

void LocalMoveAnimation::Awake() {
  loopAnimations = BaseLoopAnimation::CollectOn(*gameObject());
  BaseLoopAnimation::StopAll(loopAnimations);
  rs::RectTransform* rect = Rect();
  if (!rect) return;
  // A rectangle placed at (100, 50) with offset (300, 0) gets the shown position (100, 50) and the
  // hidden one (400, 50).
  endPosition_ = rect->anchoredPosition();
  beginPosition = endPosition_ + offset;
  if (setInBegin) rect->SetAnchoredPosition(beginPosition);
}

void LocalMoveAnimation::ReCalculatePositions() {
  rs::RectTransform* rect = Rect();
  if (!rect) return;
  // This branch expects the rectangle at its shown place. From x 100 with offset 300 it jumps to
  // 400; a second call straight after would take 400 as shown and 700 as hidden.
  if (setInBegin) {
    endPosition_ = rect->anchoredPosition();
    beginPosition = endPosition_ + offset;
    rect->SetAnchoredPosition(beginPosition);
  } else {
    endPosition_ = rect->anchoredPosition() + offset;
  }
}

void LocalMoveAnimation::Show(bool isImmediately, AnimationCallback callback) {
  if (!useShow) return;
  rs::RectTransform* rect = Rect();
  // Leaves before the state changes: without a rectangle the show flag stays as it was and the
  // callback does not run.
  if (!rect) return;
  rs::Tweens::Kill(this);
  if (setInBegin) rect->SetAnchoredPosition(beginPosition);
  SetIsShow(true);
  rs::Ref<LocalMoveAnimation> self(this);
  rs::Tween tween =
      SetInfo(rs::UiTweens::AnchorPos(rect, endPosition_, showUiAnimationInfo.duration),
              showUiAnimationInfo)
          .OnComplete([self, callback = std::move(callback)] {
            if (LocalMoveAnimation* animation = self.Get())
              BaseLoopAnimation::StartStopped(animation->loopAnimations);
            if (callback) callback();
          });
  // A show at once still completes: its callback runs like every other member's.
  if (isImmediately) tween.Complete();
}

void LocalMoveAnimation::Hide(bool isImmediately, AnimationCallback callback) {
  if (!useHide) return;
  rs::RectTransform* rect = Rect();
  if (!rect) return;
  rs::Tweens::Kill(this);
  SetIsShow(false);
  // Stopped before the slide rather than after it, so that a loop moving the same rectangle cannot
  // compete with the tween.
  BaseLoopAnimation::StopAll(loopAnimations);
  const AnimationInfo& info = HideUiAnimationInfo();
  rs::Tween tween = SetInfo(rs::UiTweens::AnchorPos(rect, beginPosition, info.duration), info)
                        .OnComplete([callback = std::move(callback)] {
                          if (callback) callback();
                        });
  if (isImmediately) tween.Complete();
}

}  // namespace roadsquad
