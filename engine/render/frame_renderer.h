#pragma once
// FrameRenderer: draws one camera's view of a list of DrawItems on a RenderDevice.
// Per camera, in order:
//   1. cull: items whose layer the camera's mask leaves out, or whose world bounds miss the
//      view frustum, are dropped;
//   2. shadow pass: shadow casters inside the light's volume draw into the shadow map;
//   3. clear (sky gradient, solid colour, depth only, or nothing);
//   4. opaque pass: whole models one draw per kind (see ModelBatcher), the rest sorted and
//      instanced (see DrawBatcher);
//   5. transparent pass: back to front, small neighbours sharing a material merged into one
//      draw;
//   6. the overlay hook (the UI), if the camera asks for it.
// Call BeginFrame once per frame, then Render for each camera (render-texture cameras first).
//
//   FrameRenderer renderer(device);
//   renderer.BeginFrame();
//   renderer.Render(camera, &sun, environment, items);
//   int draws = renderer.Stats().drawCalls;

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/directional_light.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/draw_item.h"
#include "engine/render/model_batcher.h"
#include "engine/render/render_camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_environment.h"
#include "engine/render/shadow_projection.h"

namespace rs {

class FrameRenderer {
 public:
  // Draws on top of a camera's image; gets the device and the viewport size in pixels.
  using OverlayHook = std::function<void(RenderDevice&, glm::ivec2 viewportSize)>;

  explicit FrameRenderer(RenderDevice& device);
  ~FrameRenderer();

  RenderDevice& Device() { return device_; }

  void BeginFrame();
  // Renders the camera and returns what it cost (also summed into Stats()). The light may be
  // null (ambient only, no shadow).
  FrameStats Render(const RenderCamera& camera, const DirectionalLight* light,
                    const RenderEnvironment& environment, std::span<const DrawItem> items);
  // Everything since BeginFrame.
  const FrameStats& Stats() const { return device_.Stats(); }

  void SetOverlay(OverlayHook hook) { overlay_ = std::move(hook); }
  // Largest number of instances in one draw (1 turns instancing off).
  void SetMaxInstances(int count) { maxInstances_ = count < 1 ? 1 : count; }
  int MaxInstances() const { return maxInstances_; }

  // The last shadow pass's projection and map, for debugging views.
  const ShadowProjection& LastShadow() const { return shadow_; }
  const std::shared_ptr<RenderTexture>& ShadowMap() const { return shadowMap_; }
  // What draws whole models (tests look at its caching).
  const ModelBatcher& WholeModels() const { return models_; }
  // The uniforms of the last camera (u_ViewProj and the rest).
  const PropertySet& FrameProperties() const { return frameProps_; }

 private:
  void Cull(const RenderCamera& camera, const glm::mat4& viewProj, std::span<const DrawItem> items,
            FrameStats& stats);
  bool ShadowPass(const RenderCamera& camera, float aspect, const DirectionalLight& light,
                  std::span<const DrawItem> items);
  void SetFrameProperties(const RenderCamera& camera, float aspect, const DirectionalLight* light,
                          const RenderEnvironment& env, bool shadowsOn);
  void ClearTarget(const RenderCamera& camera, const RenderEnvironment& env);
  // Draws batches_, built from `sorted`, counted to `pass`.
  void DrawSorted(const std::vector<VisibleItem>& sorted, DrawPass pass);
  // A mesh for one merged run, reused from frame to frame.
  Mesh& NextMergedMesh();

  RenderDevice& device_;
  OverlayHook overlay_;
  int maxInstances_ = 256;

  std::vector<Bounds> worldBounds_;  // per item of the current Render call
  std::vector<VisibleItem> opaque_;
  std::vector<VisibleItem> transparent_;
  std::vector<VisibleItem> casters_;
  ModelBatcher models_;
  std::vector<uint32_t> modelAll_;      // scratch: a pass's candidate parts of whole models
  std::vector<uint32_t> modelPieces_;   // visible parts of whole models, main pass
  std::vector<uint32_t> modelCasters_;  // their shadow casters
  std::vector<uint32_t> leftOver_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<std::unique_ptr<Mesh>> merged_;
  size_t mergedUsed_ = 0;

  PropertySet frameProps_;
  PropertySet shadowProps_;
  PropertySet receiveOn_;
  PropertySet receiveOff_;
  ShadowProjection shadow_;
  std::shared_ptr<RenderTexture> shadowMap_;
  std::unique_ptr<Mesh> skyMesh_;
};

}  // namespace rs
