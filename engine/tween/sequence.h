#pragma once
// Sequence: a handle to a timeline of tweens, intervals and callbacks played as one tween
// (Tweens::CreateSequence()). Steps are added before the sequence starts (its first update);
// a tween added to a sequence belongs to it: it no longer plays, is killed or is found by id on
// its own, and it must not have started yet.
//
//   Sequence s = Tweens::CreateSequence().SetId(this);
//   s.Append(Tweens::Move(box, up, 0.3f))       // 0.0 .. 0.3
//    .Join(Tweens::Scale(box, 1.2f, 0.3f))      // 0.0 .. 0.3, with the move
//    .AppendInterval(0.5f)                      // 0.3 .. 0.8, a pause
//    .AppendCallback([] { /* at 0.8 */ })
//    .Insert(0.1f, Tweens::PunchRotation(box, {0, 0, 15}, 0.2f));
//
// Placement: Append puts a step at the current end; Join at the start of the last tween added
// (Append, Join or Insert); Insert at a time; PrependInterval pushes everything later.
// Callbacks run when the playhead passes their time going forwards (each pass of a loop).

#include "engine/tween/basic_tween.h"

namespace rs {

class Sequence : public BasicTween<Sequence> {
 public:
  using BasicTween::BasicTween;
  operator Tween() const { return Tween(handle()); }

  Sequence Append(const Tween& tween) const { return Place(Placement::Append, 0, tween); }
  Sequence Join(const Tween& tween) const { return Place(Placement::Join, 0, tween); }
  Sequence Insert(float atSeconds, const Tween& tween) const {
    return Place(Placement::Insert, atSeconds, tween);
  }
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

 private:
  using Placement = tween_detail::SequenceCore::Placement;
  Sequence Place(Placement placement, float time, const Tween& tween) const;
  Sequence PlaceCallback(Placement placement, float time, std::function<void()> callback) const;
};

}  // namespace rs
