#pragma once
// ITriggeredByCameraBounds: something that wakes when the camera's view box reaches it and
// sleeps when the box has passed (enemies, objects switched by DisabledByCameraObject). The
// CameraBounds trigger calls it for the collider that entered or left.

namespace roadsquad {

class ITriggeredByCameraBounds {
 public:
  virtual ~ITriggeredByCameraBounds() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

}  // namespace roadsquad
