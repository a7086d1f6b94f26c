#pragma once
// Routines: per-frame work written as C++20 coroutines and owned by a component.
//
//   Routine Helicopter::FlyAway() {
//     co_await WaitSeconds(1.5f);        // game time
//     co_await WaitUnscaledSeconds(1);   // real time, runs while the game is paused
//     co_await NextFrame();
//     co_await WaitUntil([this] { return landed; });
//     co_await WaitFixedStep();          // resumes after the next physics step
//     co_await OtherRoutine();           // runs another routine to its end
//   }
//   StartRoutine(FlyAway());
//
// A routine runs at once up to its first wait. Waits resume after Update on the first frame at
// which they are over, so "after 1.5 s" resumes on the frame where 1.5 s has passed. A routine
// stops (its frame is destroyed, locals and all) when its component is disabled or destroyed.
// Capture carefully: a routine must not outlive what it references; owning components do.

#include "engine/core/std_compat.h"  // <coroutine>, on every standard library
#include <cstdint>
#include <exception>
#include <functional>

namespace rs {

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { None, Frame, Seconds, UnscaledSeconds, Condition, FixedStep, Child };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    uint64_t frame = 0;  // frame at which the wait began
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a routine runs it as a child to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};

RoutineAwaiter WaitSeconds(double seconds);
RoutineAwaiter WaitUnscaledSeconds(double seconds);
RoutineAwaiter NextFrame();
RoutineAwaiter WaitFixedStep();
RoutineAwaiter WaitUntil(std::function<bool()> condition);

// The engine's list of running routines.
class RoutineScheduler {
 public:
  static RoutineHandle Start(uint64_t ownerKey, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(uint64_t ownerKey);
  static bool IsRunning(RoutineHandle handle);
  static size_t Count();
  // Resumes routines whose wait is over; `fixedPhase` selects the physics-step waits.
  static void Advance(bool fixedPhase);
  static void Clear();
};

}  // namespace rs
