#pragma once
// OffscreenContext: a GL context with no visible window, drawing into its own framebuffer
// object of a fixed size; for screenshots (--screenshot) and the rendering tests. It tries, in
// order: EGL on Mesa's surfaceless platform, EGL on the default display with a tiny pbuffer,
// and a hidden SDL window (which needs a display, e.g. under xvfb-run). Each tries OpenGL ES
// 3.0 first, then desktop GL 3.3 core. ROADSQUAD_OFFSCREEN=<backend name> restricts it to one.

#include <memory>
#include <string>

#include "engine/render/gl_context.h"

namespace rs {

class Window;

class OffscreenContext : public GlContext {
 public:
  // Null, with every attempt's reason in error, when no context can be made. The new context
  // is current.
  static std::unique_ptr<OffscreenContext> Create(int width, int height,
                                                  std::string* error = nullptr);
  ~OffscreenContext() override;
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // "egl-surfaceless", "egl-pbuffer" or "sdl-hidden-window".
  const std::string& Backend() const { return backend_; }
  // Reallocates the framebuffer; its contents are lost.
  bool Resize(int width, int height);

  GlApi Api() const override { return api_; }
  bool MakeCurrent() override;
  uint32_t Framebuffer() const override { return fbo_; }
  glm::ivec2 FramebufferSize() const override { return size_; }

 private:
  OffscreenContext() = default;
  bool TryEgl(bool surfaceless, std::string* why);
  bool TrySdl(std::string* why);
  bool CreateFramebuffer(std::string* why);
  void DestroyFramebuffer();
  void Teardown();

  std::string backend_;
  GlApi api_ = GlApi::Es3;
  glm::ivec2 size_{0};
  uint32_t fbo_ = 0;
  uint32_t colorRb_ = 0;
  uint32_t depthRb_ = 0;
  void* eglDisplay_ = nullptr;
  void* eglContext_ = nullptr;
  void* eglSurface_ = nullptr;
  std::unique_ptr<Window> window_;
};

}  // namespace rs
