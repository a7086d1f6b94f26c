#pragma once
// MapLookController: the world map's camera and the player's hands on the planet. It flies the
// camera in to the map player, keeps it at its offset while locked to the walking map player
// (looking at it), turns the planet under one finger (or the mouse) and zooms with two fingers
// (or the mouse wheel) while rotation is enabled, and plays the field-of-view moves before the
// game scene comes back. While two fingers zoom, one-finger drags do not turn the planet.
//
//   look->InitializeCamera(mapPlayer, [] { ShowWindow(); });
//   look->SetRotateEnabled(true);

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/common/animation/animation_info.h"
#include "game/common/min_max_value.h"
#include "game/map/map_player.h"

namespace roadsquad {

class MapLookController : public rs::Component {
  RS_COMPONENT(MapLookController)

 public:
  static inline rs::Event<> OnPressDown;
  static inline rs::Event<> OnPressUp;

  rs::Ref<rs::Camera> mainCamera;
  rs::Ref<MapPlayer> mapPlayer;
  AnimationInfo startCameraMoveAnimationInfo;
  AnimationInfo backToNormalFovAnimationInfo;
  AnimationInfo finalZoomAnimationInfo;
  rs::Ref<rs::Transform> planetCenter;
  // Degrees the planet turns per viewport width of drag.
  float sensitivity = 1.0f;
  rs::Vector3 startCameraMoveOffset{0.0f};
  rs::Vector3 targetStartCameraMoveOffset{0.0f};
  MinMaxValue minMaxCameraZoom;
  float zoomSpeed = 1.0f;
  // Degrees of field of view per notch of the mouse wheel (desktop zoom).
  float wheelZoomStep = 2.0f;
  float finalZoomInFOV = 30.0f;

  rs::Camera* MainCamera() const { return mainCamera.Get(); }
  rs::Vector3 NormalCameraPosition() const;
  bool IsRotateEnabled() const { return isRotateEnabled; }
  void SetRotateEnabled(bool enabled) { isRotateEnabled = enabled; }
  bool IsZoomEnabled() const { return isZoomEnabled; }
  bool IsLockedToPlayer() const { return isLockToPlayerCamera; }

  void InitializeCamera(MapPlayer* player, std::function<void()> callback);
  void PrepareToFollowPlayer();
  void FinalZoomIn(bool isNeedDelay);
  void LockToPlayer() { isLockToPlayerCamera = true; }
  void UnlockPlayer() { isLockToPlayerCamera = false; }

  // The input sources' events.
  void DragController_OnDragBegin(rs::Vector2 viewportPosition);
  void DragController_OnProcessDrag(rs::Vector2 viewportPosition, rs::Vector2 delta);
  void DragController_OnDragEnd();
  void TwoFingersDragController_OnFingersDown(rs::Vector2 first, rs::Vector2 second);
  void TwoFingersDragController_OnFingersDrag(rs::Vector2 first, rs::Vector2 second);
  void TwoFingersDragController_OnFingersUp();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void LookAtPlayer();
  void SetFieldOfView(float degrees);
  // A tween of the field of view from where it is to `target`.
  void TweenFieldOfView(float target, const AnimationInfo& timing);

  rs::Vector2 lastViewportPosition{0.0f};
  float lastFingersMagnitude = 0.0f;
  float initFov = 60.0f;
  rs::Vector3 originDirectionToCamera{0.0f};
  bool isZoomEnabled = false;
  bool isLockToPlayerCamera = false;
  bool isRotateEnabled = false;
  bool isIntroFlying = false;
};

}  // namespace roadsquad
