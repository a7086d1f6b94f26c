#pragma once
// GlDevice: the RenderDevice that draws with OpenGL ES 3.0 (or desktop GL 3.3) through
// libepoxy. It uploads meshes, textures and shaders on first use and again after an edit,
// keeps its GL state cached so repeated draws change nothing, and draws every command as one
// instanced draw. A shader that fails to compile logs its error once and its draws are
// skipped; the game keeps running.
//
// The context must be current whenever the device is used and must outlive it. One GL device
// at a time: assets remember the device that uploaded them and re-upload for a new one.

#include <memory>

#include "engine/render/gl_context.h"
#include "engine/render/render_device.h"

namespace rs {

class GlDevice : public RenderDevice {
 public:
  explicit GlDevice(GlContext& context);
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  const char* Name() const override { return "gl"; }
  void BeginFrame() override;

  glm::ivec2 BackbufferSize() const override { return context_.FramebufferSize(); }
  glm::ivec2 SetTarget(const RenderTexture* target) override;
  void SetViewport(const glm::ivec4& rect) override;
  void SetScissor(const glm::ivec4& rect) override;
  void Clear(bool color, bool depth, const Color& clearColor) override;
  bool ReadPixels(const RenderTexture* target, Image& out) override;

  // Compiles the shader now (they compile on first draw otherwise); false with the log in
  // error when it does not build.
  bool Prepare(const Shader& shader, std::string* error = nullptr);
  // Number of GL errors seen so far (checked once a frame and on read-back).
  int ErrorCount() const;

 protected:
  bool Submit(const DrawCommand& command) override;

 private:
  struct State;
  GlContext& context_;
  std::unique_ptr<State> state_;
};

}  // namespace rs
