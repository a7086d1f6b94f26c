/*
 * Scalar, vector and quaternion helpers on GLM that take and return angles in degrees and convert
 * to radians around the trigonometric calls. The functions keep no state; SmoothDamp carries its
 * motion between calls in the caller's velocity. Degenerate input such as zero axes or parallel
 * directions is mostly caught before a division, and the rotation builders then fall back to
 * identity or to another construction.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace rs::math {

bool Approximately(float a, float b) {
  // The tolerance grows with the values: about 0.001 near 1000. The tiny floor lets two zeros pass
  // the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kSmallestFloat * 8.0f);
}
bool Approximately(Vector2 a, Vector2 b) { return Approximately(a.x, b.x) && Approximately(a.y, b.y); }
bool Approximately(Vector3 a, Vector3 b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}
bool NearlyEqual(Vector3 a, Vector3 b) { return SqrMagnitude(a - b) < 1e-10f; }

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works with a above b: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
  // Snapping within one step prevents overshoot. A negative maxDelta never snaps and moves away
  // from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float sqr = SqrMagnitude(delta);
  // Squaring loses the sign, so a negative distance is excluded explicitly; it moves away from the
  // target, as in the scalar version.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

// Floor makes negative values wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding just outside the range; length must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // A triangle wave: with t = 5 and length = 3, 3 - |5 - 3| = 1, already on the way back down.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// The result isn't wrapped: from 350 to 10 it ends at 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, to go the short way round: from 350 towards 30 by 15
  // gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring, as game cameras expect from SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e^-x that stays between 0 and 1 for large time steps.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the output has passed the real target. It then stops there, and velocity becomes
  // zero for a positive deltaTime.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits the length, not each axis, so the direction of travel is kept.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 originalTarget = target;
  target = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;
  // A positive dot product means the output lies beyond the target along the direction of travel.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }
Vector3 Normalized(Vector3 v) {
  float length = Magnitude(v);
  return length > 1e-5f ? v / length : Vector3{0.0f};
}
Vector2 Normalized(Vector2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? v / length : Vector2{0.0f};
}
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = SqrMagnitude(v);
  // A zero vector never passes this strict test, so the division is by a nonzero length.
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
Vector3 Project(Vector3 v, Vector3 onNormal) {
  float sqr = SqrMagnitude(onNormal);
  if (sqr < std::numeric_limits<float>::epsilon()) return Vector3{0.0f};
  // Dividing by the squared length means onNormal needn't be a unit vector. For a nearly zero
  // normal the projection is zero, so ProjectOnPlane returns v unchanged.
  return onNormal * (glm::dot(v, onNormal) / sqr);
}
// The normal must have unit length: (1, -1, 0) on normal (0, 1, 0) gives (1, 1, 0).
Vector3 Reflect(Vector3 direction, Vector3 normal) { return direction - 2.0f * glm::dot(normal, direction) * normal; }

float Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  float d = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}
float Angle(Vector2 from, Vector2 to) { return Angle(Vector3{from, 0.0f}, Vector3{to, 0.0f}); }
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float unsignedAngle = Angle(from, to);
  // Forward to right about up is +90. Parallel or opposite vectors have a zero cross product,
  // which Sign counts as positive.
  float s = Sign(glm::dot(axis, glm::cross(from, to)));
  return unsignedAngle * s;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3{0.0f}) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}
Quaternion Euler(float x, float y, float z) {
  // z first, then x, then y, about the world axes. The axes are unit length already, so they
  // skip AngleAxis's normalising (which would leave them exactly as they are): every animated
  // part turns through here each frame.
  return glm::angleAxis(y * kDeg2Rad, kUp) * glm::angleAxis(x * kDeg2Rad, kRight) *
         glm::angleAxis(z * kDeg2Rad, kForward);
}
Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(Quaternion q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[column][row]; the rotation is Ry * Rx * Rz.
  auto R = [&](int row, int col) { return m[col][row]; };
  float sx = Clamp(-R(1, 2), -1.0f, 1.0f);
  // Asin yields pitches from -90 to 90 only, so angles may not round-trip: Euler(100, 0, 0) comes
  // back as about (80, 180, 180), the same rotation.
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Looking straight up or down: only the sum of yaw and roll is defined, give it to yaw.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3{0.0f}) return kIdentity;
  Vector3 r = glm::cross(up, f);
  // With up parallel to forward there is no right vector to derive, so the shortest turn from +z
  // is used.
  if (SqrMagnitude(r) < 1e-12f) return FromToRotation(kForward, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = Normalized(from);
  Vector3 b = Normalized(to);
  if (a == Vector3{0.0f} || b == Vector3{0.0f}) return kIdentity;
  float d = glm::dot(a, b);
  if (d > 0.999999f) return kIdentity;
  // For opposite vectors the cross product vanishes, so any perpendicular axis serves for the half
  // turn; the second choice covers vectors along x.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(kRight, a);
    if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vector3 axis = glm::cross(a, b);
  // Normalising (1 + cos, cross) gives the half-angle quaternion without trigonometry: forward to
  // right is (1, 0, 1, 0), a 90 degree turn about up.
  Quaternion q(1.0f + d, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    // b and -b are the same rotation; the flip selects the shorter arc.
    b = -b;
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sin(angle) approaches zero, so a linear blend avoids dividing by
  // it.
  if (cosTheta > 0.9995f) return glm::normalize(Quaternion(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t),
                                                           glm::mix(a.y, b.y, t), glm::mix(a.z, b.z, t)));
  float angle = std::acos(cosTheta);
  return glm::normalize((std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle));
}
Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  // Follows the same arc as Slerp but not at constant angular speed.
  return glm::normalize(a * (1.0f - t) + b * t);
}
float Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Differences below roughly
  // 0.16 degrees count as 0, which makes RotateTowards snap to its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees left and a step of 30, t is 1/3; the minimum prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
Quaternion Inverse(Quaternion q) { return glm::inverse(q); }
Quaternion Normalize(Quaternion q) { return glm::normalize(q); }
Vector3 Rotate(Quaternion q, Vector3 v) { return q * v; }

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation, along the object's own axes, and leaves the
  // translation unscaled.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

}  // namespace rs::math
