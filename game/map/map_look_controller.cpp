/*
 * Moves and zooms the map camera and turns the planet, fed by the static events of the two drag
 * sources and by the mouse wheel. The camera's position comes from the intro tween first, then
 * from LateUpdate while it is locked to the player; otherwise it stands still and drags turn the
 * planet instead. isRotateEnabled gates the input handlers, and isZoomEnabled keeps one-finger
 * drags out during a pinch. InitializeCamera has to finish before LockToPlayer is of use, since
 * its end records the offset that the lock holds.
 */
#include "game/map/map_look_controller.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/map/drag_controller.h"
#include "game/map/two_fingers_drag_controller.h"

namespace roadsquad {

void MapLookController::Awake() {
  DragController::OnDragBegin.Add(this, &MapLookController::DragController_OnDragBegin);
  DragController::OnProcessDrag.Add(this, &MapLookController::DragController_OnProcessDrag);
  DragController::OnDragEnd.Add(this, &MapLookController::DragController_OnDragEnd);
  TwoFingersDragController::OnFingersDown.Add(
      this, &MapLookController::TwoFingersDragController_OnFingersDown);
  TwoFingersDragController::OnFingersDrag.Add(
      this, &MapLookController::TwoFingersDragController_OnFingersDrag);
  TwoFingersDragController::OnFingersUp.Add(
      this, &MapLookController::TwoFingersDragController_OnFingersUp);
  if (rs::Camera* camera = mainCamera.Get()) initFov = camera->fieldOfView;
}

// The events are static and outlive this component, so each subscription made in Awake has to be
// undone here.
void MapLookController::OnDestroy() {
  rs::Tweens::Kill(this);
  DragController::OnDragBegin.RemoveAll(this);
  DragController::OnProcessDrag.RemoveAll(this);
  DragController::OnDragEnd.RemoveAll(this);
  TwoFingersDragController::OnFingersDown.RemoveAll(this);
  TwoFingersDragController::OnFingersDrag.RemoveAll(this);
  TwoFingersDragController::OnFingersUp.RemoveAll(this);
}

// The offset is given in the player's own axes, so it means the same view anywhere on the planet.
// Without a player the result is the world origin.
rs::Vector3 MapLookController::NormalCameraPosition() const {
  MapPlayer* player = mapPlayer.Get();
  if (!player) return rs::Vector3(0.0f);
  rs::Transform* t = player->transform();
  return t->position() + t->TransformDirection(targetStartCameraMoveOffset);
}

void MapLookController::InitializeCamera(MapPlayer* player, std::function<void()> callback) {
  mapPlayer = player;
  rs::Camera* camera = mainCamera.Get();
  // The callback still runs, so a map lacking a camera or a player goes on to its window instead
  // of waiting for a flight that never starts.
  if (!camera || !player) {
    if (callback) callback();
    return;
  }
  rs::Transform* cameraTransform = camera->transform();
  rs::Transform* playerTransform = player->transform();
  cameraTransform->SetPosition(playerTransform->position() +
                               playerTransform->TransformDirection(startCameraMoveOffset));
  // The field of view to return to before the crowd is followed; it has to be read before the
  // player can zoom.
  initFov = camera->fieldOfView;
  // While this is set, LateUpdate keeps aiming at the player as the tween moves the camera; the
  // call below covers the time until then.
  isIntroFlying = true;
  LookAtPlayer();
  rs::Ref<MapLookController> self(this);
  startCameraMoveAnimationInfo
      .Setup(rs::Tweens::Move(cameraTransform, NormalCameraPosition(),
                              startCameraMoveAnimationInfo.duration),
             this)
      .OnComplete([self, callback = std::move(callback)] {
        // The offset is measured where the flight really ended and stored before the callback,
        // which may lock the camera at once.
        if (MapLookController* look = self.Get()) {
          look->isIntroFlying = false;
          if (MapPlayer* walker = look->mapPlayer.Get(); walker && look->mainCamera)
            look->originDirectionToCamera =
                look->mainCamera->transform()->position() - walker->transform()->position();
        }
        // Runs even when this component is gone, so the callback has to check its own objects.
        if (callback) callback();
      });
}

void MapLookController::LookAtPlayer() {
  rs::Camera* camera = mainCamera.Get();
  MapPlayer* player = mapPlayer.Get();
  if (!camera || !player) return;
  rs::Transform* cameraTransform = camera->transform();
  const rs::Vector3 toPlayer = player->transform()->position() - cameraTransform->position();
  // With the camera practically on the player there is no direction to look in, so the old
  // rotation stays.
  if (glm::length(toPlayer) < 1e-4f) return;
  // The player's up, not the world's, keeps the crowd upright in the picture on every side of the
  // planet.
  cameraTransform->SetRotation(rs::math::LookRotation(toPlayer, player->transform()->up()));
}

void MapLookController::Update() {
  // Desktop: the mouse wheel zooms like a pinch.
  rs::Camera* camera = mainCamera.Get();
  if (!isRotateEnabled || !camera) return;
  const float wheel = rs::Input::mouseScrollDelta().y;
  // At 60 degrees with a step of 2, one notch forward asks for 58, which is then clamped to the
  // zoom range.
  if (wheel != 0.0f) SetFieldOfView(camera->fieldOfView - wheel * wheelZoomStep);
}

// The position is set before the aim, because the aim is worked out from it. The offset is a world
// vector, so the camera does not swing round when the crowd turns on the spot.
void MapLookController::LateUpdate() {
  MapPlayer* player = mapPlayer.Get();
  if (isLockToPlayerCamera && player && mainCamera)
    mainCamera->transform()->SetPosition(player->transform()->position() + originDirectionToCamera);
  if (isLockToPlayerCamera || isIntroFlying) LookAtPlayer();
}

// Only zooming by hand is held to the range; the tweens write the field of view directly and may
// leave it.
void MapLookController::SetFieldOfView(float degrees) {
  if (rs::Camera* camera = mainCamera.Get()) camera->fieldOfView = minMaxCameraZoom.Clamp(degrees);
}

void MapLookController::DragController_OnDragBegin(rs::Vector2 viewportPosition) {
  if (!isRotateEnabled || isZoomEnabled) return;
  lastViewportPosition = viewportPosition;
  OnPressDown();
}

// The turn is worked out from the last position stored here, and the event's second value is not
// used.
void MapLookController::DragController_OnProcessDrag(rs::Vector2 viewportPosition, rs::Vector2) {
  if (!isRotateEnabled || isZoomEnabled) return;
  rs::Camera* camera = mainCamera.Get();
  rs::Transform* planet = planetCenter.Get();
  const rs::Vector2 d = viewportPosition - lastViewportPosition;
  // Stored before the checks below, so a step they reject is not added to the next one.
  lastViewportPosition = viewportPosition;
  if (!camera || !planet || glm::length(d) <= 1e-5f) return;
  const rs::Vector2 n = glm::normalize(d);
  rs::Transform* view = camera->transform();
  // The axis lies in the picture plane at right angles to the drag: a drag to the right gives the
  // camera's down axis, a drag upwards its right axis. With a sensitivity of 180, a drag of 0.1
  // turns the planet by 18 degrees.
  const rs::Vector3 axis = view->up() * -n.x - view->right() * -n.y;
  if (glm::length(axis) < 1e-6f) return;
  const rs::Quaternion turn = rs::math::AngleAxis(glm::length(d) * sensitivity, glm::normalize(axis));
  // Multiplying from the left turns about the world axis just found, however the planet was turned
  // before.
  planet->SetRotation(turn * planet->rotation());
}

void MapLookController::DragController_OnDragEnd() {
  if (!isRotateEnabled) return;
  OnPressUp();
}

void MapLookController::TwoFingersDragController_OnFingersDown(rs::Vector2 first,
                                                               rs::Vector2 second) {
  if (!isRotateEnabled) return;
  lastFingersMagnitude = glm::length(second - first);
  isZoomEnabled = true;
}

void MapLookController::TwoFingersDragController_OnFingersDrag(rs::Vector2 first,
                                                               rs::Vector2 second) {
  if (!isRotateEnabled || !isZoomEnabled) return;
  // Each event applies only the change since the last one: from 0.2 to 0.3 apart with a zoomSpeed
  // of 50, the field of view drops by 5 degrees.
  const float magnitude = glm::length(second - first);
  // Spreading the fingers zooms in.
  if (rs::Camera* camera = mainCamera.Get())
    SetFieldOfView(camera->fieldOfView - (magnitude - lastFingersMagnitude) * zoomSpeed);
  lastFingersMagnitude = magnitude;
}

void MapLookController::TwoFingersDragController_OnFingersUp() {
  if (!isRotateEnabled) return;
  isZoomEnabled = false;
}

void MapLookController::TweenFieldOfView(float target, const AnimationInfo& timing) {
  rs::Camera* camera = mainCamera.Get();
  if (!camera) return;
  const float start = camera->fieldOfView;
  rs::Ref<rs::Camera> zoomed(camera);
  // The tween runs a progress value and the view is blended from it: from 60 to 30, a progress of
  // 0.5 gives 45. The clamp stops an overshooting ease from going past the target.
  timing.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, timing.duration,
                                        [zoomed, start, target](float value) {
                                          if (rs::Camera* c = zoomed.Get())
                                            c->fieldOfView =
                                                start + std::clamp(value, 0.0f, 1.0f) * (target - start);
                                        }),
               this);
}

