#pragma once
// SequenceCore: a timeline of nested tweens and callbacks, played as one tween. Internal to
// engine/tween; the game builds sequences through the Sequence handle (sequence.h).
//
// Entries are recorded as they are added (append, join, insert, intervals, callbacks) and laid
// out on the timeline when the sequence starts, so a nested tween's own settings (delay,
// loops) count even when they were set after it was added. Nested tweens capture their start
// values when the playhead first reaches them, so two appended moves of one object chain.

#include <vector>

#include "engine/tween/tween_core.h"

namespace rs::tween_detail {

// A nested zero-length step that runs an action when the playhead passes it (appended
// callbacks), or a timer that runs it at the end of each loop (delayed calls).
class CallbackCore final : public TweenCore {
 public:
  explicit CallbackCore(std::function<void()> action) : action_(std::move(action)) {
    ease = Ease::Linear;
  }

 protected:
  void Render(const Playhead&, const Playhead&, bool) override {}
  void OnLoopEnd() override { FireCallback(action_); }

 private:
  std::function<void()> action_;
};

class SequenceCore final : public TweenCore {
 public:
  enum class Placement {
    Append,
    Join,
    Insert,
    Interval,
    PrependInterval,
    Callback,
    InsertCallback
  };

  SequenceCore() { ease = Ease::Linear; }

  bool IsSequence() const override { return true; }
  // False when the sequence has started (its timeline is fixed by then).
  bool CanAdd() const { return !started; }
  void Add(Placement placement, double time, TweenCore* child);
  // Places every entry on the timeline and sets `duration`.
  void Layout();
  // The nested tweens, in the order they were added.
  std::vector<TweenCore*> Children() const;
  bool Contains(const TweenCore* core) const;

  void Rewind() override;

 protected:
  void Begin() override;
  void Render(const Playhead& from, const Playhead& to, bool callbacks) override;

 private:
  struct Entry {
    Placement placement;
    double time;
    TweenCore* child;
  };
  struct Placed {
    TweenCore* child;
    double start;
    double span;
  };
  double TimelineAt(const Playhead& head) const;
  // Moves every nested tween to timeline position `position`.
  void Drive(double position, bool callbacks);

  std::vector<Entry> entries_;
  std::vector<Placed> placed_;  // by start time, then order of adding
  double position_ = 0;         // where the nested tweens stand on the timeline
};

}  // namespace rs::tween_detail
