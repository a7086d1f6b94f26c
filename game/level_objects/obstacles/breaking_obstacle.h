#pragma once
// BreakingObstacle: the broken version of a breakable prop, a set of pieces authored with
// kinematic bodies and disabled colliders so they hold the prop's shape until Break lets them
// fall apart under physics. An explosion then blows the pieces away from its centre.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

class BreakingObstacle : public rs::Component {
  RS_COMPONENT(BreakingObstacle)

 public:
  std::vector<rs::Ref<rs::Rigidbody>> bodies;
  std::vector<rs::Ref<rs::Collider>> colliders;

  // Every piece body becomes dynamic and every piece collider is switched on.
  void Break();
  // An explosion push (force, centre, radius) on every piece body.
  void Explode(float force, rs::Vector3 position, float radius);
  // Editing aid: fills both lists with every body and collider below this object.
  void FindAll();

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
