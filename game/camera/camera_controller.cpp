/*
 * Tracks which virtual camera films the crowd, swaps, shakes and zooms it, and runs waiting
 * callbacks once the brain has settled. The setters and the boss switch hand a change of current
 * camera to SetCurrentActiveVirtualCamera, so the old shake stops and the enabled flags move
 * together, while Awake only adopts a camera. The brain's activation event sets
 * isCameraInBlending; LateUpdate then polls the brain until nothing is changing and calls
 * FinishBlend.
 */
#include "game/camera/camera_controller.h"

#include <utility>

#include "engine/camera/camera_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/camera/virtual_camera_scale.h"
#include "game/common/custom_debug.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_zoom_info.h"
#include "game/level_objects/triggers/occlusion_field.h"

namespace roadsquad {

// Adopts a camera that is already enabled, main before boss, and leaves its enabled flag alone.
// With neither enabled the current camera stays null, and SetMainVirtualCamera later fills the
// gap.
void CameraController::Awake() {
  if (rs::VirtualCamera* main = mainVirtualCamera.Get(); main && main->enabled())
    currentActiveVirtualCamera = main;
  else if (rs::VirtualCamera* boss = bossVirtualCamera.Get(); boss && boss->enabled())
    currentActiveVirtualCamera = boss;
}

void CameraController::OnEnable() {
  WatchBrain();
}

void CameraController::OnDisable() {
  UnwatchBrain();
}

rs::Camera* CameraController::MainCamera() const {
  if (rs::Camera* camera = mainCamera.Get()) return camera;
  if (rs::CameraBrain* cameraBrain = brain.Get())
    if (rs::Camera* camera = cameraBrain->GetComponent<rs::Camera>()) return camera;
  return rs::Camera::main();
}

rs::VirtualCamera* CameraController::CurrentVirtualCamera() const {
  if (rs::CameraBrain* cameraBrain = brain.Get())
    if (rs::VirtualCamera* live = cameraBrain->liveCamera()) return live;
  return currentActiveVirtualCamera.Get();
}

rs::CameraNoise* CameraController::CurrentShakeComponent() const {
  rs::VirtualCamera* camera = currentActiveVirtualCamera.Get();
  return camera ? &camera->noise : nullptr;
}

void CameraController::SetCurrentActiveVirtualCamera(rs::VirtualCamera* camera) {
  rs::VirtualCamera* current = currentActiveVirtualCamera.Get();
  // Passing the camera that is already current changes nothing, not even its enabled flag;
  // EnableCurrentVirtualCamera is the call that turns it back on.
  if (camera == current) return;
  if (current) {
    // Has to come before the reassignment below: DisableCurrentShake acts on the current camera,
    // so afterwards it would clear the new camera's noise and leave the old one's amplitude set.
    DisableCurrentShake();
    current->SetEnabled(false);
  }
  currentActiveVirtualCamera = camera;
  if (camera) camera->SetEnabled(true);
}

void CameraController::SetFollower(rs::Transform* followTarget) {
  const bool newTarget = target.Get() != followTarget;
  // Kept as well as copied to both cameras, because ChangeVirtualCamera gives it to cameras that
  // arrive later.
  target = followTarget;
  for (rs::VirtualCamera* camera : {mainVirtualCamera.Get(), bossVirtualCamera.Get()}) {
    if (!camera) continue;
    camera->follow = followTarget;
    camera->lookAt = followTarget;
    // Damping from the old target's pose would sweep the view across the level.
    if (newTarget) camera->previousStateIsValid = false;
  }
}

void CameraController::SetMainVirtualCamera(rs::VirtualCamera* camera) {
  mainVirtualCamera = ChangeVirtualCamera(mainVirtualCamera.Get(), camera);
  // Nothing films the crowd at all (the old current camera went with an old crowd).
  if (!currentActiveVirtualCamera && mainVirtualCamera)
    SetCurrentActiveVirtualCamera(mainVirtualCamera.Get());
  // Comes last because the zoom reads mainVirtualCamera and takes that camera's lens, after
  // ScaleForScreen, as the value to end on.
  TryStartZoomIn();
}

void CameraController::SetBossVirtualCamera(rs::VirtualCamera* camera) {
  bossVirtualCamera = ChangeVirtualCamera(bossVirtualCamera.Get(), camera);
}

rs::VirtualCamera* CameraController::ChangeVirtualCamera(rs::VirtualCamera* oldCamera,
                                                         rs::VirtualCamera* newCamera) {
  // Skips a second pass through ScaleForScreen for a camera that already holds the role.
  if (newCamera == oldCamera) return oldCamera;
  const bool wasCurrent = oldCamera && oldCamera == currentActiveVirtualCamera.Get();
  if (newCamera) {
    ScaleForScreen(newCamera);
    newCamera->follow = target;
    newCamera->lookAt = target;
  }
  if (wasCurrent) {
    // Stops the old camera's shake and switches it off.
    SetCurrentActiveVirtualCamera(newCamera);
  } else {
    if (oldCamera) oldCamera->SetEnabled(false);
    // The new camera may already be current through the other role. Switching it off then would
    // leave the current camera disabled, so it is exempt.
    if (newCamera && newCamera != currentActiveVirtualCamera.Get() && newCamera->enabled())
      newCamera->SetEnabled(false);
  }
  return newCamera;
}

void CameraController::SetBossFightEnabled(bool isOn) {
  rs::VirtualCamera* on = isOn ? bossVirtualCamera.Get() : mainVirtualCamera.Get();
  rs::VirtualCamera* off = isOn ? mainVirtualCamera.Get() : bossVirtualCamera.Get();
  if (!on) {
    // Switching the only camera off would freeze the picture for the whole fight.
    CustomDebug::LogWarning("CameraController: no ", isOn ? "boss" : "main",
                            " virtual camera; the current camera stays");
    return;
  }
  // Needed when the outgoing camera is enabled without being current. If it is current,
  // SetCurrentActiveVirtualCamera switches it off and stops its shake too.
  if (off && off != currentActiveVirtualCamera.Get()) off->SetEnabled(false);
  SetCurrentActiveVirtualCamera(on);
}

void CameraController::ShakeCurrentCamera(float shakeTime, float shakeAmplitude) {
  // Removes the pending end of an earlier shake, which would cut the new one short: a 0.3 s shake
  // followed 0.2 s later by another of 0.3 s would stop after only 0.1 s.
  rs::Tweens::Kill(SHAKE_ID);
  rs::VirtualCamera* camera = currentActiveVirtualCamera.Get();
  if (!camera) return;
  camera->noise.amplitudeGain = shakeAmplitude;
  // The delayed call resets the camera that was shaken, not whichever one is current by then, and
  // does nothing if the reference has become null.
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
  if (rs::CameraNoise* noise = CurrentShakeComponent()) noise->amplitudeGain = 0.0f;
}

// Changes only the enabled flag. The camera remains recorded as current, which is how
// EnableCurrentVirtualCamera finds it again.
void CameraController::DisableCurrentVirtualCamera() {
  if (rs::VirtualCamera* camera = currentActiveVirtualCamera.Get()) camera->SetEnabled(false);
}

void CameraController::EnableCurrentVirtualCamera() {
  if (rs::VirtualCamera* camera = currentActiveVirtualCamera.Get()) camera->SetEnabled(true);
}

void CameraController::AddCameraChangedCallback(std::function<void()> callback) {
  if (!callback) return;
  // Without a controller the callback is dropped, not kept for a later one.
  if (CameraController* controller = Instance())
    controller->cameraChangedCallbacks.push_back(std::move(callback));
}

bool CameraController::IsInCameraBounds(rs::Vector3 worldPosition) const {
  rs::Camera* camera = MainCamera();
  if (!camera) return false;
  const rs::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  // A point behind the camera projects into the frame mirrored; it is not in view.
  return viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f &&
         viewport.y < 1.0f;
}

void CameraController::TryStartZoomIn() {
  if (!isComeFromMap) return;
  isComeFromMap = false;
  if (LevelManager* levels = LevelManager::Current()) StartZoomIn(levels->DefaultLevelZoomInfo());
}

void CameraController::StartZoomIn(const LevelZoomInfo& zoomInfo) {
  rs::VirtualCamera* camera = mainVirtualCamera.Get();
  if (!camera) return;
  rs::Tweens::Kill(this);
  const float to = camera->lens.fieldOfView;
  // With a lens at 40 and an offset of 15, the view starts at 55 and runs back to 40.
  const float from = to + zoomInfo.zoomInFovOffset;
  // Applied here as well, so the wide view does not depend on when the tween makes its first
  // update.
  camera->lens.fieldOfView = from;
  // The zoom stays on the camera it started on: a crowd camera swapped in meanwhile keeps its
  // own lens, and the old one still ends where it was.
  rs::Ref<rs::VirtualCamera> zoomed(camera);
  const AnimationInfo& timing = zoomInfo.zoomInOnMapTransition;
  timing.Setup(rs::Tweens::Value<float>(from, to, timing.duration,
                                        [zoomed](float fieldOfView) {
                                          if (rs::VirtualCamera* c = zoomed.Get())
                                            c->lens.fieldOfView = fieldOfView;
                                        }),
               this);
}

void CameraController::LateUpdate() {
  // Repeated every frame so that a brain assigned or replaced after OnEnable is noticed; for an
  // unchanged brain it returns at once.
  WatchBrain();
  if (isCameraInBlending && !IsBrainChanging()) FinishBlend();
  SyncWorldUiCamera();
}

bool CameraController::IsBrainChanging() const {
  rs::CameraBrain* cameraBrain = brain.Get();
  // A missing or inactive brain counts as settled, so waiting callbacks run at the next LateUpdate
  // instead of waiting for a blend that cannot end.
  if (!cameraBrain || !cameraBrain->isActiveAndEnabled()) return false;
  if (cameraBrain->IsBlending() && !cameraBrain->IsBlendComplete()) return true;
  // A camera switched this frame goes live after LateUpdate: its blend has not begun yet.
  auto* cameras = rs::Engine::GetSystem<rs::CameraSystem>();
  return cameras && cameras->BestCamera() != cameraBrain->liveCamera();
}

void CameraController::FinishBlend() {
  // Cleared before the callbacks run, so a callback that starts another camera change can set it
  // again without the new blend being lost.
  isCameraInBlending = false;
  // The view on the ground changed: the box that wakes level objects is measured again.
  if (OcclusionField* field = OcclusionField::InstanceIfExists(); field && !field->IsDestroyed())
    field->Initialize();
  // Callbacks added while these run wait for the next blend.
  std::vector<std::function<void()>> callbacks = std::move(cameraChangedCallbacks);
  // A moved-from vector has no guaranteed contents; clearing it makes sure the old callbacks
  // cannot run twice.
  cameraChangedCallbacks.clear();
  for (auto& callback : callbacks)
    if (callback) callback();
}

void CameraController::SyncWorldUiCamera() {
  rs::Camera* worldUi = worldUiCamera.Get();
  rs::Camera* main = MainCamera();
  if (!worldUi || !main || worldUi == main) return;
  if (!rs::math::Approximately(worldUi->fieldOfView, main->fieldOfView))
    worldUi->fieldOfView = main->fieldOfView;
}

void CameraController::ScaleForScreen(rs::VirtualCamera* camera) const {
  if (auto* scale = rs::FindObjectOfType<VirtualCameraScale>()) scale->SetScaledFov(camera);
}

void CameraController::Brain_OnCameraActivated(rs::VirtualCamera*, rs::VirtualCamera*) {
  OnCameraChanged();
}

void CameraController::WatchBrain() {
  rs::CameraBrain* cameraBrain = brain.Get();
  // Two nulls also match, but they fall through so that UnwatchBrain resets the reference.
  if (watchedBrain.Get() == cameraBrain && cameraBrain) return;
  UnwatchBrain();
  if (!cameraBrain) return;
  cameraBrain->OnCameraActivated.Add(this, &CameraController::Brain_OnCameraActivated);
  watchedBrain = cameraBrain;
}

void CameraController::UnwatchBrain() {
  // Goes by watchedBrain because brain may have been reassigned since the handler was added, and
  // the handler must leave the brain it was added to.
  if (rs::CameraBrain* old = watchedBrain.Get())
    old->OnCameraActivated.Remove(this, &CameraController::Brain_OnCameraActivated);
  watchedBrain = nullptr;
}

// The current camera, target and blend state are not visited; Awake, the setters and the brain's
// event establish them at run time.
void CameraController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mainCamera", mainCamera);
  v.Field("worldUiCamera", worldUiCamera);
  v.Field("brain", brain);
  v.Field("mainVirtualCamera", mainVirtualCamera);
  v.Field("bossVirtualCamera", bossVirtualCamera);
  v.Field("normalRotation", normalRotation);
}

}  // namespace roadsquad
