#pragma once
// CollisionChecker: hands its collider's trigger and contact notifications to whoever listens.
// Gates, resources, teleports and ambush checkers build their zones from it instead of each
// zone object needing its own script:
//
//   zone->OnTriggerEnterEvent.Add(this, &Gate::ShowZone_OnTriggerEnterEvent);
//
// It raises each event with exactly what the physics reported and does nothing else; while it
// is disabled the physics does not call it, so it raises nothing.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace roadsquad {

class CollisionChecker : public rs::Component {
  RS_COMPONENT(CollisionChecker)

 public:
  rs::Event<rs::Collider*> OnTriggerEnterEvent;
  rs::Event<rs::Collider*> OnTriggerExitEvent;
  rs::Event<const rs::Collision&> OnCollisionEnterEvent;
  rs::Event<const rs::Collision&> OnCollisionExitEvent;

  void OnTriggerEnter(rs::Collider* other) override { OnTriggerEnterEvent(other); }
  void OnTriggerExit(rs::Collider* other) override { OnTriggerExitEvent(other); }
  void OnCollisionEnter(const rs::Collision& collision) override {
    OnCollisionEnterEvent(collision);
  }
  void OnCollisionExit(const rs::Collision& collision) override { OnCollisionExitEvent(collision); }
};

}  // namespace roadsquad
