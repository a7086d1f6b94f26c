#pragma once
// Teleport: a pair of linked entrances. The leader point walking into one sends the whole crowd
// to the arrival point of the other, behind the full-screen transition: an interstitial is
// asked for, the crowd is hidden, the entry camera takes the picture, then the exit camera,
// the crowd appears at the far end and the crowd camera takes over again. After a use the
// teleport stays closed for teleportBlockTime seconds, so the arrival entrance cannot send the
// crowd straight back.

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace rs {
class Collider;
}

namespace roadsquad {

class CollisionChecker;

class Teleport : public rs::Component {
  RS_COMPONENT(Teleport)

 public:
  static constexpr int CAMERA_ON_PRIORITY = 100;

  // The crowd was sent through (true: from the first entrance); the autopilot listens.
  static inline rs::Event<bool> OnTeleported;

  rs::Ref<CollisionChecker> firstEnter;
  rs::Ref<CollisionChecker> secondEnter;
  rs::Ref<rs::Transform> firstEnterTransform;
  rs::Ref<rs::Transform> secondEnterTransform;
  rs::Ref<rs::VirtualCamera> firstEnterVirtualCamera;
  rs::Ref<rs::VirtualCamera> secondEnterVirtualCamera;
  float teleportBlockTime = 3.0f;

  // Sends the crowd from one entrance to the other's arrival point; nothing while closed.
  void TeleportCharacters(bool isFromFirstPoint);

  bool IsTeleportBlocked() const { return isTeleportBlocked; }
  bool IsFromFirstPoint() const { return isFromFirstPoint; }
  float CurrentBlockTime() const { return currentBlockTime; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void FirstEnter_OnTriggerEnterEvent(rs::Collider* other);
  void SecondEnter_OnTriggerEnterEvent(rs::Collider* other);
  void ArriveAt(rs::Vector3 target, rs::VirtualCamera* entry, rs::VirtualCamera* exit);
  static void SetCameraOn(rs::VirtualCamera* camera, bool isOn);

  bool isTeleportBlocked = false;
  float currentBlockTime = 0.0f;
  bool isFromFirstPoint = false;
  rs::Ref<CollisionChecker> subscribedFirst;
  rs::Ref<CollisionChecker> subscribedSecond;
};

}  // namespace roadsquad
