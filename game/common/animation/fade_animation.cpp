/*
 * Runs one alpha tween per graphic for each show or hide and drives the object's loop animations
 * around them. Awake collects the loops and stops them; a finished show starts them and a finished
 * hide stops them again. Both sides first kill what the other left playing, and completions reach
 * the component through a reference that they check before use.
 */
#include "game/common/animation/fade_animation.h"

#include "engine/ui/ui_tweens.h"

namespace roadsquad {

namespace {
void SetAlpha(rs::Graphic* graphic, float alpha) {
  graphic->SetColor(graphic->color().WithAlpha(alpha));
}
}  // namespace

void FadeAnimation::VisitFields(rs::FieldVisitor& v) {
  BaseAnimation::VisitFields(v);
  v.Field("setInBegin", setInBegin);
  v.Field("beginAlpha", beginAlpha);
  v.Field("endAlpha", endAlpha);
  v.Field("isNeedEnableComponent", isNeedEnableComponent);
  v.Field("graphics", graphics);
  v.Field("loopAnimations", loopAnimations);
}

std::vector<rs::Graphic*> FadeAnimation::Targets() const {
  std::vector<rs::Graphic*> targets;
  for (const auto& ref : graphics)
    if (rs::Graphic* graphic = ref.Get()) targets.push_back(graphic);
  // The fallback depends on the list being empty, not on the result: a list whose graphics are all
  // gone yields no targets, hence no tween and no callback.
  if (graphics.empty())
    if (rs::Graphic* own = GetComponent<rs::Graphic>()) targets.push_back(own);
  return targets;
}

void FadeAnimation::Awake() {
  loopAnimations = BaseLoopAnimation::CollectOn(*gameObject());
  BaseLoopAnimation::StopAll(loopAnimations);
  if (!setInBegin) return;
  for (rs::Graphic* graphic : Targets()) {
    SetAlpha(graphic, beginAlpha);
    graphic->SetEnabled(true);
  }
}

void FadeAnimation::Show(bool isImmediately, AnimationCallback callback) {
  if (!useShow) return;
  // A side still playing would fight the new one over the alpha.
  rs::Tweens::Kill(this);
  SetIsShow(true);
  rs::Ref<FadeAnimation> self(this);
  for (rs::Graphic* graphic : Targets()) {
    // Enabled before the fade begins, because a finished hide may have switched the graphic off.
    if (isNeedEnableComponent) graphic->SetEnabled(true);
    // With setInBegin a show that interrupts a hide at alpha 0.6 still restarts from beginAlpha;
    // without it the fade carries on from 0.6.
    if (setInBegin) SetAlpha(graphic, beginAlpha);
    // The callback is copied into each completion, not moved: a move would leave nothing for the
    // second graphic.
    rs::Tween tween = SetInfo(rs::UiTweens::Fade(graphic, endAlpha, showUiAnimationInfo.duration),
                              showUiAnimationInfo)
                          .OnComplete([self, callback] {
                            if (FadeAnimation* animation = self.Get())
                              BaseLoopAnimation::StartStopped(animation->loopAnimations);
                            if (callback) callback();
                          });
    if (isImmediately) tween.Complete();
  }
}

void FadeAnimation::Hide(bool isImmediately, AnimationCallback callback) {
  if (!useHide) return;
  rs::Tweens::Kill(this);
  SetIsShow(false);
  rs::Ref<FadeAnimation> self(this);
  const AnimationInfo& info = HideUiAnimationInfo();
  for (rs::Graphic* graphic : Targets()) {
    rs::Ref<rs::Graphic> target(graphic);
    rs::Tween tween =
        SetInfo(rs::UiTweens::Fade(graphic, beginAlpha, info.duration), info)
            .OnComplete([self, target, callback] {
              // Switching off waits for the end of the fade, or the graphic would vanish at once.
              // The component and the graphic are checked separately, as either may be gone by
              // now.
              if (FadeAnimation* animation = self.Get()) {
                BaseLoopAnimation::StopAll(animation->loopAnimations, /*onlyEnabled=*/true);
                if (animation->isNeedEnableComponent)
                  if (rs::Graphic* g = target.Get()) g->SetEnabled(false);
              }
              if (callback) callback();
            });
    if (isImmediately) tween.Complete();
  }
}

}  // namespace roadsquad
