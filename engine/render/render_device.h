#pragma once
// RenderDevice: the one interface between the frame renderer (and the UI) and a GPU. GlDevice
// draws through OpenGL ES 3.0 / GL 3.3; NullDevice draws nothing and only counts, for headless
// runs and tests. Both count the same way, so a headless run reports the draw calls the game
// would make on a phone.
//
// Every draw is instanced: a command carries one or more instances (world matrix, colour and
// hit glow).
// Uniforms resolve by name through the command's property sets in order, then the shader's
// defaults, then zero.

#include <array>
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace rs {

struct RenderState {
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthTest = true;
  bool depthWrite = true;
  bool colorWrite = true;
  bool depthBias = false;  // slope-scaled offset, for the shadow pass

  static RenderState FromMaterial(const Material& m) {
    return {m.GetBlendMode(), m.GetCullMode(), m.DepthTest(), m.DepthWrite(), true, false};
  }
  bool operator==(const RenderState&) const = default;
};

// One instance of a draw: its world matrix, its resolved "_Color" and its hit glow (rgb the
// resolved "_RimColor" already scaled by its alpha, w the resolved "_RimPower"). The glow
// travels per instance so that a soldier flashing from a hit keeps sharing its crowd's draw.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 rim{0.0f, 0.0f, 0.0f, 3.0f};
};

// Where a draw belongs, for the per-pass and per-kind counts of `--stats`.
enum class DrawPass : uint8_t { Shadow, Opaque, Transparent, Overlay, Background, Count };
// What made the draw: a lone mesh or an instanced run of one (a crowd's part), whole models
// drawn as one (ModelBatchRoot), baked scenery,
// particles and trails, world-space UI (health bars, damage numbers), neighbours baked into one
// mesh for the frame, the screen's UI, the sky.
enum class DrawKind : uint8_t {
  Mesh,
  Instanced,
  Models,
  Props,
  Effects,
  Canvas,
  Merged,
  Ui,
  Sky,
  Count
};

const char* DrawPassName(DrawPass pass);
const char* DrawKindName(DrawKind kind);

struct DrawCommand {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Shader* shader = nullptr;
  RenderState state;
  // Searched first to last for each uniform; null entries are skipped.
  std::array<const PropertySet*, 4> properties{};
  std::span<const InstanceData> instances;
  DrawPass pass = DrawPass::Opaque;
  DrawKind kind = DrawKind::Mesh;  // Mesh with more than one instance counts as Instanced
};

// What one frame (or one camera) cost.
struct FrameStats {
  int drawCalls = 0;        // device draws of every pass
  int shadowDrawCalls = 0;  // of which in the shadow pass
  int instances = 0;        // instances drawn by those draws
  int triangles = 0;
  int shaderChanges = 0;
  int visibleItems = 0;  // items that passed layer and frustum culling
  int culledItems = 0;   // items dropped by them
  static constexpr size_t PASS_COUNT = static_cast<size_t>(DrawPass::Count);
  static constexpr size_t KIND_COUNT = static_cast<size_t>(DrawKind::Count);
  std::array<std::array<int, KIND_COUNT>, PASS_COUNT> draws{};  // by pass, then kind

  int Draws(DrawPass pass) const;
  int Draws(DrawKind kind) const;
  void Add(const FrameStats& o);
  // What was added since an earlier reading.
  FrameStats Since(const FrameStats& earlier) const;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual const char* Name() const = 0;
  virtual bool IsNull() const { return false; }

  // Starts a frame: resets the statistics.
  virtual void BeginFrame() {
    stats_ = {};
    lastShader_ = nullptr;
  }
  const FrameStats& Stats() const { return stats_; }
  FrameStats& MutableStats() { return stats_; }

  // The window's (or the offscreen context's) framebuffer size in pixels.
  virtual glm::ivec2 BackbufferSize() const = 0;
  // Directs drawing at a render texture, or at the backbuffer for null; returns its size in
  // pixels and sets the viewport to all of it.
  virtual glm::ivec2 SetTarget(const RenderTexture* target) = 0;
  // Pixels, origin at the bottom-left of the target: x, y, width, height. Also resets the
  // scissor to the same rectangle.
  virtual void SetViewport(const glm::ivec4& rect) = 0;
  // Limits drawing and clearing to a rectangle (UI masks), in the same pixels as the viewport.
  virtual void SetScissor(const glm::ivec4& rect) = 0;
  virtual void Clear(bool color, bool depth, const Color& clearColor = Color::Black()) = 0;

  // Draws one command; skipped (and not counted) when the mesh is invalid, the sub-mesh is
  // empty or out of range, or there are no instances.
  void Draw(const DrawCommand& command);

  // Copies the target's colour pixels into the image, top row first. False on the null
  // device, for depth targets, or on a GL failure. For a window, read before Present.
  virtual bool ReadPixels(const RenderTexture* target, Image& out) = 0;

 protected:
  // Returns whether something was drawn.
  virtual bool Submit(const DrawCommand& command) = 0;

  FrameStats stats_;
  const Shader* lastShader_ = nullptr;
};

}  // namespace rs
