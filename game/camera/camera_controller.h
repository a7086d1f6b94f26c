#pragma once
// CameraController: the game scene's cameras. Two virtual cameras film the crowd: the main
// crowd camera and, during a boss fight, the boss camera; exactly one of them is enabled (the
// current one) and both follow and look at the leader point. The crowd controller swaps in the
// camera of each crowd size (SetMainVirtualCamera / SetBossVirtualCamera). The controller
// shakes the current camera on explosions, plays the zoom-in when the player comes back from
// the world map, runs one-shot callbacks when the brain has finished a blend (and re-measures
// the occlusion field then, since the view on the ground has changed), and keeps the world-UI
// camera at the main camera's field of view.
//
//   CameraController::Instance()->SetFollower(leader->transform());
//   CameraController::Instance()->ShakeCurrentCamera(0.3f, 2.0f);
//   CameraController::AddCameraChangedCallback([] { /* the new camera has settled */ });
//
// Blend ends are noticed after the frame's updates: a callback runs in the first LateUpdate
// after the brain has shown the new camera alone (one frame after the blend's last frame), and
// never before a camera change that is pending in the same frame.

#include <functional>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace roadsquad {

struct LevelZoomInfo;

class CameraController : public rs::Singleton<CameraController> {
  RS_COMPONENT(CameraController)

 public:
  static constexpr const char* SHAKE_ID = "shake";

  // The real camera that renders the world; the brain's camera when unset.
  rs::Ref<rs::Camera> mainCamera;
  // The real camera that renders world-space UI; it follows the main camera's field of view.
  rs::Ref<rs::Camera> worldUiCamera;
  rs::Ref<rs::CameraBrain> brain;
  rs::Ref<rs::VirtualCamera> mainVirtualCamera;
  rs::Ref<rs::VirtualCamera> bossVirtualCamera;
  rs::Vector3 normalRotation{0.0f};

  rs::Camera* MainCamera() const;
  rs::Camera* WorldUiCamera() const { return worldUiCamera.Get(); }
  // The brain's live virtual camera; the current one while the brain shows none yet (or there
  // is no brain).
  rs::VirtualCamera* CurrentVirtualCamera() const;
  rs::VirtualCamera* CurrentActiveVirtualCamera() const { return currentActiveVirtualCamera.Get(); }
  // Disables the current camera (stopping its shake) and enables `camera` as the current one.
  void SetCurrentActiveVirtualCamera(rs::VirtualCamera* camera);
  // The shake settings of the current camera (null without one).
  rs::CameraNoise* CurrentShakeComponent() const;
  rs::VirtualCamera* MainVirtualCamera() const { return mainVirtualCamera.Get(); }
  rs::VirtualCamera* BossVirtualCamera() const { return bossVirtualCamera.Get(); }
  rs::Transform* Target() const { return target.Get(); }

  // Both cameras follow and look at `target`. A new target is picked up at once: the cameras
  // cut to it instead of sweeping across the level.
  void SetFollower(rs::Transform* target);
  // The crowd camera of the crowd's size; the first one after a return from the map zooms in.
  void SetMainVirtualCamera(rs::VirtualCamera* camera);
  void SetBossVirtualCamera(rs::VirtualCamera* camera);
  // `newCamera` takes over from `oldCamera`: it gets the follow target and becomes current
  // when the old one was; otherwise it stays off so it cannot take the screen. Returns the
  // camera now in use in that role.
  rs::VirtualCamera* ChangeVirtualCamera(rs::VirtualCamera* oldCamera,
                                         rs::VirtualCamera* newCamera);
  // On: the boss camera becomes current and the main one goes off; off: the reverse. Without a
  // boss camera the main camera stays.
  void SetBossFightEnabled(bool isOn);

  // The current camera shakes with `shakeAmplitude` for `shakeTime` real seconds; a new shake
  // replaces a running one.
  void ShakeCurrentCamera(float shakeTime, float shakeAmplitude);
  void DisableCurrentShake();
  void DisableCurrentVirtualCamera();
  void EnableCurrentVirtualCamera();

  // Runs once, when the next (or running) camera blend has ended.
  static void AddCameraChangedCallback(std::function<void()> callback);
  // A blend may have started (the brain says so whenever a camera goes live).
  void OnCameraChanged() { isCameraInBlending = true; }
  bool IsCameraInBlending() const { return isCameraInBlending; }

  // Strictly inside the main camera's view (and in front of it).
  bool IsInCameraBounds(rs::Vector3 worldPosition) const;

  // Zooms the main camera in from wider when the scene was entered from the world map; the
  // flag is consumed either way.
  void TryStartZoomIn();
  // The zoom-in itself: the main camera's lens runs from zoomInFovOffset wider to where it is.
  void StartZoomIn(const LevelZoomInfo& zoomInfo);
  // Set by the scene loader when the game scene is loaded from the world map.
  static void SetComeFromMap(bool value) { isComeFromMap = value; }
  static bool IsComeFromMap() { return isComeFromMap; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Brain_OnCameraActivated(rs::VirtualCamera* liveCamera, rs::VirtualCamera* previous);
  void WatchBrain();
  void UnwatchBrain();
  bool IsBrainChanging() const;
  void FinishBlend();
  void SyncWorldUiCamera();
  void ScaleForScreen(rs::VirtualCamera* camera) const;

  rs::Ref<rs::VirtualCamera> currentActiveVirtualCamera;
  rs::Ref<rs::Transform> target;
  // Starts set, so the first blend end after the scene starts is always seen.
  bool isCameraInBlending = true;
  std::vector<std::function<void()>> cameraChangedCallbacks;
  rs::Ref<rs::CameraBrain> watchedBrain;

  static inline bool isComeFromMap = false;
};

}  // namespace roadsquad
