/*
 * Makes delayed calls and sequences by handing new cores to the one TweenSystem, and passes
 * operations by id straight on to it. The default ease is stored there as well, so this code keeps
 * no state of its own.
 */
#include "engine/tween/tweens.h"

#include <cmath>

namespace rs::Tweens {

namespace detail {
// NaN, infinite and negative durations become 0, so a core made with this starts with a finite
// one.
float CleanDuration(float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
Ease DefaultEaseForNewTweens() {
  return TweenSystem::Get().defaultEase;
}
}  // namespace detail

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_unique<tween_detail::CallbackCore>(std::move(callback));
  // The wait is stored as the tween's duration, not as its delay, so each loop waits again.
  core->duration = detail::CleanDuration(delay);
  core->ignoreTimeScale = ignoreTimeScale;
  return Tween(TweenSystem::Get().Add(std::move(core)));
}

Sequence CreateSequence() {
  return Sequence(TweenSystem::Get().Add(std::make_unique<tween_detail::SequenceCore>()));
}

int Kill(const TweenId& id, bool complete) {
  return TweenSystem::Get().KillById(id, complete);
}
int Complete(const TweenId& id, bool withCallbacks) {
  return TweenSystem::Get().CompleteById(id, withCallbacks);
}
bool IsTweening(const TweenId& id) {
  return TweenSystem::Get().IsTweening(id);
}
int Pause(const TweenId& id) {
  return TweenSystem::Get().PauseById(id, true);
}
int Play(const TweenId& id) {
  return TweenSystem::Get().PauseById(id, false);
}
int KillAll(bool complete) {
  return TweenSystem::Get().KillAll(complete);
}
int ActiveCount() {
  return TweenSystem::Get().ActiveCount();
}
void SetDefaultEase(Ease ease) {
  TweenSystem::Get().defaultEase = ease;
}
Ease DefaultEase() {
  return TweenSystem::Get().defaultEase;
}

}  // namespace rs::Tweens
