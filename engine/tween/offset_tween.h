#pragma once
// OffsetTween: the core of shakes and punches. Both are a list of offsets from the start value
// at equal steps of the tween's progress, blended straight from one to the next; the first and
// the last offset are zero, so the value ends exactly where it started. Internal to
// engine/tween; reached through the Tweens::Shake* and Tweens::Punch* shortcuts.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_core.h"

namespace rs::tween_detail {

// Jolts for a shake, drawn from rs::Random: vibrato jolts per second of `duration`.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut);
// Swings for a punch: out by `punch`, back past the start by `elasticity`, smaller each time.
std::vector<Vector3> PunchOffsets(Vector3 punch, int vibrato, float elasticity);
// The offset at `progress` (0..1) of the list.
Vector3 OffsetAt(const std::vector<Vector3>& offsets, float progress);

template <class Base>
class OffsetTweenCore final : public TweenCore {
 public:
  using Combine = Base (*)(const Base& start, const Vector3& offset);
  OffsetTweenCore(std::function<Base()> getter, std::function<void(Base)> setter,
                  std::vector<Vector3> offsets, Combine combine)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        offsets_(std::move(offsets)),
        combine_(combine) {
    ease = Ease::Linear;
  }

 protected:
  void Begin() override { start_ = getter_(); }
  void Render(const Playhead&, const Playhead& to, bool) override {
    setter_(combine_(start_, OffsetAt(offsets_, EasedFraction(to))));
  }

 private:
  std::function<Base()> getter_;
  std::function<void(Base)> setter_;
  std::vector<Vector3> offsets_;
  Combine combine_;
  Base start_{};
};

}  // namespace rs::tween_detail
