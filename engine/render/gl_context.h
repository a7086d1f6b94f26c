#pragma once
// GlContext: an OpenGL context the GL device draws with, and the framebuffer that stands for
// "the screen". A Window's context draws to the window; an OffscreenContext draws to a
// framebuffer object of a fixed size (screenshots without a display).
//
// The game targets OpenGL ES 3.0. Where the system offers no ES context, desktop GL 3.3 core
// takes its place; shaders are the same text with a different first line (ShaderHeader).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace rs {

enum class GlApi { Es3, Core33 };

class GlContext {
 public:
  virtual ~GlContext() = default;

  virtual GlApi Api() const = 0;
  virtual bool MakeCurrent() = 0;
  // The GL framebuffer name the backbuffer is (0 for a window).
  virtual uint32_t Framebuffer() const = 0;
  virtual glm::ivec2 FramebufferSize() const = 0;
  // Shows the finished frame (swaps a window's buffers; nothing offscreen).
  virtual void Present() {}

  // "#version 300 es" plus default precisions, or "#version 330 core".
  static std::string ShaderHeader(GlApi api);
  // Version and renderer strings of the current context, for the log.
  static std::string DescribeCurrent();
  // The APIs to try, in order: ES 3.0 then GL 3.3, or only the one ROADSQUAD_GL_API names
  // ("es3" or "core33"), to check either shader path on one machine.
  static std::vector<GlApi> ApisToTry();
};

}  // namespace rs
