#include "game/ui/transition.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/common/touch_manager.h"

namespace roadsquad {

bool Transition::HasAnimations() const {
  for (const auto& ref : animations)
    if (ref.Get()) return true;
  return false;
}

void Transition::Show(std::function<void()> callback) {
  // Without animations nothing covers the screen and nothing would call back to lift a
  // block (Play would leave the touches blocked for good).
  if (!HasAnimations()) return;
  if (isNeedDisableTouches) TouchManager::DisableInput(this);
  // The longest member (the first on ties) carries the callback.
  BaseAnimationExtensions::Show(animations, false, std::move(callback));
}

void Transition::Hide(std::function<void()> callback) {
  rs::Ref<Transition> self(this);
  BaseAnimationExtensions::Hide(animations, false, [self, callback = std::move(callback)] {
    if (callback) callback();
    Transition* transition = self.Get();
    if (transition && transition->isNeedDisableTouches) TouchManager::EnableInput(transition);
  });
}

void Transition::Play(std::function<void()> shownCallback) {
  rs::Ref<Transition> self(this);
  Show([self, shownCallback = std::move(shownCallback)] {
    if (shownCallback) shownCallback();
    if (Transition* transition = self.Get()) transition->Hide(nullptr);
  });
}

void Transition::OnDestroy() {
  rs::Tweens::Kill(&animations);
  if (isNeedDisableTouches) TouchManager::EnableInput(this);
}

void Transition::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animations", animations);
  v.Field("isNeedDisableTouches", isNeedDisableTouches);
}

}  // namespace roadsquad
