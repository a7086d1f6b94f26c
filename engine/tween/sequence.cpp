/*
 * Turns the chained calls on a Sequence handle into steps of the live SequenceCore behind it. Each
 * call resolves the core again, adds its step if the sequence still takes one, and returns the
 * same handle so the chain goes on. Tweens and callbacks become children that TweenSystem has to
 * adopt before they are added, while intervals carry a time and no child.
 */
#include "engine/tween/sequence.h"

#include "engine/core/log.h"

namespace rs {

using tween_detail::CallbackCore;
using tween_detail::SequenceCore;

namespace {
SequenceCore* OpenSequence(tween_detail::TweenCore* core) {
  // The IsSequence test is what makes the static_cast below valid.
  if (!core || !core->IsSequence()) return nullptr;
  auto* seq = static_cast<SequenceCore*>(core);
  if (!seq->CanAdd()) {
    Log::Warning("a sequence that has started takes no more steps");
    return nullptr;
  }
  return seq;
}
double Seconds(float value) {
  // Negative, NaN and infinite times become 0, so the layout adds up finite numbers only.
  return std::isfinite(value) && value > 0.0f ? value : 0.0;
}
}  // namespace

Sequence Sequence::Place(Placement placement, float time, const Tween& tween) const {
  SequenceCore* seq = OpenSequence(Live());
  TweenSystem& system = TweenSystem::Get();
  tween_detail::TweenCore* child = system.Resolve(tween.handle());
  if (!seq || !child) return *this;
  if (system.Adopt(seq, child)) seq->Add(placement, Seconds(time), child);
  return *this;
}

Sequence Sequence::PlaceCallback(Placement placement, float time,
                                 std::function<void()> callback) const {
  SequenceCore* seq = OpenSequence(Live());
  // Tested before the step is registered, so a refused call leaves no loose callback core in the
  // system.
  if (!seq) return *this;
  TweenSystem& system = TweenSystem::Get();
  auto step = std::make_unique<CallbackCore>(std::move(callback));
  tween_detail::TweenCore* child = system.Resolve(system.Add(std::move(step)));
  if (system.Adopt(seq, child)) seq->Add(placement, Seconds(time), child);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (SequenceCore* seq = OpenSequence(Live()))
    seq->Add(Placement::Interval, Seconds(seconds), nullptr);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (SequenceCore* seq = OpenSequence(Live()))
    seq->Add(Placement::PrependInterval, Seconds(seconds), nullptr);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  return PlaceCallback(Placement::Callback, 0, std::move(callback));
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  return PlaceCallback(Placement::InsertCallback, atSeconds, std::move(callback));
}

}  // namespace rs
