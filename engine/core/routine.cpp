/*
 * Keeps a list of coroutines and resumes each one when its wait is over. Start runs a routine to
 * its first suspension; there the awaiter writes the wait into the routine's promise, and later
 * calls of Advance test it through Step and WaitIsOver. Stopping marks a record as not alive, and
 * Compact frees it once no routine is being resumed, so a routine can stop itself or others while
 * it runs. The list is shared state without locks, so calls belong on one thread.
 */
#include "engine/core/routine.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rs {
namespace {
struct Record {
  uint64_t id;
  uint64_t owner;
  Routine::Handle handle;
  bool alive = true;
  bool running = false;
};
struct SchedulerState {
  // Held by unique_ptr so that a Record keeps its address when a running routine starts another
  // and the list grows.
  std::vector<std::unique_ptr<Record>> records;
  uint64_t nextId = 0;
  int advancing = 0;
};
SchedulerState& Scheduler() {
  static SchedulerState state;
  return state;
}

// Epsilon so that summed frame times reach a wait's end on the frame they should.
constexpr double kTimeTolerance = 1e-6;

// Destroys a suspended routine from its innermost child outwards. The promise holds its child as a
// plain handle, so destroying just the parent would leak the child's frame.
void DestroyChain(Routine::Handle handle) {
  if (!handle) return;
  DestroyChain(handle.promise().child);
  handle.promise().child = {};
  handle.destroy();
}

// Logs and clears an exception left by unhandled_exception. The failed routine counts as finished,
// so a parent waiting for it goes on.
void Report(Routine::Handle handle) {
  if (auto error = handle.promise().error) {
    handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error("routine failed: ", e.what());
    } catch (...) {
      Log::Error("routine failed");
    }
  }
}

bool WaitIsOver(Routine::promise_type& p, bool fixedPhase) {
  switch (p.wait) {
    case RoutineWait::None:
      return true;
    case RoutineWait::FixedStep:
      return fixedPhase && Time::fixedTime() > p.until + kTimeTolerance;
    case RoutineWait::Frame:
      return !fixedPhase && Time::frameCount() > p.frame;
    // The frame test makes even WaitSeconds(0) wait for a later frame. For 1.5 s begun at 10.0,
    // until is 11.5, and the tolerance lets a clock of 11.4999995 pass.
    case RoutineWait::Seconds:
      return !fixedPhase && Time::frameCount() > p.frame && Time::time() + kTimeTolerance >= p.until;
    case RoutineWait::UnscaledSeconds:
      return !fixedPhase && Time::frameCount() > p.frame && Time::unscaledTime() + kTimeTolerance >= p.until;
    case RoutineWait::Condition:
      return !fixedPhase && Time::frameCount() > p.frame && (!p.condition || p.condition());
    case RoutineWait::Child:
      return false;
  }
  return false;
}

// Resumes `handle` (or the innermost child it waits for) when due; true when it has finished.
bool Step(Routine::Handle handle, bool fixedPhase) {
  auto& p = handle.promise();
  // The child is stepped first, and when it finishes the parent goes on in the same pass.
  if (p.wait == RoutineWait::Child) {
    if (p.child && !p.child.done() && !Step(p.child, fixedPhase)) return false;
    DestroyChain(p.child);
    p.child = {};
  } else if (!WaitIsOver(p, fixedPhase)) {
    return false;
  }
  // Cleared before resuming, because the routine writes its next wait into the same fields.
  p.wait = RoutineWait::None;
  p.condition = nullptr;
  handle.resume();
  Report(handle);
  return handle.done();
}

void Compact() {
  SchedulerState& s = Scheduler();
  // A frame must not be destroyed while it executes, and Advance needs its indexes to stay put, so
  // the outermost Start or Advance compacts when it ends.
  if (s.advancing > 0) return;
  std::erase_if(s.records, [](const std::unique_ptr<Record>& r) {
    if (r->alive || r->running) return false;
    DestroyChain(r->handle);
    return true;
  });
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    DestroyChain(handle_);
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() { DestroyChain(handle_); }

bool Routine::await_suspend(Handle parent) {
  // Takes ownership from the awaited Routine object, whose destructor would otherwise destroy the
  // child while the parent still waits for it.
  Handle child = Release();
  child.resume();  // a child routine starts at once, like any routine
  Report(child);
  if (child.done()) {
    child.destroy();
    return false;  // nothing to wait for: the parent goes on
  }
  parent.promise().wait = RoutineWait::Child;
  parent.promise().child = child;
  return true;
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
  auto& p = handle.promise();
  p.wait = wait;
  p.frame = Time::frameCount();
  p.condition = std::move(condition);
  switch (wait) {
    case RoutineWait::Seconds: p.until = Time::time() + seconds; break;
    case RoutineWait::UnscaledSeconds: p.until = Time::unscaledTime() + seconds; break;
    // The wait ends once the fixed clock has moved past the present value.
    case RoutineWait::FixedStep: p.until = Time::fixedTime(); break;
    default: p.until = 0.0; break;
  }
}

RoutineAwaiter WaitSeconds(double seconds) { return {RoutineWait::Seconds, seconds, nullptr}; }
RoutineAwaiter WaitUnscaledSeconds(double seconds) { return {RoutineWait::UnscaledSeconds, seconds, nullptr}; }
RoutineAwaiter NextFrame() { return {RoutineWait::Frame, 0.0, nullptr}; }
RoutineAwaiter WaitFixedStep() { return {RoutineWait::FixedStep, 0.0, nullptr}; }
RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Condition, 0.0, std::move(condition)};
}

RoutineHandle RoutineScheduler::Start(uint64_t ownerKey, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  SchedulerState& s = Scheduler();
  auto record = std::make_unique<Record>();
  record->id = ++s.nextId;
  record->owner = ownerKey;
  record->handle = handle;
  Record* raw = record.get();
  s.records.push_back(std::move(record));
  RoutineHandle result{raw->id};
  ++s.advancing;
  raw->running = true;
  handle.resume();
  raw->running = false;
  --s.advancing;
  Report(handle);
  if (handle.done()) raw->alive = false;
  Compact();
  return result;
}

// Ids start at 1, so an empty handle matches no record.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& r : Scheduler().records)
    if (r->id == handle.id) r->alive = false;
  Compact();
}

void RoutineScheduler::StopAll(uint64_t ownerKey) {
  for (auto& r : Scheduler().records)
    if (r->owner == ownerKey) r->alive = false;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  for (auto& r : Scheduler().records)
    if (r->id == handle.id) return r->alive;
  return false;
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (auto& r : Scheduler().records) n += r->alive ? 1 : 0;
  return n;
}

void RoutineScheduler::Advance(bool fixedPhase) {
  SchedulerState& s = Scheduler();
  ++s.advancing;
  // Routines started during this pass are appended beyond count. They have already run to their
  // first wait and are first tested in the next pass.
  const size_t count = s.records.size();
  for (size_t i = 0; i < count; ++i) {
    Record* r = s.records[i].get();
    // Also skips a routine that an earlier one stopped in this same pass.
    if (!r->alive) continue;
    r->running = true;
    bool finished = Step(r->handle, fixedPhase);
    r->running = false;
    if (finished) r->alive = false;
  }
  --s.advancing;
  Compact();
}

void RoutineScheduler::Clear() {
  for (auto& r : Scheduler().records) r->alive = false;
  Compact();
}

}  // namespace rs
