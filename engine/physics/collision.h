#pragma once
// Collision and ContactPoint: what OnCollisionEnter / OnCollisionExit receive. Each component
// gets the collision seen from its own side: `collider` and `rigidbody` are the other side,
// normals point from the other side toward this one, relativeVelocity is the other side's
// velocity minus this side's just before the step that made the contact (a box falling onto
// the ground sees +y). Exits carry no contact points.

#include <vector>

#include "engine/core/math.h"

namespace rs {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};     // from the other collider toward this one
  float separation = 0.0f;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other side's collider (of the first contact)
  Rigidbody* rigidbody = nullptr;  // the other side's body; null for a static collider
  Transform* transform = nullptr;  // the other body's transform, else the other collider's
  GameObject* gameObject = nullptr;
  Collider* thisCollider = nullptr;
  Rigidbody* thisRigidbody = nullptr;
  Vector3 relativeVelocity{0.0f};
  Vector3 impulse{
      0.0f};  // total impulse the solver applied on this side in the contact's first step
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const {
    return contacts.at(static_cast<size_t>(index));
  }
};

}  // namespace rs
