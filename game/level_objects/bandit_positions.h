#pragma once
// BanditPositions: the three places of one bandit of an ambush: where it is created, where it
// walks to when the ambush starts, and where it walks away to (and vanishes) after a payment.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

class BanditPositions : public rs::Component {
  RS_COMPONENT(BanditPositions)

 public:
  rs::Ref<rs::Transform> spawnTransform;
  rs::Ref<rs::Transform> moveTransform;
  rs::Ref<rs::Transform> moveOutTransform;

  void VisitFields(rs::FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("spawnTransform", spawnTransform);
    v.Field("moveTransform", moveTransform);
    v.Field("moveOutTransform", moveOutTransform);
  }
};

}  // namespace roadsquad
