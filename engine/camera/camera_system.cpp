/*
 * Runs the camera step of each frame: first the virtual cameras compute their states, then each
 * brain is handed the best camera and shows it. Both lists hold plain pointers, filled by the Add
 * calls and taken out by the Remove calls. Activation numbers rise with each AddCamera and settle
 * ties in priority.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/time.h"

namespace rs {

void CameraSystem::AddCamera(VirtualCamera* camera) {
  // Renumbered even when the camera is already listed, so adding it again makes it the newest.
  camera->activation_ = ++activations_;
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
    cameras_.push_back(camera);
}

void CameraSystem::RemoveCamera(VirtualCamera* camera) {
  std::erase(cameras_, camera);
}

void CameraSystem::AddBrain(CameraBrain* brain) {
  if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}

void CameraSystem::RemoveBrain(CameraBrain* brain) {
  std::erase(brains_, brain);
}

VirtualCamera* CameraSystem::BestCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras_) {
    if (c->IsDestroyed()) continue;
    // Priorities 10, 20, 20 with activations 3, 1, 2 pick the last one.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

void CameraSystem::AfterLateUpdate() {
  const uint64_t frame = Time::frameCount();
  // Cameras follow in the time of the brain that shows them (the first one, if several).
  const bool unscaled = !brains_.empty() && brains_.front()->ignoreTimeScale;
  const float dt = unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();

  // Copies: a handler may enable or disable cameras while we walk.
  std::vector<Ref<VirtualCamera>> cameras(cameras_.begin(), cameras_.end());
  for (const auto& ref : cameras) {
    VirtualCamera* c = ref.Get();
    // The frame stamp stops a second UpdateCameraState in the same frame, which would apply dt
    // twice.
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled() || c->updatedFrame_ == frame) continue;
    c->updatedFrame_ = frame;
    Engine::Invoke(c, "camera update", [c, dt] { c->UpdateCameraState(dt); });
  }
  std::vector<Ref<CameraBrain>> brains(brains_.begin(), brains_.end());
  for (const auto& ref : brains) {
    CameraBrain* b = ref.Get();
    if (!b || b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
    const float brainDt = b->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // BestCamera is asked anew for each brain, so changes made by an earlier brain's handlers
    // count.
    Engine::Invoke(b, "camera brain update",
                   [this, b, brainDt] { b->UpdateBrain(BestCamera(), brainDt); });
  }
}

void CameraSystem::OnReset() {
  cameras_.clear();
  brains_.clear();
  activations_ = 0;
}

}  // namespace rs
