#pragma once
// CameraBounds: sits on the box trigger that OcclusionField sizes to the ground the game camera
// sees. Whatever enters the box and carries an ITriggeredByCameraBounds is told Enter, and Exit
// when it leaves, so enemies and props far off screen stay asleep.

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace roadsquad {

class ITriggeredByCameraBounds;

class CameraBounds : public rs::Component {
  RS_COMPONENT(CameraBounds)

 public:
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

  // The listener a collider stands for: the first ITriggeredByCameraBounds on the collider's
  // object, else on the object of the body it belongs to; null when there is none.
  static ITriggeredByCameraBounds* ListenerOf(rs::Collider* collider);
};

}  // namespace roadsquad
