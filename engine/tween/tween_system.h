#pragma once
// TweenSystem: the engine service that owns every live tween and advances them once per frame
// in the AfterUpdate phase (after scripts' Update and routines, before LateUpdate). It joins
// the engine on first use; an application may call TweenSystem::Get() at start-up to join it
// early.
//
// Tweens are kept in generation-checked slots: a Tween handle names a slot and a generation,
// so a handle to a dead tween reads inactive and never reaches freed memory. Killed tweens are
// freed at the end of the next tween update, never while one of their callbacks runs.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_core.h"

namespace rs {

// Names one tween slot; see Tween (basic_tween.h) for the handle the game uses.
struct TweenHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const TweenHandle&) const = default;
};

class TweenSystem final : public EngineSystem {
 public:
  static TweenSystem& Get();
  TweenSystem() { slots_.emplace_back(); }  // slot 0 stays empty: the null handle

  const char* Name() const override { return "tweens"; }
  void AfterUpdate() override;
  void OnObjectDestroyed(Object& object) override;
  void OnReset() override;

  // Takes a new tween; it first moves on the frame after the one it was made in (made before
  // this frame's tween update, it starts at once: start callbacks, start value).
  TweenHandle Add(std::unique_ptr<tween_detail::TweenCore> core);
  // The live tween of a handle, or null.
  tween_detail::TweenCore* Resolve(TweenHandle handle) const;
  TweenHandle HandleOf(const tween_detail::TweenCore* core) const;

  void SetId(tween_detail::TweenCore* core, TweenId id);
  void SetTarget(tween_detail::TweenCore* core, ObjectId target);
  // Nests `child` in `sequence` (false, with a log line, when it can't be nested).
  bool Adopt(tween_detail::TweenCore* sequence, tween_detail::TweenCore* child);

  // Kills a tween and everything nested in it; OnKill runs (nested first) when `callbacks`.
  void KillCore(tween_detail::TweenCore* core, bool callbacks);
  // Jumps to the end (an endless tween ends its current loop), then kills it if it auto-kills.
  void CompleteCore(tween_detail::TweenCore* core, bool callbacks);
  void RestartCore(tween_detail::TweenCore* core);
  // Kill, first completing it (OnComplete included) when `complete`.
  void KillOne(tween_detail::TweenCore* core, bool complete);

  // Operations on every top-level tween with this id; they return how many they touched.
  int KillById(const TweenId& id, bool complete);
  int CompleteById(const TweenId& id, bool callbacks);
  int PauseById(const TweenId& id, bool pause);
  bool IsTweening(const TweenId& id) const;
  int KillAll(bool complete);
  // Top-level tweens that are alive (playing, paused or waiting out a delay).
  int ActiveCount() const;

  Ease defaultEase = Ease::OutQuad;

 private:
  struct Slot {
    std::unique_ptr<tween_detail::TweenCore> core;
    uint32_t generation = 1;
  };
  // Runs one top-level tween to `to`, then any complete / restart / kill asked for meanwhile.
  void Step(tween_detail::TweenCore* core, double to);
  void RunPending(tween_detail::TweenCore* core);
  void MarkKilled(tween_detail::TweenCore* core, std::vector<tween_detail::TweenCore*>& killed);
  void Index(tween_detail::TweenCore* core);
  void Unindex(tween_detail::TweenCore* core);
  template <class Visit>
  int ForEachWithId(const TweenId& id, Visit visit);
  void Compact();

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<tween_detail::TweenCore*> active_;   // top-level, in creation order
  std::vector<tween_detail::TweenCore*> pending_;  // made during the tween update
  std::vector<uint32_t> dead_;                     // killed, freed at the next compaction
  std::unordered_map<uint64_t, std::vector<tween_detail::TweenCore*>> byId_;
  std::unordered_map<uint64_t, std::vector<tween_detail::TweenCore*>> byObject_;
  bool updating_ = false;
};

}  // namespace rs
