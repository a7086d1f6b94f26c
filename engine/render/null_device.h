#pragma once
// NullDevice: a RenderDevice that draws nothing. Headless runs and tests use it to run the
// whole frame renderer (culling, batching, sorting, shadow pass) without a GPU; it keeps the
// same statistics as the GL device and remembers the last frame's commands for inspection.

#include <vector>

#include "engine/render/render_device.h"

namespace rs {

class NullDevice : public RenderDevice {
 public:
  // What a test can see of each submitted draw.
  struct Record {
    const Mesh* mesh;
    int subMesh;
    const Shader* shader;
    RenderState state;
    const RenderTexture* target;
    std::vector<InstanceData> instances;
  };

  explicit NullDevice(glm::ivec2 backbufferSize = {540, 960}) : backbuffer_(backbufferSize) {}

  const char* Name() const override { return "null"; }
  bool IsNull() const override { return true; }
  void BeginFrame() override;

  glm::ivec2 BackbufferSize() const override { return backbuffer_; }
  void SetBackbufferSize(glm::ivec2 size) { backbuffer_ = size; }
  glm::ivec2 SetTarget(const RenderTexture* target) override;
  void SetViewport(const glm::ivec4&) override {}
  void SetScissor(const glm::ivec4&) override {}
  void Clear(bool color, bool depth, const Color&) override { ++clears_; }
  bool ReadPixels(const RenderTexture*, Image&) override { return false; }

  // Off by default so long headless runs keep no history.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Record>& Records() const { return records_; }
  int Clears() const { return clears_; }

 protected:
  bool Submit(const DrawCommand& command) override;

 private:
  glm::ivec2 backbuffer_;
  const RenderTexture* target_ = nullptr;
  bool recording_ = false;
  std::vector<Record> records_;
  int clears_ = 0;
};

}  // namespace rs
