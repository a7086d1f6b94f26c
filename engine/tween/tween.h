#pragma once
// engine/tween: timed changes of values. Almost every motion of the game's UI and many in the
// world (gates opening, coins flying, helicopters landing, a dead body sinking) are tweens,
// delayed calls or sequences made here.
//
// Types
// - Tweens (tweens.h): the makers and the by-id commands.
//     To(getter, setter, end, duration)  any float, Vector2/3/4, Quaternion or Color
//     ToOn(object, get, set, end, duration)  the same on an engine object (base of shortcuts)
//     Value(from, to, duration, onValue)  a value that lives only in the tween
//     Move/MoveX/Y/Z, LocalMove.., Rotate, LocalRotate, Scale  (Transform shortcuts)
//     PunchPosition/Rotation/Scale, ShakePosition/Rotation/Scale (on local values)
//     Path(transform, waypoints, duration, PathOptions)  linear or Catmull-Rom, constant speed,
//       optional facing along the path
//     DelayedCall(delay, callback, ignoreTimeScale), CreateSequence()
//     Kill(id, complete), Complete(id, withCallbacks), IsTweening(id), Pause(id), Play(id)
// - Tween (basic_tween.h): the handle; settings chain (SetEase, SetDelay, SetLoops, SetId,
//   SetRelative, From, SetIgnoreTimeScale, SetTimeScale, SetAutoKill, SetSpeedBased,
//   OnStart/OnUpdate/OnStepComplete/OnComplete/OnKill), commands (Pause, Play, Restart, Kill,
//   Complete) and state (IsActive, IsPlaying, Elapsed, Duration, CompletedLoops).
// - Sequence (sequence.h): Append, Join, Insert, AppendInterval, PrependInterval,
//   AppendCallback, InsertCallback; nested tweens and sequences.
// - TweenId (tween_id.h): an engine object, a text or an integer / pointer key.
// - Ease (ease.h) with EvaluateEase; an AnimationCurve can be the ease. LoopType: Restart, Yoyo,
//   Incremental. TweenPath / PathOptions (tween_path.h).
// - TweenSystem (tween_system.h): the engine service behind it all.
//
// Guarantees
// - Timing. Tweens advance once per frame in the AfterUpdate phase (after Update and routines,
//   before LateUpdate), by Time::deltaTime() times their own time scale, or by the unscaled
//   delta with SetIgnoreTimeScale (so they move while the time scale is 0; scaled ones stand
//   still). Each keeps its clock in double seconds: a 1.5 s tween completes on the frame where
//   1.5 s have passed since it was made, within TWEEN_TIME_EPSILON (10 us), whatever the frame
//   lengths. A tween made before this frame's tween update starts in it (OnStart, start value)
//   and its time runs from the next frame; one made inside a tween callback starts on the next
//   update. Start values are read when the tween starts, after its delay.
// - Callback order within one update of one tween: OnStart (the first time its delay is over),
//   then the new value is applied, OnUpdate, OnStepComplete once per loop that ended, OnComplete
//   when the last loop ended, OnKill when it dies (auto-kill after completing, Kill, Kill by id;
//   not when its target or id object is destroyed). Tweens update in the order they were made.
//   Inside a sequence: the sequence's OnStart, then its steps in timeline order (start time,
//   then order added) with their own callbacks, then the sequence's OnUpdate / OnStepComplete /
//   OnComplete. Delayed calls run their action at the end of each loop, before OnStepComplete.
// - A callback may kill, complete or restart its own tween or any other, and start new ones;
//   after its own tween is killed no further callback of that tween runs. A complete or restart
//   of a tween from inside its own callback happens as soon as that callback returns. A callback
//   that throws is logged and the tween goes on; a setter that throws ends its tween.
// - Ends. Complete jumps to the end values (Yoyo with an even loop count ends at the start;
//   Incremental at start + loops x change) and runs OnComplete (unless withCallbacks is false);
//   an endless tween completes its current loop. Kill(id, true) completes, then kills.
//   When a tween's target or id object is destroyed (or marked for destruction) the tween is
//   killed silently; inside a sequence such a step goes quiet and the sequence plays on.
//   Handles of dead tweens read inactive; nothing dangles.
//
// Example (a gate's lock fading while the leaves slide open, then a callback):
//   Tweens::Kill(this);
//   Tweens::CreateSequence()
//       .SetId(this)
//       .Append(Tweens::LocalMove(leftLeaf, leftOpen, openDuration).SetEase(Ease::OutBack))
//       .Join(Tweens::LocalMove(rightLeaf, rightOpen, openDuration).SetEase(Ease::OutBack))
//       .AppendInterval(0.2f)
//       .AppendCallback([this] { OnOpened(); });
//   Tweens::DelayedCall(1.5f, [] { ShowInterstitial(); }, /*ignoreTimeScale=*/true).SetId(this);
//   Tweens::ShakeRotation(model, 0.5f, {0, 0, 20}).SetId(this);

#include "engine/tween/basic_tween.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
