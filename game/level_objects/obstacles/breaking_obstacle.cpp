#include "game/level_objects/obstacles/breaking_obstacle.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace roadsquad {

void BreakingObstacle::Break() {
  for (const rs::Ref<rs::Rigidbody>& body : bodies)
    if (rs::Rigidbody* piece = body.Get()) piece->SetIsKinematic(false);
  for (const rs::Ref<rs::Collider>& collider : colliders)
    if (rs::Collider* piece = collider.Get()) piece->SetEnabled(true);
}

void BreakingObstacle::Explode(float force, rs::Vector3 position, float radius) {
  // Pieces broken this very frame join the physics world only at the next step; until then
  // the push would be measured from where their bodies were made, not where they are.
  rs::Physics::SyncTransforms();
  for (const rs::Ref<rs::Rigidbody>& body : bodies)
    if (rs::Rigidbody* piece = body.Get()) piece->AddExplosionForce(force, position, radius);
}

void BreakingObstacle::FindAll() {
  std::vector<rs::Rigidbody*> foundBodies;
  std::vector<rs::Collider*> foundColliders;
  gameObject()->GetComponentsInChildren(foundBodies, true);
  gameObject()->GetComponentsInChildren(foundColliders, true);
  bodies.assign(foundBodies.begin(), foundBodies.end());
  colliders.assign(foundColliders.begin(), foundColliders.end());
}

void BreakingObstacle::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("bodies", bodies);
  v.Field("colliders", colliders);
}

}  // namespace roadsquad
