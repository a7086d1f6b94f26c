/*
 * Runs a repeating effect as a coroutine, with one handle per component. RunRoutine takes a
 * coroutine such as the one PlayCycles makes and puts it in place of the current one. The
 * isAnimationStopped flag links the parts: PlayCycles ends when it is set, and StartStopped uses
 * it to choose which loops to start.
 */
#include "game/common/animation/base_loop_animation.h"

#include <algorithm>

namespace roadsquad {

LoopAnimationList BaseLoopAnimation::CollectOn(const rs::GameObject& object) {
  std::vector<BaseLoopAnimation*> found;
  object.GetComponents(found);
  return LoopAnimationList(found.begin(), found.end());
}

void BaseLoopAnimation::StartStopped(const LoopAnimationList& loops) {
  for (const auto& ref : loops) {
    BaseLoopAnimation* loop = ref.Get();
    if (loop && loop->CanStartByOtherAnimation() && loop->enabled() && loop->IsAnimationStopped())
      loop->StartAnimation();
  }
}

void BaseLoopAnimation::StopAll(const LoopAnimationList& loops, bool onlyEnabled) {
  for (const auto& ref : loops) {
    BaseLoopAnimation* loop = ref.Get();
    if (loop && (!onlyEnabled || loop->enabled())) loop->StopAnimation();
  }
}

void BaseLoopAnimation::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("beginOnStart", beginOnStart);
  v.Field("canStartByOtherAnimation", canStartByOtherAnimation);
  v.Field("isAnimationStopped", isAnimationStopped);
}

void BaseLoopAnimation::Start() {
  if (beginOnStart) StartAnimation();
}

void BaseLoopAnimation::OnDisable() {
  // The engine ends the routine with the object; say so, or nobody would start it again.
  if (routine_) {
    routine_ = {};
    isAnimationStopped = true;
  }
}

// The flag must be false before this begins, or it ends without a cycle. The info is read through
// the pointer every frame, so it must outlive the routine, and timing edits take effect mid-cycle.
rs::Routine BaseLoopAnimation::PlayCycles(const AnimationInfo* info,
                                          std::function<void()> beginCycle,
                                          std::function<void(float)> apply) {
  while (!isAnimationStopped) {
    if (beginCycle) beginCycle();
    if (info->delay > 0.0f) {
      float waited = 0.0f;
      while (waited < info->delay) {
        co_await rs::NextFrame();
        // The flag can be set during the wait; leaving here keeps apply from running after a stop.
        if (isAnimationStopped) co_return;
        waited += info->DeltaTime();
      }
    }
    float t = 0.0f;
    apply(info->curve.Evaluate(t));
    while (t < 1.0f) {
      co_await rs::NextFrame();
      if (isAnimationStopped) co_return;
      // The clamp makes the last step land on exactly 1: with duration 0.2 and frames of 0.06 s, t
      // runs 0.3, 0.6, 0.9, 1. A zero duration reaches 1 after one frame and avoids the division.
      t = info->duration > 0.0f ? std::min(1.0f, t + info->DeltaTime() / info->duration) : 1.0f;
      apply(info->curve.Evaluate(t));
    }
  }
}

void BaseLoopAnimation::RunRoutine(rs::Routine routine) {
  StopRunningRoutine();
  // Tested after the old routine is stopped, so an inactive component ends up with none.
  if (!isActiveAndEnabled()) return;
  routine_ = StartRoutine(std::move(routine));
}

void BaseLoopAnimation::StopRunningRoutine() {
  if (routine_) StopRoutine(routine_);
  // Leaves isAnimationStopped alone; a caller that wants StartStopped to pick this loop up again
  // must set it.
  routine_ = {};
}

bool BaseLoopAnimation::IsRoutineRunning() const {
  // A routine that returns by itself does not clear the handle, so the scheduler is asked too.
  return routine_ && rs::RoutineScheduler::IsRunning(routine_);
}

}  // namespace roadsquad
