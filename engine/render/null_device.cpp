/*
 * Accepts draws without drawing: SetTarget remembers the target, Submit files it with a copy of
 * the instances while recording is on, and BeginFrame empties the list.
 */
#include "engine/render/null_device.h"

namespace rs {

void NullDevice::BeginFrame() {
  RenderDevice::BeginFrame();
  records_.clear();
  clears_ = 0;
}

glm::ivec2 NullDevice::SetTarget(const RenderTexture* target) {
  target_ = target;
  return target ? glm::ivec2(target->Width(), target->Height()) : backbuffer_;
}

bool NullDevice::Submit(const DrawCommand& c) {
  if (recording_) {
    records_.push_back({c.mesh, c.subMesh, c.shader, c.state, target_,
                        std::vector<InstanceData>(c.instances.begin(), c.instances.end())});
  }
  return true;
}

}  // namespace rs
