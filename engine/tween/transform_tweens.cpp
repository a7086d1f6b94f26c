// The Transform shortcuts of Tweens: moves, rotations and scales.
#include "engine/tween/tweens.h"

namespace rs::Tweens {
namespace {
// One axis of a position: reads it, and writes it leaving the other two alone.
template <int Axis>
Tween MoveAxis(Transform* transform, float value, float duration, bool local) {
  return ToOn(
      transform, [local](Transform& t) { return (local ? t.localPosition() : t.position())[Axis]; },
      [local](Transform& t, float v) {
        // Read afresh on every write, so a MoveX and a MoveY can run together on one object.
        // Keeping the position from the start would undo what the other tween wrote.
        Vector3 p = local ? t.localPosition() : t.position();
        p[Axis] = v;
        local ? t.SetLocalPosition(p) : t.SetPosition(p);
      },
      value, duration);
}

// Blends three angles and builds a quaternion only when writing. From 0 to 720 about one axis, a
// quarter of the way is 180 degrees, while a quaternion end would equal the start. The start
// angles are read back from the rotation, so whole turns made by an earlier tween are not
// remembered.
Tween RotateEuler(Transform* transform, Vector3 euler, float duration, bool local) {
  // Through the angles themselves, so a turn of more than 360 degrees is kept.
  return ToOn(
      transform,
      [local](Transform& t) { return math::EulerAngles(local ? t.localRotation() : t.rotation()); },
      [local](Transform& t, Vector3 v) {
        local ? t.SetLocalRotation(math::Euler(v)) : t.SetRotation(math::Euler(v));
      },
      euler, duration);
}
}  // namespace

// Writes the world position at each step, so a parent that moves meanwhile does not carry the
// object off its course; LocalMove keeps to the parent's space instead.
Tween Move(Transform* transform, Vector3 position, float duration) {
  return ToOn(
      transform, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); }, position, duration);
}
// The template argument is the index into Vector3 (0, 1, 2 for x, y, z), and the last argument
// selects world or local space.
Tween MoveX(Transform* transform, float x, float duration) {
  return MoveAxis<0>(transform, x, duration, false);
}
Tween MoveY(Transform* transform, float y, float duration) {
  return MoveAxis<1>(transform, y, duration, false);
}
Tween MoveZ(Transform* transform, float z, float duration) {
  return MoveAxis<2>(transform, z, duration, false);
}

Tween LocalMove(Transform* transform, Vector3 localPosition, float duration) {
  return ToOn(
      transform, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, localPosition, duration);
}
Tween LocalMoveX(Transform* transform, float x, float duration) {
  return MoveAxis<0>(transform, x, duration, true);
}
Tween LocalMoveY(Transform* transform, float y, float duration) {
  return MoveAxis<1>(transform, y, duration, true);
}
Tween LocalMoveZ(Transform* transform, float z, float duration) {
  return MoveAxis<2>(transform, z, duration, true);
}

Tween Rotate(Transform* transform, Quaternion rotation, float duration) {
  return ToOn(
      transform, [](Transform& t) { return t.rotation(); },
      [](Transform& t, Quaternion q) { t.SetRotation(q); }, rotation, duration);
}
// FastBeyond360 keeps whole turns: from 0, an end of 370 about one axis turns through 370 degrees.
// Other modes go through a quaternion, where 370 is the same end as 10.
Tween Rotate(Transform* transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return RotateEuler(transform, eulerDegrees, duration, false);
  return Rotate(transform, math::Euler(eulerDegrees), duration);
}

Tween LocalRotate(Transform* transform, Quaternion localRotation, float duration) {
  return ToOn(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, localRotation, duration);
}
Tween LocalRotate(Transform* transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return RotateEuler(transform, eulerDegrees, duration, true);
  // The Quaternion argument picks the overload without a mode, so this does not call itself.
  return LocalRotate(transform, math::Euler(eulerDegrees), duration);
}

Tween Scale(Transform* transform, Vector3 localScale, float duration) {
  return ToOn(
      transform, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, localScale, duration);
}
// All three axes get the same end value, so a scale of (1, 2, 1) sent to 1.5 ends as (1.5, 1.5,
// 1.5).
Tween Scale(Transform* transform, float uniformScale, float duration) {
  return Scale(transform, Vector3(uniformScale), duration);
}

}  // namespace rs::Tweens
