#pragma once
// CameraSystem: the frame loop's side of the cameras. After LateUpdate (AfterLateUpdate, so
// follow targets have moved for the frame) it updates every enabled virtual camera once, then
// every brain. Added by the first virtual camera or brain that is enabled.

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace rs {

class CameraBrain;
class VirtualCamera;

class CameraSystem : public EngineSystem {
 public:
  const char* Name() const override { return "cameras"; }
  void AfterLateUpdate() override;
  void OnReset() override;

  void AddCamera(VirtualCamera* camera);
  void RemoveCamera(VirtualCamera* camera);
  void AddBrain(CameraBrain* brain);
  void RemoveBrain(CameraBrain* brain);

  // The live candidate: highest priority, most recently enabled on ties; null when none.
  VirtualCamera* BestCamera() const;
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  uint64_t activations_ = 0;
};

}  // namespace rs
