#pragma once
// DisabledByCameraObject: keeps a set of scene objects (decor, particles, idle crowds of
// props) switched off until the camera's view box reaches this object's collider, and off
// again once the box has passed. The objects start off when this object is created.
//
// An entry that is this object itself or one of its parents is left alone (with a warning):
// switching it off would take this object's collider out of the box for good.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/level_objects/triggers/i_triggered_by_camera_bounds.h"

namespace roadsquad {

class DisabledByCameraObject : public rs::Component, public ITriggeredByCameraBounds {
  RS_COMPONENT(DisabledByCameraObject)

 public:
  std::vector<rs::Ref<rs::GameObject>> triggeredObjects;

  void Awake() override;
  void Enter() override;
  void Exit() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void SetObjectsActive(bool active);
  bool warned_ = false;
};

}  // namespace roadsquad
