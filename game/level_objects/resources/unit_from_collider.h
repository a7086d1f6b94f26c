#pragma once
// UnitFromCollider: the crowd member whose body touched a resource's trigger. Only solid
// colliders count: a unit's detection and zone triggers reach metres around it and would
// pull items from far away.

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

template <class Unit>
Unit* UnitFromCollider(rs::Collider* collider) {
  if (!collider || collider->IsDestroyed() || collider->isTrigger()) return nullptr;
  if (Unit* unit = collider->GetComponent<Unit>()) return unit;
  if (rs::Rigidbody* body = collider->attachedRigidbody()) return body->GetComponent<Unit>();
  return nullptr;
}

}  // namespace roadsquad
