#pragma once
// AnimatorSystem: the frame loop's side of the animators. Enabled animators register here and
// are advanced together right after the Update phase (EngineSystem::AfterUpdate), in the
// order they were enabled. Added by the first animator that is enabled.

#include <vector>

#include "engine/core/engine.h"

namespace rs {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  const char* Name() const override { return "animators"; }
  // Before the tweens of the same phase, so a tween may still adjust a part this frame.
  int Order() const override { return -10; }
  void AfterUpdate() override;
  void OnReset() override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t count() const { return animators_.size() - holes_; }

 private:
  void Compact();

  std::vector<Animator*> animators_;  // null where one left during a pass
  size_t holes_ = 0;
  bool advancing_ = false;
};

}  // namespace rs
