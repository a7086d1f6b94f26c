/*
 * Carries out draw commands with OpenGL. Submit resolves a command's shader and mesh to GL
 * objects, applies render state, uploads uniforms and instance data, then issues one instanced
 * draw. State remembers the bound target, program and render state so that unchanged settings cost
 * no GL call; code that changes those settings elsewhere must update or invalidate that memory, as
 * Clear does. SetTarget resets the viewport to the whole target, so it has to come before a
 * partial SetViewport and the clears and draws meant for it. The GL context must be current
 * throughout.
 */
#include "engine/render/gl_device.h"

#include <atomic>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl_resources.h"

namespace rs {
namespace {

std::atomic<int> liveDevices{0};

// Reads a property as up to 16 floats for a uniform of the given GL type; missing reads zero.
int UniformFloats(GLenum type, const PropertyValue* v, float* out) {
  // The uniform's type sets the count, not the property's: a float given to a vec3 uniform becomes
  // (f, 0, 0), and a vec4 given to a mat4 fills 4 of the 16 floats.
  int n = 0;
  switch (type) {
    case GL_FLOAT:
    case GL_INT:
    case GL_BOOL:
      n = 1;
      break;
    case GL_FLOAT_VEC2:
      n = 2;
      break;
    case GL_FLOAT_VEC3:
      n = 3;
      break;
    case GL_FLOAT_VEC4:
      n = 4;
      break;
    case GL_FLOAT_MAT4:
      n = 16;
      break;
    default:
      // Zero tells Submit to skip a uniform of a type not handled here.
      return 0;
  }
  // All 16 are cleared, not just n, because Submit copies the whole array into the uniform's
  // cache.
  std::memset(out, 0, sizeof(float) * 16);
  if (!v) return n;
  if (auto* f = std::get_if<float>(v)) {
    out[0] = *f;
  } else if (auto* c = std::get_if<Color>(v)) {
    std::memcpy(out, &c->r, sizeof(float) * static_cast<size_t>(std::min(n, 4)));
  } else if (auto* x = std::get_if<glm::vec4>(v)) {
    std::memcpy(out, &x->x, sizeof(float) * static_cast<size_t>(std::min(n, 4)));
  } else if (auto* m = std::get_if<glm::mat4>(v)) {
    std::memcpy(out, &(*m)[0][0], sizeof(float) * static_cast<size_t>(n));
  }
  return n;
}

}  // namespace

// The serial and the alive token go along with every gl::Resolve call. The token is shared, so a
// holder can still read it after the device is gone.
struct GlDevice::State {
  uint64_t serial = NextAssetSerial();
  gl::Alive alive = std::make_shared<bool>(true);
  GlApi api = GlApi::Es3;
  GLuint instanceVbo = 0;
  GLuint whiteDepth = 0;  // 1x1 depth texture at the far plane: "nothing casts here"
  std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::White(), "white");

  GLuint boundFbo = 0;
  // Not owned; Submit compares it with each texture to catch a target being sampled while drawn
  // into.
  const RenderTexture* target = nullptr;
  GLuint program = 0;
  RenderState cache;
  // While false, the next Submit sets every render state whatever the cache says.
  bool cacheValid = false;
  int errors = 0;
};

GlDevice::GlDevice(GlContext& context) : context_(context), state_(std::make_unique<State>()) {
  // fetch_add returns the count before adding, so the first device sees 0 and stays quiet.
  if (liveDevices.fetch_add(1) > 0) {
    Log::Warning("a second GL device is alive; assets will re-upload for each");
  }
  State& s = *state_;
  s.api = context.Api();
  glGenBuffers(1, &s.instanceVbo);
  // A constant attribute value applies wherever a mesh has no colour array enabled, so such meshes
  // read white.
  glVertexAttrib4f(gl::kLocColor, 1.0f, 1.0f, 1.0f, 1.0f);
  // The world is left-handed: triangles wound by the right-hand rule around their normal
  // appear clockwise on screen.
  glFrontFace(GL_CW);
  glDepthFunc(GL_LEQUAL);
  // Stays on for good, so the scissor rectangle must always be kept in step with the target;
  // SetViewport does that.
  glEnable(GL_SCISSOR_TEST);

  glGenTextures(1, &s.whiteDepth);
  glBindTexture(GL_TEXTURE_2D, s.whiteDepth);
  // All bits set is depth 1.0 once normalised.
  const GLuint far = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               &far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A sampler2DShadow needs comparison mode. With LEQUAL, any reference depth up to 1.0 passes
  // against this texel, which means fully lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  SetTarget(nullptr);
}

