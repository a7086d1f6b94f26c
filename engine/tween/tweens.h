#pragma once
// Tweens: where tweens are made and where they are found again by id.
//
// Every maker returns a Tween (or Sequence) handle, already playing: it starts on this frame's
// tween update when made before it, or on the next one when made inside a tween callback. The
// default ease of value, transform and path tweens is Tweens::DefaultEase() (OutQuad); shakes,
// punches, delayed calls and sequences are linear.
//
// A new shortcut is three lines on top of ToOn (the target is checked and set for you):
//   inline Tween Fade(Image* image, float alpha, float duration) {
//     return Tweens::ToOn(image, [](Image& i) { return i.color().a; },
//                         [](Image& i, float a) { i.SetAlpha(a); }, alpha, duration);
//   }

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/basic_tween.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/value_tween.h"

namespace rs {

// How a rotation tween given in Euler angles turns.
enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // through the Euler angles as given: 360 on y is a full turn
};

namespace Tweens {

namespace detail {
float CleanDuration(float seconds);
Ease DefaultEaseForNewTweens();
}  // namespace detail

// Tweens any value by a getter and a setter. T is float, Vector2/3/4, Quaternion or Color.
template <class T, class Get, class Set>
Tween To(Get getter, Set setter, T endValue, float duration) {
  static_assert(TweenableValue<T>, "tweens take float, Vector2/3/4, Quaternion or Color");
  auto core = std::make_unique<tween_detail::ValueTweenCore<T>>(
      std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue);
  core->duration = detail::CleanDuration(duration);
  core->ease = detail::DefaultEaseForNewTweens();
  return Tween(TweenSystem::Get().Add(std::move(core)));
}

// Tweens a value of an engine object: `get(owner)` reads it, `set(owner, value)` writes it. The
// object becomes the tween's target (its destruction kills the tween) and is never touched once
// gone.
template <class T, class Owner, class Get, class Set>
requires std::is_base_of_v<Object, Owner> Tween ToOn(Owner* target, Get get, Set set, T endValue,
                                                     float duration) {
  Ref<Owner> ref(target);
  Tween tween = To<T>(
      [ref, get = std::move(get)]() -> T {
        Owner* owner = ref.Get();
        return owner ? static_cast<T>(get(*owner)) : T{};
      },
      [ref, set = std::move(set)](T value) {
        if (Owner* owner = ref.Get()) set(*owner, value);
      },
      endValue, duration);
  return tween.SetTarget(target);
}

// Tweens a value from `from` to `to`, handing each step to `onValue` (nothing is read back).
template <class T>
Tween Value(T from, T to, float duration, std::function<void(T)> onValue) {
  return To<T>([from] { return from; },
               [onValue = std::move(onValue)](T value) {
                 if (onValue) onValue(value);
               },
               to, duration);
}

// Runs `callback` after `delay` seconds (game time, or real time with ignoreTimeScale).
// With SetLoops it runs at the end of every loop: a repeating timer.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// An empty sequence to fill with Append, Join, Insert, intervals and callbacks.
Sequence CreateSequence();

// --- Transform shortcuts (the transform is the target) ---
Tween Move(Transform* transform, Vector3 position, float duration);
Tween MoveX(Transform* transform, float x, float duration);
Tween MoveY(Transform* transform, float y, float duration);
Tween MoveZ(Transform* transform, float z, float duration);
Tween LocalMove(Transform* transform, Vector3 localPosition, float duration);
Tween LocalMoveX(Transform* transform, float x, float duration);
Tween LocalMoveY(Transform* transform, float y, float duration);
Tween LocalMoveZ(Transform* transform, float z, float duration);
Tween Rotate(Transform* transform, Quaternion rotation, float duration);
Tween Rotate(Transform* transform, Vector3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, Quaternion localRotation, float duration);
Tween LocalRotate(Transform* transform, Vector3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween Scale(Transform* transform, Vector3 localScale, float duration);
Tween Scale(Transform* transform, float uniformScale, float duration);

// --- Punches: a kick by `punch` that swings back and settles where it started ---
// vibrato: how many swings; elasticity 0..1: how far each swing goes past the start (0: never).
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform* transform, Vector3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// --- Shakes: random jolts up to `strength` (per axis) that end where they started ---
// vibrato: jolts per second; randomness 0..180: how far (degrees) each jolt turns from straight
// back; fadeOut: jolts shrink to nothing by the end. The jolts are drawn from rs::Random when
// the shake is made, so a seeded run shakes the same way every time.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, Vector3 strengthDegrees, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees = 90.0f,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

// --- Paths: from the current position through `waypoints` (offsets from it with SetRelative) ---
Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
           PathOptions options = {});

// --- By id (top-level tweens and sequences only; nested ones follow their sequence) ---
// Kills them; with `complete` each first jumps to its end and runs OnComplete. Returns the count.
int Kill(const TweenId& id, bool complete = false);
// Jumps them to their end values, running their callbacks unless withCallbacks is false.
int Complete(const TweenId& id, bool withCallbacks = true);
// True while a tween with this id lives and has not completed (paused ones count).
bool IsTweening(const TweenId& id);
int Pause(const TweenId& id);
int Play(const TweenId& id);
int KillAll(bool complete = false);
// Live top-level tweens (tests and the debug overlay).
int ActiveCount();

void SetDefaultEase(Ease ease);
Ease DefaultEase();

}  // namespace Tweens
}  // namespace rs

RS_ENUM_NAMES(rs::RotateMode, "Fast", "FastBeyond360")
