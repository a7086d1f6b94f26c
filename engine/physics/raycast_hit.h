#pragma once
// Ray and RaycastHit: what a ray cast takes and what it reports about the collider it met.

#include "engine/core/math.h"

namespace rs {

class Collider;
class Rigidbody;
class Transform;

// A half-line from origin along direction (the direction need not be normalised).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + math::Normalized(direction) * distance; }
};

// One hit of a ray cast. transform is the rigid body's transform when the collider belongs to
// one, else the collider's own.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // unit, facing the ray's origin side of the surface
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

// Whether a query reports trigger colliders: as the project setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace rs
