#include "game/ui/base_window.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/common/touch_manager.h"

namespace roadsquad {
namespace {

bool TakesNoTime(float seconds) {
  return rs::math::Approximately(seconds, 0.0f);
}

struct SideTiming {
  float seconds = 0.0f;
  // The completion waits on real time when the longest member plays on real time, so a window
  // shown while the game is paused (time scale 0) still finishes.
  bool realTime = false;
};

SideTiming LongestShow(const AnimationList& list) {
  SideTiming timing;
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get(); animation && animation->ShowTime() > timing.seconds) {
      timing.seconds = animation->ShowTime();
      timing.realTime = animation->ShowUiAnimationInfo().isNeedIgnoreTimeScale;
    }
  return timing;
}

SideTiming LongestHide(const AnimationList& list) {
  SideTiming timing;
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get(); animation && animation->HideTime() > timing.seconds) {
      timing.seconds = animation->HideTime();
      timing.realTime = animation->HideUiAnimationInfo().isNeedIgnoreTimeScale;
    }
  return timing;
}

}  // namespace

const AnimationList& BaseWindow::ShowAnimations() {
  if (!showAnimations) showAnimations = animations;
  return *showAnimations;
}

const AnimationList& BaseWindow::HideAnimations() {
  if (!hideAnimations) hideAnimations = animations;
  return *hideAnimations;
}

float BaseWindow::ShowTime() {
  return LongestShow(ShowAnimations()).seconds;
}
float BaseWindow::HideTime() {
  return LongestHide(HideAnimations()).seconds;
}

void BaseWindow::Show(WindowInfoPtr screenInfo) {
  if (isNeedDisableTouchOnShow) TouchManager::DisableInput(this);
  gameObject()->SetActive(true);
  if (isHidden)
    isHidden = false;
  else
    currentWindowInfo = std::move(screenInfo);
  OnShown(this);

  const SideTiming timing = LongestShow(ShowAnimations());
  // Members may be destroyed by a side completing at once: walk a copy of the handles.
  const AnimationList list = ShowAnimations();
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get(); animation && !TakesNoTime(animation->ShowTime()))
      animation->Show(false, nullptr);

  if (TakesNoTime(timing.seconds)) {
    FinishShow();
    return;
  }
  rs::Ref<BaseWindow> self(this);
  rs::Tweens::CreateSequence()
      .SetId(this)
      .SetIgnoreTimeScale(timing.realTime)
      .AppendInterval(timing.seconds)
      .AppendCallback([self] {
        if (BaseWindow* window = self.Get()) window->FinishShow();
      });
}

void BaseWindow::FinishShow() {
  TouchManager::EnableInput(this);
  // The info may be replaced by a callback below: keep this one alive for the call.
  WindowInfoPtr info = currentWindowInfo;
  if (info && info->onShowed) info->onShowed();
}

void BaseWindow::Hide(std::function<void()> onComplete, bool isNeedDestroy) {
  // Cancels a show still under way: its onShowed will not run.
  rs::Tweens::Kill(this);
  if (isNeedDisableTouchOnHide) TouchManager::DisableInput(this);

  const SideTiming timing = LongestHide(HideAnimations());
  const AnimationList list = HideAnimations();
  for (const auto& ref : list)
    if (BaseAnimation* animation = ref.Get(); animation && !TakesNoTime(animation->HideTime()))
      animation->Hide(false, nullptr);
  if (!isNeedDestroy) isHidden = true;

  if (TakesNoTime(timing.seconds)) {
    FinishHide(std::move(onComplete), isNeedDestroy);
    return;
  }
  rs::Ref<BaseWindow> self(this);
  rs::Tweens::CreateSequence()
      .SetId(this)
      .SetIgnoreTimeScale(timing.realTime)
      .AppendInterval(timing.seconds)
      .AppendCallback([self, onComplete = std::move(onComplete), isNeedDestroy]() mutable {
        if (BaseWindow* window = self.Get())
          window->FinishHide(std::move(onComplete), isNeedDestroy);
      });
}

void BaseWindow::FinishHide(std::function<void()> onComplete, bool isNeedDestroy) {
  TouchManager::EnableInput(this);
  // The object is only marked here and freed at the end of the frame; the info is held so the
  // steps below outlive any change a callback makes to the window.
  WindowInfoPtr info = currentWindowInfo;
  if (isNeedDestroy) rs::Destroy(gameObject());
  if (onComplete) onComplete();
  OnHided(this);
  if (info && info->onHided) info->onHided(isNeedDestroy);
}

void BaseWindow::Destroy() {
  WindowInfoPtr info = currentWindowInfo;
  if (info && info->onHided) info->onHided(true);
  rs::Destroy(gameObject());
}

void BaseWindow::FillAnimationDebug() {
  std::vector<BaseAnimation*> found;
  gameObject()->GetComponentsInChildren(found, /*includeInactive=*/true);
  animations.clear();
  for (BaseAnimation* animation : found) animations.emplace_back(animation);
  showAnimations.reset();
  hideAnimations.reset();
}

void BaseWindow::OnDestroy() {
  rs::Tweens::Kill(this);
  // A window destroyed in the middle of a side (by Destroy, by its scene ending) would
  // otherwise keep the player's touches blocked for good.
  TouchManager::EnableInput(this);
}

void BaseWindow::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("windowType", windowType);
  v.Field("animations", animations);
  v.Field("isNeedDisableTouchOnShow", isNeedDisableTouchOnShow);
  v.Field("isNeedDisableTouchOnHide", isNeedDisableTouchOnHide);
}

}  // namespace roadsquad
