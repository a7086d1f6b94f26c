#pragma once
// The GL device's copies of assets (internal to the GL device; not part of the module's
// public header). Each holds its GL names and frees them when the asset goes, unless the
// device (and with it the context) is already gone.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_api.h"

#include "engine/render/gl_context.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace rs::gl {

// True while the device that made a resource lives.
using Alive = std::shared_ptr<bool>;

inline constexpr GLuint kInstanceStride = 96;  // mat4 model + vec4 colour + vec4 rim
inline constexpr GLuint kLocColor = 3;
inline constexpr GLuint kLocModel = 4;
inline constexpr GLuint kLocInstanceColor = 8;
inline constexpr GLuint kLocInstanceRim = 9;
inline constexpr GLuint kLocPart = 10;

struct GlMesh : GpuResource {
  Alive alive;
  GLuint vao = 0, vbo = 0, ebo = 0;
  ~GlMesh() override;
};

struct GlTexture : GpuResource {
  Alive alive;
  GLuint texture = 0;
  GLuint fbo = 0;      // render targets only
  GLuint depthRb = 0;  // colour render targets with depth
  int width = 0, height = 0;
  bool depthFormat = false;
  ~GlTexture() override;
};

struct GlUniform {
  PropertyName name;
  GLint location = -1;
  GLenum type = 0;
  GLint unit = -1;      // texture unit, samplers only
  float last[16] = {};  // last value set, to skip repeats
  bool set = false;
};

struct GlProgram : GpuResource {
  Alive alive;
  GLuint program = 0;
  bool ok = false;
  std::string log;
  std::vector<GlUniform> uniforms;
  ~GlProgram() override;
};

// Each returns the asset's current GL copy, (re)building it when it is missing, stale or from
// another device. Mesh and texture uploads assume a valid asset.
GlMesh* ResolveMesh(const Mesh& mesh, uint64_t owner, const Alive& alive, GLuint instanceVbo);
GlTexture* ResolveTexture(const Texture& texture, uint64_t owner, const Alive& alive);
GlProgram* ResolveProgram(const Shader& shader, GlApi api, uint64_t owner, const Alive& alive);

}  // namespace rs::gl
