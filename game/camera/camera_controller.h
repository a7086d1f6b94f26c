#pragma once
// CameraController: which of the game scene's two virtual cameras films the crowd — the main
// crowd camera or, during a boss fight, the boss camera. Both follow and look at the leader
// point. It shakes the live camera on explosions and tells one-shot listeners when the
// camera brain has finished a blend.
//
//   CameraController::Instance()->SetFollower(leader->transform());
//   CameraController::Instance()->ShakeCurrentCamera(0.3f, 2.0f);

#include <functional>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"

namespace roadsquad {

class CameraController : public rs::Singleton<CameraController> {
  RS_COMPONENT(CameraController)

 public:
  static constexpr const char* SHAKE_ID = "shake";

  rs::Ref<rs::CameraBrain> brain;
  rs::Ref<rs::VirtualCamera> mainVirtualCamera;
  rs::Ref<rs::VirtualCamera> bossVirtualCamera;
  rs::Vector3 normalRotation{0.0f};

  // The brain's live virtual camera; the enabled one of the two when there is no brain.
  rs::VirtualCamera* CurrentVirtualCamera() const;
  rs::VirtualCamera* CurrentActiveVirtualCamera() const { return currentActiveVirtualCamera.Get(); }
  void SetCurrentActiveVirtualCamera(rs::VirtualCamera* camera);
  rs::VirtualCamera* MainVirtualCamera() const { return mainVirtualCamera.Get(); }
  rs::VirtualCamera* BossVirtualCamera() const { return bossVirtualCamera.Get(); }
  rs::Transform* Target() const { return target.Get(); }

  // Both cameras follow and look at `target`.
  void SetFollower(rs::Transform* target);
  void SetMainVirtualCamera(rs::VirtualCamera* camera);
  void SetBossVirtualCamera(rs::VirtualCamera* camera);
  // `newCamera` takes over from `oldCamera` (the follow target, and being current when the old
  // one was); returns the camera now in use in that role.
  rs::VirtualCamera* ChangeVirtualCamera(rs::VirtualCamera* oldCamera,
                                         rs::VirtualCamera* newCamera);
  void SetBossFightEnabled(bool isOn);

  // The live camera shakes with `shakeAmplitude` for `shakeTime` real seconds; a new shake
  // replaces a running one.
  void ShakeCurrentCamera(float shakeTime, float shakeAmplitude);
  void DisableCurrentShake();
  void DisableCurrentVirtualCamera();
  void EnableCurrentVirtualCamera();

  // Runs once, when the next camera blend has ended.
  static void AddCameraChangedCallback(std::function<void()> callback);
  // A blend may have started.
  void OnCameraChanged() { isCameraInBlending = true; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  rs::Ref<rs::VirtualCamera> currentActiveVirtualCamera;
  rs::Ref<rs::Transform> target;
  bool isCameraInBlending = true;
  std::vector<std::function<void()>> cameraChangedCallbacks;
};

}  // namespace roadsquad