GlDevice::~GlDevice() {
  State& s = *state_;
  // The texture is let go while the alive token is still true, ahead of the token turning false
  // below.
  s.white.reset();
  glDeleteBuffers(1, &s.instanceVbo);
  glDeleteTextures(1, &s.whiteDepth);
  *s.alive = false;
  liveDevices.fetch_sub(1);
}

void GlDevice::BeginFrame() {
  RenderDevice::BeginFrame();
  // glGetError hands back one flag at a time, so the loop drains them. Errors found here come from
  // work done before this frame.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    // Logs the first eight errors of the device's life and only counts the rest, so a fault
    // repeated each frame can't flood the log.
    if (state_->errors++ < 8) Log::Error("GL error 0x", std::hex, e);
  }
}

int GlDevice::ErrorCount() const {
  return state_->errors;
}

// Null means the context's own framebuffer. Returns the target's size in pixels.
glm::ivec2 GlDevice::SetTarget(const RenderTexture* target) {
  State& s = *state_;
  glm::ivec2 size;
  GLuint fbo;
  if (target) {
    gl::GlTexture* t = gl::ResolveTexture(*target, s.serial, s.alive);
    fbo = t->fbo;
    size = {target->Width(), target->Height()};
  } else {
    fbo = context_.Framebuffer();
    size = context_.FramebufferSize();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  s.boundFbo = fbo;
  s.target = target;
  SetViewport({0, 0, size.x, size.y});
  return size;
}

void GlDevice::SetViewport(const glm::ivec4& r) {
  glViewport(r.x, r.y, r.z, r.w);
  // Clears honour the scissor, so a camera with a partial viewport clears only its part.
  glScissor(r.x, r.y, r.z, r.w);
}

// Limits drawing and clearing until the next SetScissor, SetViewport or SetTarget; the viewport
// mapping stays as it was.
void GlDevice::SetScissor(const glm::ivec4& r) {
  glScissor(r.x, r.y, r.z, r.w);
}

void GlDevice::Clear(bool color, bool depth, const Color& c) {
  GLbitfield mask = 0;
  if (color) {
    // glClear obeys the write masks, so a preceding draw with colorWrite or depthWrite off would
    // otherwise leave the buffer uncleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    // glClearDepthf is not in desktop GL 3.3 core.
    if (state_->api == GlApi::Es3) {
      glClearDepthf(1.0f);
    } else {
      glClearDepth(1.0);
    }
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  // The masks may no longer match the cached render state, so the next Submit must set everything
  // again.
  state_->cacheValid = false;
  if (mask) glClear(mask);
}

bool GlDevice::ReadPixels(const RenderTexture* target, Image& out) {
  State& s = *state_;
  GLuint fbo = context_.Framebuffer();
  glm::ivec2 size = context_.FramebufferSize();
  if (target) {
    if (target->Format() != RenderTextureFormat::Color) return false;
    fbo = gl::ResolveTexture(*target, s.serial, s.alive)->fbo;
    size = {target->Width(), target->Height()};
  }
  if (size.x <= 0 || size.y <= 0) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Only the default framebuffer has a back buffer; a framebuffer object, including an offscreen
  // context's, is read from its first attachment.
  glReadBuffer(fbo == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  out = Image(size.x, size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // Only the read binding was moved, so drawing continues into the current target undisturbed.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.boundFbo);
  bool ok = true;
  // Errors still pending from earlier calls also surface here and make the result false.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (s.errors++ < 8) Log::Error("GL error 0x", std::hex, e, " reading pixels");
    ok = false;
  }
  out.FlipRows();  // GL's first row is the bottom one
  return ok;
}

// Resolves the program ahead of its first draw, so a build failure can be reported with its log.
bool GlDevice::Prepare(const Shader& shader, std::string* error) {
  gl::GlProgram* p = gl::ResolveProgram(shader, state_->api, state_->serial, state_->alive);
  if (!p->ok && error) *error = p->log;
  return p->ok;
}

bool GlDevice::Submit(const DrawCommand& cmd) {
  State& s = *state_;
  gl::GlProgram* program = gl::ResolveProgram(*cmd.shader, s.api, s.serial, s.alive);
  // Nothing is drawn and no state changes when the shader failed to build.
  if (!program->ok) return false;
  gl::GlMesh* mesh = gl::ResolveMesh(*cmd.mesh, s.serial, s.alive, s.instanceVbo);

  if (s.program != program->program) {
    glUseProgram(program->program);
    s.program = program->program;
  }

  // Render state, touching GL only for what changed.
  const RenderState& want = cmd.state;
  RenderState& have = s.cache;
  const bool all = !s.cacheValid;
  if (all || want.blend != have.blend) {
    switch (want.blend) {
      case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage builds up: source alpha 0.5 over
        // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light to the colour and leaves the target's alpha untouched.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
      case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        // The colour already carries its alpha, so it is not multiplied again.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
  }
  if (all || want.cull != have.cull) {
    if (want.cull == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(want.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
  }
  if (all || want.depthTest != have.depthTest) {
    want.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  if (all || want.depthWrite != have.depthWrite) glDepthMask(want.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || want.colorWrite != have.colorWrite) {
    const GLboolean c = want.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
  }
  if (all || want.depthBias != have.depthBias) {
    if (want.depthBias) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes depth away from the viewer, by 1.5 times the polygon's depth slope plus 2 of the
      // smallest depth steps.
      glPolygonOffset(1.5f, 2.0f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
  }
  have = want;
  s.cacheValid = true;

  // Uniforms by name: command sets in order, then the shader's defaults.
  for (gl::GlUniform& u : program->uniforms) {
    const PropertyValue* v = nullptr;
    for (const PropertySet* set : cmd.properties) {
      // The first set holding the name wins, so earlier sets override later ones; null sets are
      // passed over.
      if (set && (v = set->Find(u.name))) break;
    }
    if (!v) v = cmd.shader->Defaults().Find(u.name);

    if (u.unit >= 0) {
      const TexturePtr* tex = v ? std::get_if<TexturePtr>(v) : nullptr;
      const Texture* t = tex && *tex ? tex->get() : nullptr;
      if (t == s.target) t = nullptr;  // never sample what is being drawn into
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      if (u.type == GL_SAMPLER_2D_SHADOW) {
        // Anything but a depth render texture gets the far-plane texel, so a missing shadow map
        // reads as unshadowed.
        const auto* rt = dynamic_cast<const RenderTexture*>(t);
        if (rt && rt->Format() == RenderTextureFormat::Depth) {
          glBindTexture(GL_TEXTURE_2D, gl::ResolveTexture(*rt, s.serial, s.alive)->texture);
        } else {
          glBindTexture(GL_TEXTURE_2D, s.whiteDepth);
        }
      } else {
        if (!t) t = s.white.get();
        glBindTexture(GL_TEXTURE_2D, gl::ResolveTexture(*t, s.serial, s.alive)->texture);
      }
      continue;
    }
    float value[16];
    const int n = UniformFloats(u.type, v, value);
    if (n == 0) continue;
    // GL keeps uniform values in the program object, so this cache stays right across program
    // switches.
    if (u.set && std::memcmp(u.last, value, sizeof(float) * static_cast<size_t>(n)) == 0) continue;
    std::memcpy(u.last, value, sizeof(value));
    u.set = true;
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, value[0]);
        break;
      case GL_INT:
      case GL_BOOL:
        // The value passed through a float, which holds integers exactly up to 16777216.
        glUniform1i(u.location, static_cast<GLint>(value[0]));
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(u.location, 1, value);
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(u.location, 1, value);
        break;
      case GL_FLOAT_VEC4:
        glUniform4fv(u.location, 1, value);
        break;
      case GL_FLOAT_MAT4:
        // No transpose: glm stores matrices by column, as GL expects.
        glUniformMatrix4fv(u.location, 1, GL_FALSE, value);
        break;
      default:
        break;
    }
  }

  static_assert(sizeof(InstanceData) == gl::kInstanceStride);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  // Replaces the contents but keeps the buffer's name, so vertex arrays that refer to it remain
  // valid.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(cmd.instances.size() * sizeof(InstanceData)),
               cmd.instances.data(), GL_STREAM_DRAW);
  glBindVertexArray(mesh->vao);
  const SubMesh range = cmd.mesh->GetSubMesh(cmd.subMesh);
  // The offset is in bytes and indices are 32-bit, so an indexStart of 36 becomes 144.
  glDrawElementsInstanced(
      GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<uintptr_t>(range.indexStart) * 4),
      static_cast<GLsizei>(cmd.instances.size()));
  // Unbound so that a later index buffer binding can't alter this mesh's vertex array.
  glBindVertexArray(0);
  return true;
}

}  // namespace rs
