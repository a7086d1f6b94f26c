/*
 * Builds the OpenGL objects behind meshes, textures and shaders and stores them in each asset's
 * own GpuSlot. The Resolve functions first ask Slot for the resource belonging to the calling
 * device, return early when it is current, and otherwise create or refill the GL names. Mesh and
 * texture copies are rebuilt when the asset's version moves on; a program is built once per
 * device. An upload changes GL bindings: the framebuffer and program are put back, but a mesh
 * upload ends with no vertex array bound and a texture upload leaves that texture on the active
 * unit.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/data_texture.h"
#include "engine/render/render_texture.h"

namespace rs::gl {
namespace {

// The cast at the end is unchecked, so one slot has to be used with the same T each time. A
// different owner serial means the names came from another device; replacing the resource runs its
// destructor, which skips the GL calls if that device is gone.
template <class T>
T* Slot(GpuSlot& slot, uint64_t owner, const Alive& alive, bool& fresh) {
  fresh = false;
  if (!slot.resource || slot.owner != owner) {
    auto r = std::make_unique<T>();
    r->alive = alive;
    slot.resource = std::move(r);
    slot.owner = owner;
    // Callers test fresh before comparing versions: an asset whose own version is 0 would
    // otherwise look up to date with nothing uploaded.
    slot.version = 0;
    fresh = true;
  }
  return static_cast<T*>(slot.resource.get());
}

GLenum MinFilter(TextureFilter f) {
  switch (f) {
    case TextureFilter::Nearest:
      return GL_NEAREST;
    case TextureFilter::Linear:
      return GL_LINEAR;
    case TextureFilter::Mipmapped:
      return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::string text2(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, text2.data());
    log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text2;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// With the device gone there may be no context to call into, so the names are just dropped. GL
// ignores the name 0 when deleting, so a mesh that never got its buffers needs no extra test.
GlMesh::~GlMesh() {
  if (!alive || !*alive) return;
  glDeleteVertexArrays(1, &vao);
  GLuint buffers[2] = {vbo, ebo};
  glDeleteBuffers(2, buffers);
}

GlTexture::~GlTexture() {
  if (!alive || !*alive) return;
  glDeleteTextures(1, &texture);
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (depthRb) glDeleteRenderbuffers(1, &depthRb);
}

GlProgram::~GlProgram() {
  if (!alive || !*alive) return;
  if (program) glDeleteProgram(program);
}

// The mesh's vertex array records instanceVbo, so the device has to keep that buffer name for as
// long as the copy is used; refilling the buffer is fine. The data needs a normal and a UV for
// every position, since the loop below indexes them by position.
GlMesh* ResolveMesh(const Mesh& mesh, uint64_t owner, const Alive& alive, GLuint instanceVbo) {
  GpuSlot& slot = mesh.Gpu();
  bool fresh = false;
  GlMesh* m = Slot<GlMesh>(slot, owner, alive, fresh);
  if (!fresh && slot.version == mesh.Version()) return m;

  const MeshData& d = mesh.Data();
  const bool colors = !d.colors.empty();
  const bool parts = !d.parts.empty();
  // Layout in floats: position 0-2, normal 3-5, UV 6-7, then colour 8-11 if present, then the
  // part. A plain mesh takes 8 floats (32 bytes) per vertex; with colours and parts the part sits
  // at 12 and a vertex takes 13 floats (52 bytes).
  const size_t partAt = colors ? 12 : 8;
  const size_t floatsPerVertex = partAt + (parts ? 1 : 0);
  std::vector<float> interleaved(d.positions.size() * floatsPerVertex);
  for (size_t i = 0; i < d.positions.size(); ++i) {
    float* v = &interleaved[i * floatsPerVertex];
    // The sizes are in bytes, so the 16 for a colour relies on Color being four packed floats.
    std::memcpy(v, &d.positions[i], 12);
    std::memcpy(v + 3, &d.normals[i], 12);
    std::memcpy(v + 6, &d.uvs[i], 8);
    if (colors) std::memcpy(v + 8, &d.colors[i], 16);
    if (parts) v[partAt] = d.parts[i];
  }
  if (!m->vao) {
    glGenVertexArrays(1, &m->vao);
    glGenBuffers(1, &m->vbo);
    glGenBuffers(1, &m->ebo);
  }
  glBindVertexArray(m->vao);
  // glVertexAttribPointer captures the buffer bound at that moment, so the vertex buffer must be
  // bound for these attributes and the instance buffer only after them.
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  const GLsizei stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
  // The vertex array remembers which attributes are enabled, so both branches set it: an edited
  // mesh that lost its colours must turn the old attribute off.
  if (colors) {
    glEnableVertexAttribArray(kLocColor);
    glVertexAttribPointer(kLocColor, 4, GL_FLOAT, GL_FALSE, stride, at(8));
  } else {
    // Reads the constant attribute value (white), set once by the device.
    glDisableVertexAttribArray(kLocColor);
  }
  if (parts) {
    glEnableVertexAttribArray(kLocPart);
    glVertexAttribPointer(kLocPart, 1, GL_FLOAT, GL_FALSE, stride, at(partAt));
  } else {
    glDisableVertexAttribArray(kLocPart);  // reads 0: a plain mesh is part 0
  }
  // Per-instance model matrix, colour and rim, from the device's shared instance stream.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // A mat4 attribute takes four locations, here 4 to 7, one column each at bytes 0, 16, 32 and 48.
  // The colour follows at float 16 (byte 64) and the rim at float 20 (byte 80), ending at the
  // 96-byte stride. Divisor 1 steps them once per instance instead of once per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kLocModel + c);
    glVertexAttribPointer(kLocModel + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(4 * c));
    glVertexAttribDivisor(kLocModel + c, 1);
  }
  glEnableVertexAttribArray(kLocInstanceColor);
  glVertexAttribPointer(kLocInstanceColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(16));
  glVertexAttribDivisor(kLocInstanceColor, 1);
  glEnableVertexAttribArray(kLocInstanceRim);
  glVertexAttribPointer(kLocInstanceRim, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(20));
  glVertexAttribDivisor(kLocInstanceRim, 1);
  // The index buffer binding belongs to the vertex array, so it is made while that is bound.
  // Unbinding the array afterwards keeps later index buffer binds out of this mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4),
               d.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  slot.version = mesh.Version();
  return m;
}

GlTexture* ResolveTexture(const Texture& texture, uint64_t owner, const Alive& alive) {
  GpuSlot& slot = texture.Gpu();
  bool fresh = false;
  GlTexture* t = Slot<GlTexture>(slot, owner, alive, fresh);
  if (!fresh && slot.version == texture.Version()) return t;

  const auto* target = dynamic_cast<const RenderTexture*>(&texture);
  const int w = texture.Width(), h = texture.Height();
  if (!t->texture) glGenTextures(1, &t->texture);
  glBindTexture(GL_TEXTURE_2D, t->texture);
  const GLenum wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  t->width = w;
  t->height = h;

  if (target && target->Format() == RenderTextureFormat::Depth) {
    t->depthFormat = true;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Hardware comparison with bilinear weighting: a soft shadow edge per lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Replaces the wrap mode chosen above: a depth target clamps whatever the texture asks for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  } else if (const auto* data = dynamic_cast<const DataTexture*>(&texture)) {
    // Numbers, read with texelFetch: floats as they are, row 0 first, never filtered.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT, data->Texels().data());
    // 32-bit float textures are not filterable in plain ES 3.0, and GL's default minifying filter
    // expects mipmaps that are not made here; nearest avoids both.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else if (target) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated for a target, so Mipmapped falls back to linear.
    const GLenum f = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(f));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(f));
  } else {
    // Rows go up bottom-first, so UV (0, 0) is the image's bottom-left corner, the same as a
    // render texture's.
    const size_t stride = static_cast<size_t>(w) * 4;
    const auto& px = texture.Pixels();
    std::vector<uint8_t> flipped(px.size());
    // For h = 3, upload row 0 comes from image row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y) {
      std::memcpy(&flipped[static_cast<size_t>(y) * stride],
                  &px[static_cast<size_t>(h - 1 - y) * stride], stride);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    static_cast<GLint>(MinFilter(texture.Filter())));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    if (texture.Filter() == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  }

  if (target) {
    // The device caches its framebuffer binding; put it back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!t->fbo) glGenFramebuffers(1, &t->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    if (t->depthFormat) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture, 0);
      // A depth-only framebuffer has no colour attachment, so drawing and reading colour are
      // turned off; desktop GL can report it incomplete otherwise.
      const GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
    } else {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
      if (target->HasDepth()) {
        if (!t->depthRb) glGenRenderbuffers(1, &t->depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depthRb);
      }
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete target is logged but still returned. Its version is recorded below, so the
    // message comes once per upload and not on every call.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("render texture '", texture.Name(), "' ", w, "x", h, " is incomplete (status 0x",
                 std::hex, status, ")");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  }
  slot.version = texture.Version();
  return t;
}

// The result can be a program that failed to build, so check ok before using it. A failure also
// fills the slot, which is why the same device neither compiles nor logs it again.
GlProgram* ResolveProgram(const Shader& shader, GlApi api, uint64_t owner, const Alive& alive) {
  GpuSlot& slot = shader.Gpu();
  bool fresh = false;
  GlProgram* p = Slot<GlProgram>(slot, owner, alive, fresh);
  if (!fresh) return p;  // built, or failed once already

  const std::string header = GlContext::ShaderHeader(api);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + shader.VertexSource(), p->log);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + shader.FragmentSource(), p->log) : 0;
  if (vs && fs) {
    p->program = glCreateProgram();
    glAttachShader(p->program, vs);
    glAttachShader(p->program, fs);
    glLinkProgram(p->program);
    GLint ok = 0;
    glGetProgramiv(p->program, GL_LINK_STATUS, &ok);
    if (ok) {
      p->ok = true;
    } else {
      GLint length = 0;
      glGetProgramiv(p->program, GL_INFO_LOG_LENGTH, &length);
      std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
      glGetProgramInfoLog(p->program, length, nullptr, text.data());
      p->log += "link: " + text;
    }
  }
  // GL only marks a shader that is still attached and frees it together with the program, so this
  // is right after a good link too.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!p->ok) {
    Log::Error("shader '", shader.Name(), "' does not build; its draws are skipped:\n", p->log);
    if (p->program) glDeleteProgram(p->program);
    p->program = 0;
    return p;
  }

  GLint count = 0, previous = 0;
  glGetProgramiv(p->program, GL_ACTIVE_UNIFORMS, &count);
  // Sampler units are fixed here, which needs the program bound; the device's binding is
  // restored afterwards.
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(p->program);
  // Units are handed out in the order GL lists the samplers. If the list is a float, a sampler, a
  // colour and a shadow sampler, the two samplers get units 0 and 1 and the others keep -1.
  GLint nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p->program, static_cast<GLuint>(i), sizeof(name), &length, &size, &type,
                       name);
    if (std::strncmp(name, "gl_", 3) == 0) continue;
    GlUniform u;
    u.name = PropertyName(std::string_view(name, static_cast<size_t>(length)));
    u.location = glGetUniformLocation(p->program, name);
    u.type = type;
    // Uniforms without a location of their own, such as members of a uniform block, cannot be set
    // through glUniform calls.
    if (u.location < 0) continue;
    if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
      u.unit = nextUnit++;
      glUniform1i(u.location, u.unit);
    }
    p->uniforms.push_back(u);
  }
  glUseProgram(static_cast<GLuint>(previous));
  return p;
}

}  // namespace rs::gl