void MapLookController::PrepareToFollowPlayer() {
  rs::Camera* camera = mainCamera.Get();
  // Skips the tween when the player never zoomed or came back to the starting view.
  if (camera && !rs::math::Approximately(camera->fieldOfView, initFov))
    TweenFieldOfView(initFov, backToNormalFovAnimationInfo);
}

void MapLookController::FinalZoomIn(bool isNeedDelay) {
  // As designed, a call without delay drops the delay for later calls too.
  if (!isNeedDelay) finalZoomAnimationInfo.delay = 0.0f;
  TweenFieldOfView(finalZoomInFOV, finalZoomAnimationInfo);
}

// initFov and the camera offset are left out because they are measured while the map runs.
void MapLookController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mainCamera", mainCamera);
  v.Field("mapPlayer", mapPlayer);
  v.Field("startCameraMoveAnimationInfo", startCameraMoveAnimationInfo);
  v.Field("backToNormalFovAnimationInfo", backToNormalFovAnimationInfo);
  v.Field("finalZoomAnimationInfo", finalZoomAnimationInfo);
  v.Field("planetCenter", planetCenter);
  v.Field("sensitivity", sensitivity);
  v.Field("startCameraMoveOffset", startCameraMoveOffset);
  v.Field("targetStartCameraMoveOffset", targetStartCameraMoveOffset);
  v.Field("minMaxCameraZoom", minMaxCameraZoom);
  v.Field("zoomSpeed", zoomSpeed);
  v.Field("wheelZoomStep", wheelZoomStep);
  v.Field("finalZoomInFOV", finalZoomInFOV);
}

}  // namespace roadsquad
