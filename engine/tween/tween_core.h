#pragma once
// TweenCore: the clock and settings of one live tween, shared by value tweens, sequences,
// delayed calls, shakes, punches and paths. Internal to engine/tween: the game holds Tween
// handles (basic_tween.h), never a core, so nothing dangles when a tween dies.
//
// The clock is one double, `elapsed`: seconds since the tween was first played, its delay
// included. Every update moves it and re-derives the loop and the position inside the loop
// from it, so float error never piles up frame after frame, and a tween of 1.5 s completes on
// the frame where 1.5 s (less TWEEN_TIME_EPSILON) has passed.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

namespace rs {

// What a tween does when one loop ends and another begins.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play the next loop backwards
  Incremental,  // each loop goes on from where the last ended (by the same change)
};

// Float frame times summed in double reach 1.5 a hair short or long; this much short counts.
inline constexpr double TWEEN_TIME_EPSILON = 1e-5;

namespace tween_detail {

// A position inside a tween: which loop, and seconds into it.
struct Playhead {
  int64_t loop = 0;
  double local = 0;
};

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings. Timing settings count only until the tween starts.
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeOvershoot = 0;
  float easePeriod = 0;
  std::shared_ptr<const AnimationCurve> easeCurve;
  float timeScale = 1;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  bool speedBased = false;
  TweenId id;
  ObjectId target;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double elapsed = 0;
  int64_t completedLoops = 0;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool playing = true;
  bool muted = false;       // a nested tween whose target died: keeps time, touches nothing
  bool busy = false;        // inside its own update (re-entrant complete/restart wait for it)
  int pendingComplete = 0;  // 1: with callbacks, 2: without
  bool pendingKill = false;
  bool pendingRestart = false;
  uint64_t createdFrame = 0;
  uint32_t slot = 0;
  TweenCore* parent = nullptr;  // the sequence holding it, if any

  virtual bool IsSequence() const { return false; }
  // Turns a value tween into one that starts at its end value (false: not a value tween).
  virtual bool MakeFrom() { return false; }

  int64_t LoopCount() const { return loops < 0 ? 1 : (loops == 0 ? 1 : loops); }
  // Delay plus every loop; infinite for endless loops.
  double FullDuration() const;
  // The time a nested tween takes in its sequence (endless loops count once).
  double Span() const {
    return delay + static_cast<double>(duration) * static_cast<double>(LoopCount());
  }
  // The loop and position at `position` seconds after the delay.
  Playhead HeadAt(double position, bool atEnd) const;
  // Eased 0..1 progress inside the loop of `head` (backwards on odd yoyo loops).
  float EasedFraction(const Playhead& head) const;

  // Moves the clock to `to` seconds (forwards or backwards), applies the value there and, when
  // `callbacks`, fires the callbacks passed on the way. See tween.h for their order.
  void Goto(double to, bool callbacks);
  // Back to the start value without callbacks, as if never played (start values are kept).
  virtual void Rewind();

  // True when its target or its id object is gone or being destroyed.
  bool HasDeadLink() const;

 protected:
  // The tween starts: read start values, work out a speed-based duration.
  virtual void Begin() {}
  // Apply the value at `to` (having been at `from`).
  virtual void Render(const Playhead& from, const Playhead& to, bool callbacks) = 0;
  // A loop has ended (delayed calls run their action here).
  virtual void OnLoopEnd() {}
};

// Runs a callback, logging anything it throws: one failing step never stops the others.
void FireCallback(const std::function<void()>& callback);

}  // namespace tween_detail
}  // namespace rs

RS_ENUM_NAMES(rs::LoopType, "Restart", "Yoyo", "Incremental")
