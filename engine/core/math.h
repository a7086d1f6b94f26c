#pragma once
// Math conventions of the game world on GLM. The world is left-handed: y up, z forward,
// x right. Angles at the API are in degrees. Euler angles apply z, then x, then y (about the
// world axes), so a yaw of 90 turns forward (+z) onto right (+x).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace rs {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;
// The smallest positive float; used by the game's approximate comparison.
inline constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

inline const Vector3 kZero{0, 0, 0};
inline const Vector3 kOne{1, 1, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};
inline const Quaternion kIdentity{1, 0, 0, 0};  // w, x, y, z

// |b - a| below the larger of 1e-6 * max(|a|, |b|) and 8 * the smallest positive float.
bool Approximately(float a, float b);
bool Approximately(Vector2 a, Vector2 b);  // axis by axis
bool Approximately(Vector3 a, Vector3 b);  // axis by axis
// Vectors closer than 1e-5 (squared distance below 1e-10): the usual vector equality.
bool NearlyEqual(Vector3 a, Vector3 b);

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // 0 when a == b; clamped to [0, 1]
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());
float Sign(float value);  // 1 for zero and positive values, -1 for negative ones

float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);
// The unit vector along v, or zero when |v| is at most 1e-5.
Vector3 Normalized(Vector3 v);
Vector2 Normalized(Vector2 v);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 Reflect(Vector3 direction, Vector3 normal);
// Unsigned angle between two vectors in degrees (0 when either is nearly zero).
float Angle(Vector3 from, Vector3 to);
float Angle(Vector2 from, Vector2 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible;
// identity when forward is zero.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3{0, 1, 0});
Quaternion FromToRotation(Vector3 from, Vector3 to);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
float Angle(Quaternion a, Quaternion b);  // degrees
Quaternion Inverse(Quaternion q);
Quaternion Normalize(Quaternion q);
Vector3 Rotate(Quaternion q, Vector3 v);

// Translation, rotation and scale into one matrix (T * R * S).
Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace math
}  // namespace rs
