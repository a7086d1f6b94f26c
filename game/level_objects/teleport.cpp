/*
 * Moves the crowd between two entrances in two stages joined by camera callbacks.
 * TeleportCharacters closes the teleport, hides the crowd and switches to the entry camera;
 * ArriveAt, run once the camera has changed, moves and shows the crowd under the exit camera, and
 * a last callback returns control to the crowd camera. Without a camera controller the stages run
 * straight through in one call. Update reopens the teleport by its own timer, independent of those
 * stages.
 */
#include "game/level_objects/teleport.h"

#include "engine/core/time.h"
#include "game/ads/quillo_controller.h"
#include "game/camera/camera_controller.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/ui/window_manager.h"
#include "game/units/joystick.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {

// Treats a controller that is being destroyed like an absent one, so callers need a single null
// check.
CameraController* Cameras() {
  CameraController* cameras = CameraController::InstanceIfExists();
  return cameras && !cameras->IsDestroyed() ? cameras : nullptr;
}

}  // namespace

void Teleport::Awake() {
  currentBlockTime = 0;
  if (CollisionChecker* first = firstEnter.Get()) {
    first->OnTriggerEnterEvent.Add(this, &Teleport::FirstEnter_OnTriggerEnterEvent);
    // Remembers the checker actually subscribed to, so OnDestroy unsubscribes from that one even
    // if the public field has been reassigned since.
    subscribedFirst = first;
  }
  if (CollisionChecker* second = secondEnter.Get()) {
    second->OnTriggerEnterEvent.Add(this, &Teleport::SecondEnter_OnTriggerEnterEvent);
    subscribedSecond = second;
  }
}

void Teleport::OnDestroy() {
  if (CollisionChecker* first = subscribedFirst.Get()) first->OnTriggerEnterEvent.RemoveAll(this);
  if (CollisionChecker* second = subscribedSecond.Get())
    second->OnTriggerEnterEvent.RemoveAll(this);
}

void Teleport::FirstEnter_OnTriggerEnterEvent(rs::Collider* other) {
  if (PointToFollow::FromCollider(other)) TeleportCharacters(true);
}

void Teleport::SecondEnter_OnTriggerEnterEvent(rs::Collider* other) {
  if (PointToFollow::FromCollider(other)) TeleportCharacters(false);
}

void Teleport::SetCameraOn(rs::VirtualCamera* camera, bool isOn) {
  if (!camera) return;
  // The priority is raised only when switching on; a camera switched off keeps it and is simply
  // disabled.
  if (isOn) camera->priority = CAMERA_ON_PRIORITY;
  camera->SetEnabled(isOn);
}

void Teleport::TeleportCharacters(bool fromFirst) {
  if (isTeleportBlocked) return;
  isFromFirstPoint = fromFirst;
  // The destination belongs to the opposite entrance: coming from the first, the crowd lands at
  // secondEnterTransform. If it is not set, the method returns before blocking, so the teleport
  // stays open.
  rs::Transform* arrival = (fromFirst ? secondEnterTransform : firstEnterTransform).Get();
  if (!arrival) return;
  // Closed before anything moves, so a trigger raised during the trip or by the arrival itself is
  // ignored.
  isTeleportBlocked = true;
  currentBlockTime = 0;
  QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_TELEPORT);

  if (PlayerController* crowd = PlayerController::Current()) crowd->EnableCharacters(false);
  CameraController* cameras = Cameras();
  if (cameras) cameras->DisableCurrentVirtualCamera();
  if (Joystick* stick = Joystick::InstanceIfExists(); stick && !stick->IsDestroyed())
    stick->Release();

  rs::VirtualCamera* entry = (fromFirst ? firstEnterVirtualCamera : secondEnterVirtualCamera).Get();
  rs::VirtualCamera* exit = (fromFirst ? secondEnterVirtualCamera : firstEnterVirtualCamera).Get();
  SetCameraOn(entry, true);
  if (WindowManager* windows = WindowManager::InstanceIfExists()) windows->ShowTransition();
  // Read now and passed on by value, so the later callback does not need the arrival transform to
  // exist.
  const rs::Vector3 target = arrival->position();
  if (!cameras) {
    ArriveAt(target, entry, exit);
    return;
  }
  // The callback may run after the teleport or its cameras are destroyed; the Refs let it skip the
  // teleport or pass null cameras, which SetCameraOn accepts.
  rs::Ref<Teleport> self(this);
  rs::Ref<rs::VirtualCamera> entryRef(entry);
  rs::Ref<rs::VirtualCamera> exitRef(exit);
  CameraController::AddCameraChangedCallback([self, target, entryRef, exitRef] {
    if (Teleport* teleport = self.Get()) teleport->ArriveAt(target, entryRef.Get(), exitRef.Get());
  });
}

void Teleport::ArriveAt(rs::Vector3 target, rs::VirtualCamera* entry, rs::VirtualCamera* exit) {
  SetCameraOn(entry, false);
  SetCameraOn(exit, true);
  if (PlayerController* crowd = PlayerController::Current()) {
    // The crowd is moved while still disabled and enabled only at the target, so it is not seen at
    // the old spot.
    crowd->TeleportateCharacters(target);
    crowd->EnableCharacters(true);
  }
  if (WindowManager* windows = WindowManager::InstanceIfExists()) windows->HideTransition();
  OnTeleported(isFromFirstPoint);
  rs::Ref<rs::VirtualCamera> exitRef(exit);
  // Captures only the exit camera and not this teleport, so the crowd camera comes back even if
  // the teleport has been destroyed meanwhile.
  auto handBack = [exitRef] {
    SetCameraOn(exitRef.Get(), false);
    if (CameraController* cameras = Cameras()) cameras->EnableCurrentVirtualCamera();
  };
  if (Cameras())
    CameraController::AddCameraChangedCallback(handBack);
  else
    handBack();
}

void Teleport::Update() {
  if (!isTeleportBlocked) return;
  // Counts from the moment of departure, so the camera changes use up part of the wait. With
  // teleportBlockTime 3 and steps of 0.5 s, the sixth update reopens it.
  currentBlockTime += rs::Time::deltaTime();
  if (currentBlockTime >= teleportBlockTime) {
    isTeleportBlocked = false;
    currentBlockTime = 0;
  }
}

void Teleport::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("firstEnter", firstEnter);
  v.Field("secondEnter", secondEnter);
  v.Field("firstEnterTransform", firstEnterTransform);
  v.Field("secondEnterTransform", secondEnterTransform);
  v.Field("firstEnterVirtualCamera", firstEnterVirtualCamera);
  v.Field("secondEnterVirtualCamera", secondEnterVirtualCamera);
  v.Field("teleportBlockTime", teleportBlockTime);
}

}  // namespace roadsquad
