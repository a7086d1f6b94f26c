#pragma once
// Resource: one physical currency item (Money, Oil or Steel) dropped by a chest, a building or
// a dying enemy. Its value enters the stored balance the moment it is created (quitting loses
// nothing) and the visible balance when a crowd member picks it up.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/common/resource_type.h"

namespace rs {
class Rigidbody;
}

namespace roadsquad {

class Resource : public rs::Component {
  RS_COMPONENT(Resource)

 public:
  ResourceType resourceType = ResourceType::Money;
  int amount = 0;

  // Sets how much currency the item carries and credits it to the stored balance at once.
  void Initialize(int count);
  // Holds the magnet back a little longer, so items of one burst fly in one after another.
  void IncreaseFlyDelay(float delay);

  rs::Rigidbody* Rigidbody() const;
  ResourceType GetResourceType() const { return resourceType; }

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
