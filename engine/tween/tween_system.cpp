/*
 * Owns the tweens in numbered slots, moves the top-level ones once per frame and finds them again
 * by id or by the object they are tied to. Killing only marks a tween, raises its slot's
 * generation and takes it out of the lookup maps; the memory stays until Compact runs at the end
 * of AfterUpdate, so a tween can be killed from its own callback. While a tween runs it is marked
 * busy, and a complete or restart asked for then is stored on it and carried out by RunPending.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/sequence_core.h"

namespace rs {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

namespace {
uint64_t ObjectKey(ObjectId id) {
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void EraseFrom(std::unordered_map<uint64_t, std::vector<TweenCore*>>& map, uint64_t key,
               TweenCore* core) {
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), core), list.end());
  if (list.empty()) map.erase(it);
}

// Asked for while a tween runs its own update: these wait until it returns.
constexpr int MAX_PENDING_ROUNDS = 8;
}  // namespace

TweenSystem& TweenSystem::Get() {
  // Systems are never removed from the engine, so the first lookup holds for the whole run.
  static TweenSystem* system = &Engine::RequireSystem<TweenSystem>();
  return *system;
}

// A reused slot keeps the generation that MarkKilled raised, so handles to the tween that had it
// before don't match the new one.
TweenHandle TweenSystem::Add(std::unique_ptr<TweenCore> core) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  TweenCore* raw = core.get();
  raw->slot = slot;
  raw->createdFrame = Time::frameCount();
  slots_[slot].core = std::move(core);
  (updating_ ? pending_ : active_).push_back(raw);
  Index(raw);
  return {slot, slots_[slot].generation};
}

TweenCore* TweenSystem::Resolve(TweenHandle handle) const {
  if (handle.slot == 0 || handle.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[handle.slot];
  if (s.generation != handle.generation || !s.core || s.core->killed) return nullptr;
  return s.core.get();
}

TweenHandle TweenSystem::HandleOf(const TweenCore* core) const {
  if (!core || core->killed) return {};
  return {core->slot, slots_[core->slot].generation};
}

// An id can name one object while the target is another, and the tween is then listed under both.
// When they are the same it is listed once, so destroying the object doesn't visit it twice.
void TweenSystem::Index(TweenCore* core) {
  if (!core->id.IsNone()) byId_[core->id.Hash()].push_back(core);
  if (core->target) byObject_[ObjectKey(core->target)].push_back(core);
  const ObjectId idObject = core->id.object();
  if (idObject && !(idObject == core->target)) byObject_[ObjectKey(idObject)].push_back(core);
}

void TweenSystem::Unindex(TweenCore* core) {
  if (!core->id.IsNone()) EraseFrom(byId_, core->id.Hash(), core);
  if (core->target) EraseFrom(byObject_, ObjectKey(core->target), core);
  const ObjectId idObject = core->id.object();
  if (idObject && !(idObject == core->target)) EraseFrom(byObject_, ObjectKey(idObject), core);
}

// Unindex works out its keys from the current id and target, so it has to run before the change;
// otherwise the old key would keep a pointer to a tween that is later freed.
void TweenSystem::SetId(TweenCore* core, TweenId id) {
  Unindex(core);
  core->id = std::move(id);
  Index(core);
}

void TweenSystem::SetTarget(TweenCore* core, ObjectId target) {
  Unindex(core);
  core->target = target;
  Index(core);
}

bool TweenSystem::Adopt(TweenCore* sequence, TweenCore* child) {
  if (!sequence || !child || !sequence->IsSequence()) return false;
  auto* seq = static_cast<SequenceCore*>(sequence);
  if (!seq->CanAdd()) {
    Log::Warning("a sequence that has started takes no more steps");
    return false;
  }
  if (child == sequence || child->parent ||
      (child->IsSequence() && static_cast<SequenceCore*>(child)->Contains(sequence))) {
    Log::Error("a tween can be nested only once, and never inside itself");
    return false;
  }
  if (child->started || child->elapsed > 0) {
    Log::Error("a tween that has started can't be nested in a sequence");
    return false;
  }
  for (const TweenCore* p = sequence->parent; p; p = p->parent)
    if (p == child) {
      Log::Error("a tween can't be nested inside itself");
      return false;
    }
  child->parent = sequence;
  return true;
}

void TweenSystem::MarkKilled(TweenCore* core, std::vector<TweenCore*>& killed) {
  if (core->killed) return;
  if (core->IsSequence())
    for (TweenCore* child : static_cast<SequenceCore*>(core)->Children()) MarkKilled(child, killed);
  core->killed = true;
  ++slots_[core->slot].generation;  // every handle to it reads inactive from now on
  Unindex(core);
  dead_.push_back(core->slot);
  killed.push_back(core);
}

void TweenSystem::KillCore(TweenCore* core, bool callbacks) {
  if (!core || core->killed) return;
  std::vector<TweenCore*> killed;
  // The whole tree is marked before the first OnKill runs, so a callback that kills one of these
  // tweens again finds nothing to do.
  MarkKilled(core, killed);
  if (!callbacks) return;
  // Nested tweens were collected first, so their OnKill runs before their sequence's.
  for (TweenCore* c : killed)
    if (!c->muted) tween_detail::FireCallback(c->onKill);
}

void TweenSystem::CompleteCore(TweenCore* core, bool callbacks) {
  if (!core || core->killed || core->parent) return;
  if (core->busy) {
    // 1 asks for completion with callbacks and 2 without; 0 means nothing is waiting.
    core->pendingComplete = callbacks ? 1 : 2;
    return;
  }
  if (core->complete) {
    if (core->autoKill) KillCore(core, callbacks);
    return;
  }
  if (core->loops < 0) {
    // Ending an endless tween finishes the loop it is in.
    const int64_t current =
        core->started ? core->HeadAt(std::max(0.0, core->elapsed - core->delay), false).loop : 0;
    // Loops count from 0, so a tween in loop 2 gets loops = 3 and ends there. The cap keeps the
    // count within int.
    core->loops = static_cast<int>(std::min<int64_t>(current + 1, std::numeric_limits<int>::max()));
  }
  core->busy = true;
  try {
    core->Goto(std::numeric_limits<double>::max(), callbacks);
  } catch (const std::exception& e) {
    Log::Error("tween failed: ", e.what());
    KillCore(core, false);
  }
  // busy has to be cleared first, or the calls made by RunPending would only store the request
  // again.
  core->busy = false;
  RunPending(core);
}

void TweenSystem::RestartCore(TweenCore* core) {
  if (!core || core->killed || core->parent) return;
  if (core->busy) {
    core->pendingRestart = true;
    return;
  }
  core->Rewind();
  core->playing = true;
}

void TweenSystem::Step(TweenCore* core, double to) {
  core->busy = true;
  try {
    core->Goto(to, true);
  } catch (const std::exception& e) {
    // A setter that throws (a target gone wrong) ends its tween, not the frame.
    Log::Error("tween failed: ", e.what());
    KillCore(core, false);
  }
  core->busy = false;
  RunPending(core);
}

// A waiting restart cancels a waiting completion. Each flag is cleared before its request runs, so
// one made meanwhile by a callback isn't wiped, and the kill comes last so that a completion
// stored with it by KillOne goes first.
void TweenSystem::RunPending(TweenCore* core) {
  for (int round = 0; round < MAX_PENDING_ROUNDS && !core->killed; ++round) {
    if (core->pendingRestart) {
      core->pendingRestart = false;
      core->pendingComplete = 0;
      RestartCore(core);
    } else if (core->pendingComplete) {
      const bool callbacks = core->pendingComplete == 1;
      core->pendingComplete = 0;
      CompleteCore(core, callbacks);
    } else {
      break;
    }
  }
  if (core->pendingKill && !core->killed) {
    core->pendingKill = false;
    KillCore(core, true);
  }
}

void TweenSystem::AfterUpdate() {
  const uint64_t frame = Time::frameCount();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  updating_ = true;
  // Tweens made by callbacks in this pass land in pending_ and move from the next update on.
  const size_t count = active_.size();
  // active_ doesn't shift during this pass, since Add writes to pending_ and kills only mark, so
  // the index stays valid.
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = active_[i];
    if (core->killed || core->parent || !core->playing || core->complete) continue;
    if (core->createdFrame == frame) {
      // Made this frame before the update: it starts now and its time runs from the next frame.
      Step(core, core->elapsed);
      continue;
    }
    const double dt = (core->ignoreTimeScale ? unscaled : scaled) * core->timeScale;
    // A tween that hasn't started passes even with dt = 0, so it can begin while game time stands
    // still.
    if (dt <= 0.0 && core->started) continue;  // frozen: nothing moves, nothing fires
    Step(core, core->elapsed + std::max(0.0, dt));
  }
  updating_ = false;
  Compact();
}

// Pointers leave active_ and pending_ before the slots are emptied, so neither list is left with a
// freed tween. An adopted child leaves the list too, but its slot still owns it.
void TweenSystem::Compact() {
  auto gone = [](TweenCore* c) { return c->killed || c->parent != nullptr; };
  active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
  for (TweenCore* c : pending_)
    if (!gone(c)) active_.push_back(c);
  pending_.clear();
  if (dead_.empty()) return;
  std::vector<uint32_t> dead;
  // Destroying a tween also destroys what its callbacks captured, which may kill further tweens;
  // the swap sends those to a fresh list instead of the one being walked.
  dead.swap(dead_);
  for (uint32_t slot : dead) {
    slots_[slot].core.reset();
    freeSlots_.push_back(slot);
  }
}

void TweenSystem::OnObjectDestroyed(Object& object) {
  auto it = byObject_.find(ObjectKey(object.id()));
  if (it == byObject_.end()) return;
  // Taken out of the map first, because KillCore unindexes and would edit this very list during
  // the walk; EraseFrom ignores a key that is gone.
  std::vector<TweenCore*> linked = std::move(it->second);
  byObject_.erase(it);
  for (TweenCore* core : linked) {
    if (core->killed) continue;
    if (core->parent)
      core->muted = true;  // its sequence plays on without it
    else
      KillCore(core, false);
  }
}

void TweenSystem::OnReset() {
  // Slots are emptied but not removed, so their generations carry on and handles from before the
  // reset stay inactive.
  for (Slot& s : slots_) {
    if (s.core) ++s.generation;
    s.core.reset();
  }
  freeSlots_.clear();
  // Filled from the top so that pop_back gives slot 1 first, and stopped at 1 to keep slot 0 as
  // the null handle.
  for (uint32_t i = static_cast<uint32_t>(slots_.size()) - 1; i >= 1; --i) freeSlots_.push_back(i);
  active_.clear();
  pending_.clear();
  dead_.clear();
  byId_.clear();
  byObject_.clear();
  updating_ = false;
  defaultEase = Ease::OutQuad;
}

template <class Visit>
int TweenSystem::ForEachWithId(const TweenId& id, Visit visit) {
  if (id.IsNone()) return 0;
  auto it = byId_.find(id.Hash());
  if (it == byId_.end()) return 0;
  const std::vector<TweenCore*> matches = it->second;  // visits may kill and unindex
  int count = 0;
  for (TweenCore* core : matches) {
    // Different ids can share a hash, so the id itself is compared too. Tweens killed by an
    // earlier visit can still be read here because killing doesn't free them.
    if (core->killed || core->parent || !(core->id == id)) continue;
    visit(core);
    ++count;
  }
  return count;
}

void TweenSystem::KillOne(TweenCore* core, bool complete) {
  if (core->killed || core->parent) return;
  if (complete) {
    if (core->busy) {
      // Inside its own callback: finish and go once that callback returns.
      core->pendingComplete = 1;
      core->pendingKill = true;
      return;
    }
    CompleteCore(core, true);
  }
  // Does nothing if completing has already killed it.
  KillCore(core, true);
}

int TweenSystem::KillById(const TweenId& id, bool complete) {
  return ForEachWithId(id, [&](TweenCore* core) { KillOne(core, complete); });
}

int TweenSystem::CompleteById(const TweenId& id, bool callbacks) {
  return ForEachWithId(id, [&](TweenCore* core) { CompleteCore(core, callbacks); });
}

int TweenSystem::PauseById(const TweenId& id, bool pause) {
  return ForEachWithId(id, [&](TweenCore* core) { core->playing = !pause; });
}

bool TweenSystem::IsTweening(const TweenId& id) const {
  if (id.IsNone()) return false;
  auto it = byId_.find(id.Hash());
  if (it == byId_.end()) return false;
  for (const TweenCore* core : it->second)
    if (!core->killed && !core->parent && !core->complete && core->id == id) return true;
  return false;
}

int TweenSystem::KillAll(bool complete) {
  // Working on a copy leaves out tweens made by callbacks during the loop, which live on.
  std::vector<TweenCore*> all = active_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  int count = 0;
  for (TweenCore* core : all) {
    if (core->killed || core->parent) continue;
    KillOne(core, complete);
    ++count;
  }
  return count;
}

int TweenSystem::ActiveCount() const {
  int count = 0;
  for (const TweenCore* c : active_)
    if (!c->killed && !c->parent) ++count;
  for (const TweenCore* c : pending_)
    if (!c->killed && !c->parent) ++count;
  return count;
}

}  // namespace rs
