// The shake and punch shortcuts of Tweens.
#include "engine/tween/offset_tween.h"
#include "engine/tween/tweens.h"

namespace rs::Tweens {
namespace {
using tween_detail::OffsetTweenCore;

// Also used for scale, where the offset is added and not multiplied: a scale of 2 with an offset
// of 0.5 gives 2.5.
Vector3 AddOffset(const Vector3& start, const Vector3& offset) {
  return start + offset;
}
// The factors must stay in this order, since quaternion products do not commute. An offset of zero
// degrees gives the start rotation back.
Quaternion TurnBy(const Quaternion& start, const Vector3& degrees) {
  return start * math::Euler(degrees);
}

// Builds the core that the position, rotation and scale variants share. The core reads the start
// value once, in Begin, and writes start combined with the current offset on each render, so
// offsets never pile up. Anything else written to the same property meanwhile is overwritten.
template <class Base, class Get, class Set>
Tween MakeOffsetTween(Transform* transform, float duration, std::vector<Vector3> offsets, Get get,
                      Set set, typename OffsetTweenCore<Base>::Combine combine) {
  // The lambdas outlive this call, so they hold a Ref and look the transform up on each use. Once
  // it is gone the getter yields a default value and the setter does nothing.
  Ref<Transform> ref(transform);
  auto core = std::make_unique<OffsetTweenCore<Base>>(
      [ref, get]() -> Base {
        Transform* t = ref.Get();
        return t ? get(*t) : Base{};
      },
      [ref, set](Base value) {
        if (Transform* t = ref.Get()) set(*t, value);
      },
      std::move(offsets), combine);
  core->duration = detail::CleanDuration(duration);
  // The target link lets Goto notice a destroyed transform and end the tween, or mute it inside a
  // sequence.
  return Tween(TweenSystem::Get().Add(std::move(core))).SetTarget(transform);
}

// Works on the local position, so the object still follows a moving parent while it shakes.
Tween OffsetPosition(Transform* transform, float duration, std::vector<Vector3> offsets) {
  return MakeOffsetTween<Vector3>(
      transform, duration, std::move(offsets), [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, &AddOffset);
}
// The offsets are degrees about each axis; TurnBy makes a rotation of them at each render.
Tween OffsetRotation(Transform* transform, float duration, std::vector<Vector3> offsets) {
  return MakeOffsetTween<Quaternion>(
      transform, duration, std::move(offsets), [](Transform& t) { return t.localRotation(); },
      [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, &TurnBy);
}
Tween OffsetScale(Transform* transform, float duration, std::vector<Vector3> offsets) {
  return MakeOffsetTween<Vector3>(
      transform, duration, std::move(offsets), [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, &AddOffset);
}
}  // namespace

// The swings are worked out now, but the position they start from is read only when the tween
// starts, after its delay.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  return OffsetPosition(transform, duration,
                        tween_detail::PunchOffsets(punch, vibrato, elasticity));
}
Tween PunchRotation(Transform* transform, Vector3 punchDegrees, float duration, int vibrato,
                    float elasticity) {
  return OffsetRotation(transform, duration,
                        tween_detail::PunchOffsets(punchDegrees, vibrato, elasticity));
}
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                 float elasticity) {
  return OffsetScale(transform, duration, tween_detail::PunchOffsets(punch, vibrato, elasticity));
}

// The jolts are drawn once, at this call, so loops and restarts repeat the same shake.
// ShakeOffsets needs the duration because vibrato counts jolts per second: 10 over 2 s asks for
// about 20.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut) {
  return OffsetPosition(
      transform, duration,
      tween_detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
  // The explicit Vector3 selects the overload above; passing the float on would call this function
  // again without end.
  return ShakePosition(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* transform, float duration, Vector3 strengthDegrees, int vibrato,
                    float randomness, bool fadeOut) {
  return OffsetRotation(
      transform, duration,
      tween_detail::ShakeOffsets(duration, strengthDegrees, vibrato, randomness, fadeOut));
}
Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees, int vibrato,
                    float randomness, bool fadeOut) {
  return ShakeRotation(transform, duration, Vector3(strengthDegrees), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato,
                 float randomness, bool fadeOut) {
  // Strength is in units of scale, not a share of the current one, because AddOffset adds it.
  return OffsetScale(transform, duration,
                     tween_detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}
Tween ShakeScale(Transform* transform, float duration, float strength, int vibrato,
                 float randomness, bool fadeOut) {
  return ShakeScale(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

}  // namespace rs::Tweens
