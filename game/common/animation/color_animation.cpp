/*
 * Moves a graphic between two colours that are settled once, on creation. Awake works out
 * startColor and endColor, Show and Hide each record the new state and pick one end, and PlaySide
 * runs the single tween towards it. Until Awake has run, both ends hold just their field values.
 */
#include "game/common/animation/color_animation.h"

#include "engine/ui/ui_tweens.h"

namespace roadsquad {

void ColorAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseAnimation::VisitFields(v);
  v.Field("color", color);
  v.Field("isEndColor", isEndColor);
  v.Field("graphic", graphic);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
}

rs::Graphic* ColorAnimation::Target() const {
  if (rs::Graphic* linked = graphic.Get()) return linked;
  return GetComponent<rs::Graphic>();
}

void ColorAnimation::Awake() {
  rs::Graphic* target = Target();
  if (!target) return;
  // With a red `color` on a white graphic, isEndColor gives start white and end red and leaves the
  // graphic alone; otherwise start is red, end is white and the graphic turns red.
  if (isEndColor) {
    endColor = color;
    startColor = target->color();
  } else {
    endColor = target->color();
    startColor = color;
    target->SetColor(color);
  }
}

void ColorAnimation::Show(bool isImmediately, AnimationCallback callback) {
  if (!useShow) return;
  SetIsShow(true);
  PlaySide(endColor, showUiAnimationInfo, isImmediately, std::move(callback));
}

void ColorAnimation::Hide(bool isImmediately, AnimationCallback callback) {
  if (!useHide) return;
  SetIsShow(false);
  PlaySide(startColor, HideUiAnimationInfo(), isImmediately, std::move(callback));
}

void ColorAnimation::PlaySide(rs::Color target, const AnimationInfo& info, bool isImmediately,
                              AnimationCallback callback) {
  rs::Graphic* g = Target();
  if (!g) return;
  // A side still playing would fight the new one over the colour.
  rs::Tweens::Kill(this);
  rs::Tween tween = SetInfo(rs::UiTweens::FadeColor(g, target, info.duration), info)
                        .OnComplete([callback = std::move(callback)] {
                          if (callback) callback();
                        });
  // Completing the tween, instead of setting the colour directly, lets an immediate change run the
  // callback by the same path.
  if (isImmediately) tween.Complete();
}

}  // namespace roadsquad
