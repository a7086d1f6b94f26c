#pragma once
// ValueTween: the core of a tween of one value read by a getter and written by a setter
// (float, Vector2/3/4, Quaternion, Color). TweenValueTraits says how each type blends, adds
// up (relative tweens, incremental loops) and measures distance (speed-based tweens).
// Internal to engine/tween; reached through Tweens::To and the shortcuts.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/tween/tween_core.h"

namespace rs {

template <class T>
struct TweenValueTraits;

template <class T>
concept TweenableValue = requires {
  sizeof(TweenValueTraits<T>);
};

// Vectors and plain numbers blend component by component.
template <class T>
struct LinearTweenValueTraits {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& change) { return a + change; }
  static T Change(const T& from, const T& to) { return to - from; }
  static T Scale(const T& change, double times) { return change * static_cast<float>(times); }
};

template <>
struct TweenValueTraits<float> : LinearTweenValueTraits<float> {
  static float Distance(float a, float b) { return std::fabs(b - a); }
};
template <>
struct TweenValueTraits<Vector2> : LinearTweenValueTraits<Vector2> {
  static float Distance(const Vector2& a, const Vector2& b) { return glm::length(b - a); }
};
template <>
struct TweenValueTraits<Vector3> : LinearTweenValueTraits<Vector3> {
  static float Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }
};
template <>
struct TweenValueTraits<Vector4> : LinearTweenValueTraits<Vector4> {
  static float Distance(const Vector4& a, const Vector4& b) { return glm::length(b - a); }
};

template <>
struct TweenValueTraits<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  static Color Add(const Color& a, const Color& change) { return a + change; }
  static Color Change(const Color& from, const Color& to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
  }
  static Color Scale(const Color& change, double times) {
    return change * static_cast<float>(times);
  }
  static float Distance(const Color& a, const Color& b) {
    const Color d = Change(a, b);
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};

// Rotations blend along the shorter arc; a change is the rotation applied after the start.
template <>
struct TweenValueTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return math::SlerpUnclamped(a, b, t);
  }
  static Quaternion Add(const Quaternion& a, const Quaternion& change) {
    return math::Normalize(a * change);
  }
  static Quaternion Change(const Quaternion& from, const Quaternion& to) {
    Quaternion d = math::Normalize(math::Inverse(from) * to);
    if (d.w < 0) d = -d;
    return d;
  }
  static Quaternion Scale(const Quaternion& change, double times) {
    const float angle = glm::angle(change);
    if (angle < 1e-6f) return math::kIdentity;
    return glm::angleAxis(static_cast<float>(angle * times), glm::axis(change));
  }
  static float Distance(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }
};

namespace tween_detail {

template <TweenableValue T>
class ValueTweenCore final : public TweenCore {
 public:
  using Traits = TweenValueTraits<T>;
  ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

  bool MakeFrom() override {
    if (started || fromSet_ || !getter_) return false;
    const T current = getter_();
    start_ = relative ? Traits::Add(current, endValue_) : endValue_;
    endValue_ = current;
    relative = false;
    fromSet_ = true;
    if (setter_) setter_(start_);  // jump now, so nothing shows the end value during a delay
    return true;
  }

 protected:
  void Begin() override {
    if (!fromSet_) start_ = getter_ ? getter_() : endValue_;
    const T end = relative ? Traits::Add(start_, endValue_) : endValue_;
    change_ = Traits::Change(start_, end);
    if (speedBased) {
      // `duration` was given as units per second.
      const float speed = duration;
      duration = speed > 0.0f ? Traits::Distance(start_, end) / speed : 0.0f;
    }
  }

  void Render(const Playhead&, const Playhead& to, bool) override {
    const float e = EasedFraction(to);
    T from = start_;
    if (loopType == LoopType::Incremental && to.loop > 0)
      from = Traits::Add(start_, Traits::Scale(change_, static_cast<double>(to.loop)));
    if (setter_) setter_(Traits::Lerp(from, Traits::Add(from, change_), e));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endValue_;
  T start_{};
  T change_{};
  bool fromSet_ = false;
};

}  // namespace tween_detail
}  // namespace rs
