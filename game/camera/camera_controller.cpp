#include "game/camera/camera_controller.h"

#include <utility>

#include "engine/tween/tween.h"

namespace roadsquad {

void CameraController::Awake() {
  if (rs::VirtualCamera* main = mainVirtualCamera.Get(); main && main->enabled())
    currentActiveVirtualCamera = main;
  else if (rs::VirtualCamera* boss = bossVirtualCamera.Get(); boss && boss->enabled())
    currentActiveVirtualCamera = boss;
}

rs::VirtualCamera* CameraController::CurrentVirtualCamera() const {
  if (rs::CameraBrain* cameraBrain = brain.Get()) return cameraBrain->liveCamera();
  return currentActiveVirtualCamera.Get();
}

void CameraController::SetCurrentActiveVirtualCamera(rs::VirtualCamera* camera) {
  rs::VirtualCamera* current = currentActiveVirtualCamera.Get();
  if (camera == current) return;
  if (current) {
    DisableCurrentShake();
    current->SetEnabled(false);
  }
  currentActiveVirtualCamera = camera;
  if (camera) camera->SetEnabled(true);
}

void CameraController::SetFollower(rs::Transform* followTarget) {
  target = followTarget;
  for (rs::VirtualCamera* camera : {mainVirtualCamera.Get(), bossVirtualCamera.Get()}) {
    if (!camera) continue;
    camera->follow = followTarget;
    camera->lookAt = followTarget;
  }
}

void CameraController::SetMainVirtualCamera(rs::VirtualCamera* camera) {
  mainVirtualCamera = ChangeVirtualCamera(mainVirtualCamera.Get(), camera);
  // The zoom-in on coming back from the map joins here with the scene loader.
}

void CameraController::SetBossVirtualCamera(rs::VirtualCamera* camera) {
  bossVirtualCamera = ChangeVirtualCamera(bossVirtualCamera.Get(), camera);
}

rs::VirtualCamera* CameraController::ChangeVirtualCamera(rs::VirtualCamera* oldCamera,
                                                         rs::VirtualCamera* newCamera) {
  if (newCamera == oldCamera) return oldCamera;
  const bool wasCurrent = oldCamera && oldCamera == currentActiveVirtualCamera.Get();
  if (oldCamera) oldCamera->SetEnabled(false);
  if (newCamera) {
    newCamera->follow = target;
    newCamera->lookAt = target;
  }
  if (wasCurrent) {
    currentActiveVirtualCamera = nullptr;  // the old one is already off
    SetCurrentActiveVirtualCamera(newCamera);
  }
  return newCamera;
}

void CameraController::SetBossFightEnabled(bool isOn) {
  rs::VirtualCamera* on = isOn ? bossVirtualCamera.Get() : mainVirtualCamera.Get();
  rs::VirtualCamera* off = isOn ? mainVirtualCamera.Get() : bossVirtualCamera.Get();
  if (off && off != currentActiveVirtualCamera.Get()) off->SetEnabled(false);
  SetCurrentActiveVirtualCamera(on);
}

void CameraController::ShakeCurrentCamera(float shakeTime, float shakeAmplitude) {
  rs::Tweens::Kill(SHAKE_ID);
  rs::VirtualCamera* camera = currentActiveVirtualCamera.Get();
  if (!camera) return;
  camera->noise.amplitudeGain = shakeAmplitude;
  rs::Ref<rs::VirtualCamera> shaken(camera);
  rs::Tweens::DelayedCall(
      shakeTime,
      [shaken] {
        if (rs::VirtualCamera* c = shaken.Get()) c->noise.amplitudeGain = 0.0f;
      },
      true)
      .SetId(SHAKE_ID);
}

void CameraController::DisableCurrentShake() {
  rs::Tweens::Kill(SHAKE_ID);
  if (rs::VirtualCamera* camera = currentActiveVirtualCamera.Get())
    camera->noise.amplitudeGain = 0.0f;
}

void CameraController::DisableCurrentVirtualCamera() {
  if (rs::VirtualCamera* camera = currentActiveVirtualCamera.Get()) camera->SetEnabled(false);
}

void CameraController::EnableCurrentVirtualCamera() {
  if (rs::VirtualCamera* camera = currentActiveVirtualCamera.Get()) camera->SetEnabled(true);
}

void CameraController::AddCameraChangedCallback(std::function<void()> callback) {
  if (CameraController* controller = Instance())
    controller->cameraChangedCallbacks.push_back(std::move(callback));
}

void CameraController::LateUpdate() {
  if (!isCameraInBlending) return;
  rs::CameraBrain* cameraBrain = brain.Get();
  if (cameraBrain && cameraBrain->IsBlending() && !cameraBrain->IsBlendComplete()) return;
  isCameraInBlending = false;
  // Callbacks added while these run wait for the next blend.
  std::vector<std::function<void()>> callbacks = std::move(cameraChangedCallbacks);
  cameraChangedCallbacks.clear();
  for (auto& callback : callbacks)
    if (callback) callback();
}

void CameraController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("brain", brain);
  v.Field("mainVirtualCamera", mainVirtualCamera);
  v.Field("bossVirtualCamera", bossVirtualCamera);
  v.Field("normalRotation", normalRotation);
}

}  // namespace roadsquad
