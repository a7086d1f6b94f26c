/*
 * Supplies what differs between the two GL flavours: the shader preamble, the log description and
 * the order of APIs to try.
 */
#include "engine/render/gl_context.h"

#include <cstdlib>

#include "engine/render/gl_api.h"

namespace rs {

std::string GlContext::ShaderHeader(GlApi api) {
  if (api == GlApi::Es3) {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
  }
  return "#version 330 core\n";
}

std::string GlContext::DescribeCurrent() {
  auto str = [](GLenum name) {
    // glGetString gives null when no context is current, which then reads as "?".
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

std::vector<GlApi> GlContext::ApisToTry() {
  const char* only = std::getenv("ROADSQUAD_GL_API");
  // An unset variable or any other spelling, such as "ES3", falls through to trying both.
  const std::string name = only ? only : "";
  if (name == "es3") return {GlApi::Es3};
  if (name == "core33") return {GlApi::Core33};
  return {GlApi::Es3, GlApi::Core33};
}

}  // namespace rs
