#pragma once
// Tween: the handle the game keeps to a running tween, delayed call or sequence. It is a small
// value (slot + generation) and never owns anything: once the tween has died (completed and
// auto-killed, killed, or its target destroyed) every query answers "inactive" and every
// setting or command is ignored, so keeping a handle around is always safe.
//
// Settings chain and return the handle:
//   Tween t = Tweens::Move(door, open, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).SetId(this);
// BasicTween<Self> holds what Tween and Sequence share; each setting returns Self so a chain on
// a Sequence stays a Sequence.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/animation_curve.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_system.h"

namespace rs {

template <class Self>
class BasicTween {
 public:
  BasicTween() = default;
  explicit BasicTween(TweenHandle handle) : handle_(handle) {}

  // --- Settings (timing settings count until the tween starts) ---

  // The id it is killed, completed and paused by; an engine object as id also ends the tween
  // when that object is destroyed.
  Self SetId(TweenId id) const {
    if (auto* c = Live()) TweenSystem::Get().SetId(c, std::move(id));
    return self();
  }
  // The object it animates; destroying it kills the tween without callbacks. Shortcuts set it.
  Self SetTarget(const Object* target) const {
    if (auto* c = Live()) TweenSystem::Get().SetTarget(c, target ? target->id() : ObjectId{});
    return self();
  }
  // Seconds to wait before the first loop (once, not before every loop).
  Self SetDelay(float seconds) const {
    if (auto* c = Live()) c->delay = std::isfinite(seconds) ? std::fmax(0.0f, seconds) : 0.0f;
    return self();
  }
  // How many times it plays (-1: without end; 0 counts as 1) and how a loop follows the last.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
    if (auto* c = Live()) {
      c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      c->loopType = type;
    }
    return self();
  }
  Self SetEase(Ease ease, float overshootOrAmplitude = 0.0f, float period = 0.0f) const {
    if (auto* c = Live()) {
      c->ease = ease;
      c->easeOvershoot = overshootOrAmplitude;
      c->easePeriod = period;
      c->easeCurve.reset();
    }
    return self();
  }
  // A designer-drawn curve as the ease; its time axis from 0 to its last key spans one loop.
  Self SetEase(const AnimationCurve& curve) const {
    if (auto* c = Live()) c->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return self();
  }
  // The end value is an offset from the start value ("by" instead of "to").
  Self SetRelative(bool relative = true) const {
    if (auto* c = Live(); c && !c->started) c->relative = relative;
    return self();
  }
  // Plays from the given value to the current one: the value jumps to the given one at once.
  // Call after SetRelative when the given value is an offset. Value tweens only.
  Self From() const {
    if (auto* c = Live()) c->MakeFrom();
    return self();
  }
  // Runs on real time: it moves while the game's time scale is 0.
  Self SetIgnoreTimeScale(bool ignore = true) const {
    if (auto* c = Live()) c->ignoreTimeScale = ignore;
    return self();
  }
  // Its own speed factor on top of the game's time scale (may change while it runs).
  Self SetTimeScale(float speed) const {
    if (auto* c = Live()) c->timeScale = std::isfinite(speed) ? std::fmax(0.0f, speed) : 1.0f;
    return self();
  }
  // False keeps it alive once complete (it can be restarted) until it is killed.
  Self SetAutoKill(bool autoKill) const {
    if (auto* c = Live()) c->autoKill = autoKill;
    return self();
  }
  // The duration given at creation is a speed (units, or degrees, per second); the real
  // duration follows from the distance when the tween starts. Not for nested tweens.
  Self SetSpeedBased(bool speedBased = true) const {
    if (auto* c = Live(); c && !c->started) c->speedBased = speedBased;
    return self();
  }

  // --- Callbacks (each replaces the previous one of its kind; order in tween.h) ---
  Self OnStart(std::function<void()> f) const {
    return Set(&tween_detail::TweenCore::onStart, std::move(f));
  }
  Self OnUpdate(std::function<void()> f) const {
    return Set(&tween_detail::TweenCore::onUpdate, std::move(f));
  }
  Self OnStepComplete(std::function<void()> f) const {
    return Set(&tween_detail::TweenCore::onStepComplete, std::move(f));
  }
  Self OnComplete(std::function<void()> f) const {
    return Set(&tween_detail::TweenCore::onComplete, std::move(f));
  }
  Self OnKill(std::function<void()> f) const {
    return Set(&tween_detail::TweenCore::onKill, std::move(f));
  }

  // --- Commands (nested tweens follow their sequence and ignore these) ---
  void Pause() const {
    if (auto* c = Live(); c && !c->parent) c->playing = false;
  }
  void Play() const {
    if (auto* c = Live(); c && !c->parent) c->playing = true;
  }
  // Back to the start (values and delay) and playing; OnStart does not run again.
  void Restart() const { TweenSystem::Get().RestartCore(Live()); }
  // Kills it; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false) const {
    if (auto* c = Live()) TweenSystem::Get().KillOne(c, complete);
  }
  // Jumps to the end (an endless tween ends its current loop), with or without callbacks.
  void Complete(bool withCallbacks = true) const {
    TweenSystem::Get().CompleteCore(Live(), withCallbacks);
  }

  // --- State ---
  bool IsActive() const { return Live() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const {
    auto* c = Live();
    return c && c->playing && !c->complete;
  }
  bool IsComplete() const {
    auto* c = Live();
    return c && c->complete;
  }
  // Seconds on its clock, delay included (0 when inactive).
  double Elapsed() const {
    auto* c = Live();
    return c ? c->elapsed : 0.0;
  }
  // Seconds of one loop, or of all loops (infinite for endless ones); the delay not included.
  double Duration(bool includeLoops = true) const {
    auto* c = Live();
    if (!c) return 0.0;
    if (c->IsSequence() && !c->started) static_cast<tween_detail::SequenceCore*>(c)->Layout();
    if (!includeLoops) return c->duration;
    if (c->loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(c->duration) * static_cast<double>(c->LoopCount());
  }
  float Delay() const {
    auto* c = Live();
    return c ? c->delay : 0.0f;
  }
  int CompletedLoops() const {
    auto* c = Live();
    return c ? static_cast<int>(c->completedLoops) : 0;
  }

  TweenHandle handle() const { return handle_; }
  friend bool operator==(const BasicTween& a, const BasicTween& b) {
    return a.handle_ == b.handle_;
  }

 protected:
  tween_detail::TweenCore* Live() const { return TweenSystem::Get().Resolve(handle_); }

 private:
  Self self() const { return Self(handle_); }
  Self Set(std::function<void()> tween_detail::TweenCore::*member, std::function<void()> f) const {
    if (auto* c = Live()) c->*member = std::move(f);
    return self();
  }
  TweenHandle handle_;
};

// A handle to a tween or delayed call (a Sequence converts to it).
class Tween : public BasicTween<Tween> {
 public:
  using BasicTween::BasicTween;
};

}  // namespace rs
