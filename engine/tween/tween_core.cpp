/*
 * Moves a tween's clock and derives from it the loop, the eased progress and the callbacks due.
 * Goto deals with dead links first, then with the delay and the first start, and then has HeadAt
 * find the old and new positions for the subclass's Render. Callbacks can kill the tween, so
 * killed is tested after each of them before anything more is done.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace rs::tween_detail {
namespace {
bool IsGone(ObjectId id) {
  // An unset id means no link at all, which must not count as a dead one.
  if (!id) return false;
  const Object* object = ObjectRegistry::Find(id);
  return !object || object->IsDestroyed();
}
}  // namespace

void FireCallback(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error("tween callback failed: ", e.what());
  }
}

double TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return Span();
}

Playhead TweenCore::HeadAt(double position, bool atEnd) const {
  // The end belongs to the last loop at full length, not to the start of a loop after it: 3 loops
  // give loop 2.
  if (atEnd) return {LoopCount() - 1, static_cast<double>(duration)};
  if (duration <= 0.0f) return {0, 0.0};
  const double d = duration;
  // With 1.5 s loops, 1.499995 already counts as loop 1; the clamp below then turns the slightly
  // negative local time into 0.
  double index = std::floor((position + TWEEN_TIME_EPSILON) / d);
  if (index < 0) index = 0;
  if (loops > 0) index = std::min(index, static_cast<double>(loops - 1));
  index = std::min(index, 9.0e15);  // endless loops run for ages, not forever
  const auto loop = static_cast<int64_t>(index);
  const double local = std::clamp(position - index * d, 0.0, d);
  return {loop, local};
}

float TweenCore::EasedFraction(const Playhead& head) const {
  double t = duration > 0.0f ? head.local / duration : 1.0;
  // Odd loops run backwards: 0.5 s into loop 1 of a 2 s tween, 0.25 becomes 0.75.
  if (loopType == LoopType::Yoyo && (head.loop & 1)) t = 1.0 - t;
  const auto f = static_cast<float>(t);
  if (easeCurve) {
    // The curve's time axis from 0 to its last key spans the loop.
    const float end = easeCurve->EndTime();
    return easeCurve->Evaluate(end > 0.0f ? f * end : f);
  }
  return EvaluateEase(ease, f, easeOvershoot, easePeriod);
}

bool TweenCore::HasDeadLink() const {
  return IsGone(target) || IsGone(id.object());
}

// started stays true, so the next play keeps the start values and does not fire onStart again.
void TweenCore::Rewind() {
  if (started && !muted) Render(HeadAt(0, false), HeadAt(0, false), false);
  elapsed = 0;
  complete = false;
  completedLoops = 0;
}

void TweenCore::Goto(double to, bool callbacks) {
  if (killed) return;
  if (!muted && HasDeadLink()) {
    // The object it animates (or belongs to) is going away: stop touching it, say nothing.
    if (parent) {
      // The sequence goes on driving this step, so its place on the timeline is kept.
      muted = true;
    } else {
      TweenSystem::Get().KillCore(this, false);
      return;
    }
  }
  callbacks = callbacks && !muted;
  if (!(to > 0.0)) to = 0.0;  // also catches NaN
  const double from = elapsed;

  if (!started) {
    elapsed = to;
    if (to + TWEEN_TIME_EPSILON < delay) return;
    started = true;
    if (!muted) Begin();
    if (callbacks) {
      FireCallback(onStart);
      if (killed) return;
    }
  } else if (to + TWEEN_TIME_EPSILON < delay && from + TWEEN_TIME_EPSILON < delay) {
    elapsed = to;  // waiting out the delay again after a restart
    return;
  }

  const bool endless = loops < 0;
  const double full = FullDuration();
  if (!endless && to > full) to = full;
  elapsed = to;
  const bool wasComplete = complete;
  complete = !endless && to + TWEEN_TIME_EPSILON >= full;

  Playhead a, b;
  int64_t loopsBefore, loopsNow;
  bool render = true;
  if (endless && duration <= 0.0f) {
    // An endless loop of no length plays one loop per update that moves time.
    const int64_t current = completedLoops;
    a = {current > 0 ? current - 1 : 0, 0.0};
    b = {current, 0.0};
    render = to > from;
    loopsBefore = current;
    loopsNow = render ? current + 1 : current;
  } else {
    // For 1 s loops without delay, going from 0.8 to 2.3 gives loop 0 and loop 2, so two loop ends
    // fire below. On completion loopsNow is the full count, which includes the last loop.
    a = HeadAt(std::max(0.0, from - delay), wasComplete);
    b = HeadAt(std::max(0.0, to - delay), complete);
    loopsBefore = wasComplete ? LoopCount() : a.loop;
    loopsNow = complete ? LoopCount() : b.loop;
  }
  if (render && !muted) Render(a, b, callbacks);
  if (killed) return;
  if (callbacks) {
    FireCallback(onUpdate);
    if (killed) return;
  }

  // Set before the loop callbacks so that they read the new count. Moving backwards lowers it, and
  // the loop below then fires nothing.
  completedLoops = loopsNow;
  if (callbacks) {
    for (int64_t i = loopsBefore; i < loopsNow; ++i) {
      OnLoopEnd();
      if (killed) return;
      FireCallback(onStepComplete);
      if (killed) return;
    }
  }
  if (complete && !wasComplete) {
    if (callbacks) {
      FireCallback(onComplete);
      if (killed) return;
    }
    // A nested tween is kept, since its sequence may rewind and play it again.
    if (!parent && autoKill) TweenSystem::Get().KillCore(this, callbacks);
  }
}

}  // namespace rs::tween_detail
