/*
 * Keeps the enabled animators in a list and advances them once per frame, with scaled or unscaled
 * time according to their updateMode. An animator carries its own index in systemSlot_, so leaving
 * takes no search. Leaving during the pass only blanks the entry, and Compact closes the gaps
 * afterwards.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace rs {

void AnimatorSystem::Add(Animator* animator) {
  if (animator->systemSlot_ >= 0) return;
  animator->systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  const int slot = animator->systemSlot_;
  // A stale slot number must not evict another animator, so the entry has to hold this very
  // pointer.
  if (slot < 0 || static_cast<size_t>(slot) >= animators_.size() ||
      animators_[static_cast<size_t>(slot)] != animator)
    return;
  animators_[static_cast<size_t>(slot)] = nullptr;
  animator->systemSlot_ = -1;
  ++holes_;
  if (!advancing_) Compact();
}

void AnimatorSystem::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    // Writing never overtakes reading: from [A, null, C], C moves to slot 1 and the order is kept.
    a->systemSlot_ = static_cast<int>(kept);
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  holes_ = 0;
}

void AnimatorSystem::AfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  advancing_ = true;
  // Animators enabled during the pass (a handler showing a part) start next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a || a->IsDestroyed()) continue;
    const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
    Engine::Invoke(a, "animator update", [a, dt] { a->Advance(dt); });
  }
  advancing_ = false;
  Compact();
}

void AnimatorSystem::OnReset() {
  for (Animator* a : animators_)
    if (a) a->systemSlot_ = -1;
  animators_.clear();
  holes_ = 0;
  advancing_ = false;
}

}  // namespace rs
