/*
 * Lays the added steps out on a timeline and moves the nested tweens along it. entries_ keeps the
 * order of adding, and Layout rebuilds placed_ from it on each Add and again in Begin. During play
 * Render splits a move into loops, TimelineAt turns each loop position into timeline seconds, and
 * Drive hands the nested tweens their local time through Goto. position_ holds where they stand
 * and so decides the direction of the next Drive.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace rs::tween_detail {
namespace {
// More loops than this passed in one update only play the last (a stall, not a design).
constexpr int64_t MAX_LOOPS_PER_UPDATE = 64;
}  // namespace

void SequenceCore::Add(Placement placement, double time, TweenCore* child) {
  entries_.push_back({placement, time, child});
  Layout();
}

void SequenceCore::Layout() {
  placed_.clear();
  double end = 0;
  double lastStart = 0;
  for (const Entry& e : entries_) {
    switch (e.placement) {
      case Placement::Interval:
        end += std::max(0.0, e.time);
        continue;
      case Placement::PrependInterval: {
        const double shift = std::max(0.0, e.time);
        // Shifts only what is placed so far. After a 1 s Append, a PrependInterval of 0.5 moves
        // that step to 0.5 and the end to 1.5; a Join added next then starts at 0.5.
        for (Placed& p : placed_) p.start += shift;
        end += shift;
        lastStart += shift;
        continue;
      }
      default:
        break;
    }
    const double span = e.child->Span();
    double start = 0;
    switch (e.placement) {
      case Placement::Append:
        start = end;
        break;
      case Placement::Join:
        start = lastStart;
        break;
      case Placement::Insert:
        start = std::max(0.0, e.time);
        break;
      case Placement::Callback:
        start = end;
        break;
      case Placement::InsertCallback:
        start = std::max(0.0, e.time);
        break;
      default:
        break;
    }
    if (e.placement != Placement::Callback && e.placement != Placement::InsertCallback)
      lastStart = start;
    placed_.push_back({e.child, start, span});
    // A short step inserted early must not pull the end back, hence the max.
    end = std::max(end, start + span);
  }
  // Drive relies on this order to stop early. The sort is stable so that steps with equal starts
  // keep the order of adding.
  std::stable_sort(placed_.begin(), placed_.end(),
                   [](const Placed& a, const Placed& b) { return a.start < b.start; });
  duration = static_cast<float>(end);
}

std::vector<TweenCore*> SequenceCore::Children() const {
  std::vector<TweenCore*> out;
  for (const Entry& e : entries_)
    if (e.child) out.push_back(e.child);
  return out;
}

bool SequenceCore::Contains(const TweenCore* core) const {
  for (const Entry& e : entries_) {
    if (!e.child) continue;
    if (e.child == core) return true;
    if (e.child->IsSequence() && static_cast<const SequenceCore*>(e.child)->Contains(core))
      return true;
  }
  return false;
}

void SequenceCore::Begin() {
  Layout();
  for (Placed& p : placed_) {
    // Layout has already counted an endless child as one loop, so changing loops here alters no
    // start or span.
    if (p.child->loops >= 0) continue;
    Log::Warning("a tween without end inside a sequence plays one loop");
    p.child->loops = 1;
  }
  position_ = 0;
}

// The clamp keeps an ease that overshoots 0..1 from leaving the timeline; an empty sequence stays
// at 0.
double SequenceCore::TimelineAt(const Playhead& head) const {
  const double length = duration;
  if (length <= 0) return 0;
  // The sequence's own ease bends its timeline (linear by default).
  return std::clamp(static_cast<double>(EasedFraction(head)) * length, 0.0, length);
}

// Goes in reverse so that, where several steps move one value, the earliest puts its start value
// back last. The base Rewind is not called, so its clock fields are reset here too.
void SequenceCore::Rewind() {
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
    if (it->child->started) it->child->Rewind();
  position_ = 0;
  elapsed = 0;
  complete = false;
  completedLoops = 0;
}

void SequenceCore::Render(const Playhead& from, const Playhead& to, bool callbacks) {
  const bool backwards = to.loop < from.loop || (to.loop == from.loop && to.local < from.local);
  if (backwards) {
    Drive(TimelineAt(to), callbacks);
    return;
  }
  auto restartLoop = [this] {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
      if (it->child->started) it->child->Rewind();
    position_ = 0;
  };
  if (to.loop - from.loop > MAX_LOOPS_PER_UPDATE) {
    if (loopType != LoopType::Yoyo) restartLoop();
    Drive(TimelineAt(to), callbacks);
    return;
  }
  for (int64_t k = from.loop; k <= to.loop; ++k) {
    // Yoyo loops turn around where they are; the others start their timeline over.
    if (k > from.loop && loopType != LoopType::Yoyo) restartLoop();
    // Loops passed on the way are played to their end. With a 1 s Restart sequence going from loop
    // 0 at 0.8 to loop 2 at 0.3, the drives are 1.0, rewind, 1.0, rewind, 0.3.
    const Playhead end = k == to.loop ? to : Playhead{k, static_cast<double>(duration)};
    Drive(TimelineAt(end), callbacks);
    if (killed) return;
  }
}

void SequenceCore::Drive(double position, bool callbacks) {
  if (position >= position_) {
    // Forwards: in timeline order, so a later step that moves the same value wins.
    for (Placed& p : placed_) {
      if (position + TWEEN_TIME_EPSILON < p.start) break;
      TweenCore* child = p.child;
      const double local = std::clamp(position - p.start, 0.0, p.span);
      // A finished child is left alone; another Goto would apply its end value and fire its
      // onUpdate on every update.
      if (child->complete && local + TWEEN_TIME_EPSILON >= p.span) continue;
      child->Goto(local, callbacks);
      if (killed) return;
    }
  } else {
    // Backwards (yoyo): in reverse, so the earliest step that moves a value has the last word.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
      TweenCore* child = it->child;
      if (!child->started) continue;
      if (position + TWEEN_TIME_EPSILON < it->start) {
        // Clearing complete lets a zero-length callback step fire again on the next forward pass.
        // The test keeps a child that is already rewound from being rewound each update.
        if (child->elapsed > 0 || child->complete) child->Rewind();
        continue;
      }
      const double local = std::clamp(position - it->start, 0.0, it->span);
      if (local == child->elapsed) continue;
      child->Goto(local, callbacks);
      if (killed) return;
    }
  }
  position_ = position;
}

}  // namespace rs::tween_detail
