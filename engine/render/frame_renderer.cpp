/*
 * Draws one camera's picture from a flat list of items. Render culls the list into opaque items,
 * transparent items and pieces of whole models, fills the shadow map, sets the frame uniforms,
 * clears, and then draws models, opaque runs, transparent runs and the overlay. The steps share
 * member lists as scratch space, so their order matters: the shadow pass reads the bounds that
 * culling stored, and each drawing step uses up the batches built just before it. BeginFrame comes
 * once before the frame's cameras.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/builtin_shaders.h"
#include "engine/render/frustum.h"
#include "engine/render/merged_geometry.h"
#include "engine/render/primitives.h"

namespace rs {
namespace {

// Whether an item may draw as part of a whole model (see ModelBatcher).
bool WholeModelPart(const DrawItem& item) {
  // Transparent parts stay out because they must be sorted back to front with everything else. The
  // material is read without a null test, so callers must check it first.
  return item.model != 0 && !item.material->IsTransparent() && item.material->InstancingEnabled() &&
         BuiltinShaders::WholeModelVariant(item.material->GetShader().get()) != nullptr;
}

// Keeps the pieces of the models whose parts together touch the frustum, model by model.
template <class Keep>
void KeepVisibleModels(std::vector<uint32_t>& pieces, std::span<const DrawItem> items,
                       const std::vector<Bounds>& bounds, const Frustum& frustum, Keep&& keep) {
  // The item index breaks ties, so a model's pieces keep the order of the item list.
  const auto byModel = [&](uint32_t a, uint32_t b) {
    return std::make_pair(items[a].model, a) < std::make_pair(items[b].model, b);
  };
  // A crowd's parts mostly come model after model already.
  if (!std::is_sorted(pieces.begin(), pieces.end(), byModel))
    std::sort(pieces.begin(), pieces.end(), byModel);
  // Each turn takes one model's stretch and calls keep once with a verdict for all of it. Pieces
  // of models 3, 3, 7 give two calls, with two pieces and then one.
  for (size_t start = 0; start < pieces.size();) {
    size_t end = start;
    Bounds whole;
    while (end < pieces.size() && items[pieces[end]].model == items[pieces[start]].model)
      whole.Encapsulate(bounds[pieces[end++]]);
    // One test on the joined bounds keeps or drops a model as a unit, so a part outside the view
    // still counts as visible when its model's box touches the frustum.
    keep(std::span(pieces).subspan(start, end - start), frustum.Intersects(whole));
    start = end;
  }
}

// Frame uniform names, interned once.
struct FrameNames {
  PropertyName viewProj{"u_ViewProj"}, view{"u_View"}, proj{"u_Proj"}, invViewProj{"u_InvViewProj"};
  PropertyName cameraPos{"u_CameraPos"}, lightDir{"u_LightDir"}, lightColor{"u_LightColor"};
  PropertyName ambient{"u_AmbientColor"}, fogColor{"u_FogColor"}, fogParams{"u_FogParams"};
  PropertyName lightViewProj{"u_LightViewProj"}, shadowMap{"u_ShadowMap"};
  PropertyName shadowParams{"u_ShadowParams"}, sky{"u_SkyColor"}, horizon{"u_HorizonColor"};
  PropertyName time{"u_Time"}, receiveShadows{"u_ReceiveShadows"};
};

// Built on first use, so the names are not interned during static initialisation.
const FrameNames& Names() {
  static const FrameNames names;
  return names;
}

// Empties a merged mesh but keeps its buffers for the next frame's run.
void ClearKeepingRoom(MeshData& data) {
  data.positions.clear();
  data.normals.clear();
  data.uvs.clear();
  data.colors.clear();
  data.indices.clear();
  data.subMeshes.clear();
}

void ShrinkToFit(MeshData& data) {
  data.positions.shrink_to_fit();
  data.normals.shrink_to_fit();
  data.uvs.shrink_to_fit();
  data.colors.shrink_to_fit();
  data.indices.shrink_to_fit();
}

}  // namespace

// The two receive-shadow sets are filled once here, so a draw only has to point at the one it
// needs.
FrameRenderer::FrameRenderer(RenderDevice& device)
    : device_(device), skyMesh_(std::make_unique<Mesh>(Primitives::FullScreenTriangle(), "sky")) {
  receiveOn_.SetFloat(Names().receiveShadows, 1.0f);
  receiveOff_.SetFloat(Names().receiveShadows, 0.0f);
}

FrameRenderer::~FrameRenderer() = default;

// Rewinds the merged-mesh pool once per frame rather than per camera, so a second camera's runs
// take further meshes instead of overwriting those the first camera drew with.
void FrameRenderer::BeginFrame() {
  device_.BeginFrame();
  models_.BeginFrame();
  mergedUsed_ = 0;
}

// Grows the pool only when this frame needs more meshes than any frame before. The meshes are held
// by pointer, so a reference handed out earlier stays valid when the vector reallocates.
Mesh& FrameRenderer::NextMergedMesh() {
  if (mergedUsed_ == merged_.size())
    merged_.push_back(std::make_unique<Mesh>(MeshData{}, "merged transparent run"));
  return *merged_[mergedUsed_++];
}

FrameStats FrameRenderer::Render(const RenderCamera& camera, const DirectionalLight* light,
                                 const RenderEnvironment& environment,
                                 std::span<const DrawItem> items) {
  // The device's counters run on across cameras; subtracting this snapshot at the end leaves this
  // camera's share.
  const FrameStats before = device_.Stats();
  FrameStats cullStats;

  const glm::ivec2 targetSize = device_.SetTarget(camera.targetTexture);
  const glm::vec4 r = camera.viewportRect;
  // Width and height are at least one pixel, which keeps the aspect division below from dividing
  // by zero. A rect of (0.5, 0, 0.5, 1) on a 1280 x 720 target gives (640, 0, 640, 720).
  const glm::ivec4 viewport(
      static_cast<int>(std::lround(r.x * static_cast<float>(targetSize.x))),
      static_cast<int>(std::lround(r.y * static_cast<float>(targetSize.y))),
      std::max(1, static_cast<int>(std::lround(r.z * static_cast<float>(targetSize.x)))),
      std::max(1, static_cast<int>(std::lround(r.w * static_cast<float>(targetSize.y)))));
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  const glm::mat4 viewProj = camera.ViewProjection(aspect);

  // Has to come before the shadow pass, which reuses the world bounds stored here and is skipped
  // when no opaque item or model piece is visible.
  Cull(camera, viewProj, items, cullStats);

  bool shadowsOn = false;
  if (light && light->shadows && light->shadowStrength > 0.0f &&
      (!opaque_.empty() || !modelPieces_.empty())) {
    shadowsOn = ShadowPass(camera, aspect, *light, items);
    // The shadow pass leaves the shadow map bound, so the camera's target must be bound again
    // before the viewport is set and anything is cleared.
    device_.SetTarget(camera.targetTexture);
  }
  device_.SetViewport(viewport);
  // Placed after the shadow pass, whose matrix and map it publishes, and before the clear, whose
  // sky draw reads these uniforms.
  SetFrameProperties(camera, aspect, light, environment, shadowsOn);
  ClearTarget(camera, environment);

  if (!modelPieces_.empty()) {
    ModelBatcher::Pass pass;
    pass.frame = &frameProps_;
    pass.receiveShadows = Names().receiveShadows;
    pass.maxInstances = maxInstances_;
    leftOver_.clear();
    models_.Draw(device_, items, modelPieces_, pass, leftOver_);
    // Pieces the model batcher did not draw join the ordinary opaque items, so this must happen
    // before the sort. Depth can be 0 because the opaque sort does not read it.
    for (uint32_t i : leftOver_) opaque_.push_back(VisibleItem::Make(items[i], i, 0.0f));
  }
  DrawBatcher::SortOpaque(opaque_);
  // Both passes build into the same batch list, so each build must be followed by its own
  // DrawSorted before the next one overwrites it.
  DrawBatcher::BuildBatches(opaque_, maxInstances_, batches_);
  DrawSorted(opaque_, DrawPass::Opaque);
  // Transparent items come after all opaque ones, as they blend with what is already in the
  // target.
  DrawBatcher::SortTransparent(transparent_);
  DrawBatcher::BuildTransparentBatches(transparent_, maxInstances_, batches_);
  DrawSorted(transparent_, DrawPass::Transparent);

  if (camera.drawOverlay && overlay_) overlay_(device_, {viewport.z, viewport.w});

  FrameStats& total = device_.MutableStats();
  total.visibleItems += cullStats.visibleItems;
  total.culledItems += cullStats.culledItems;
  return total.Since(before);
}

// Sorts every item into one of the visible lists or drops it. The lists hold indices or pointers
// into the item list, and the bounds are stored by item index, so later steps can look them up
// without computing them again.
void FrameRenderer::Cull(const RenderCamera& camera, const glm::mat4& viewProj,
                         std::span<const DrawItem> items, FrameStats& stats) {
  opaque_.clear();
  transparent_.clear();
  modelPieces_.clear();
  modelAll_.clear();
  worldBounds_.resize(items.size());
  // With a limit of one instance per draw, whole-model drawing is off and the parts go through the
  // ordinary path.
  const bool wholeModels = maxInstances_ > 1;
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  const glm::vec3 forward = camera.Forward();
  for (uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    // Overwrites what an earlier camera or frame left in this slot, in case the item is skipped
    // below.
    worldBounds_[i] = Bounds();
    // Items with nothing to draw count as neither visible nor culled.
    if (!item.mesh || !item.material || !item.mesh->IsValid()) continue;
    // The range test comes first because shifting by a negative or too large count is undefined. A
    // mask of 32 shows only layer 5: 32 >> 5 is 1.
    const bool layerShown =
        item.layer >= 0 && item.layer < 32 && (camera.cullingMask >> item.layer) & 1u;
    if (!layerShown) {
      ++stats.culledItems;
      continue;
    }
    worldBounds_[i] = item.mesh->GetBounds().Transformed(item.world);
    if (wholeModels && WholeModelPart(item)) {
      modelAll_.push_back(i);  // culled with the rest of its model below
      continue;
    }
    if (!frustum.Intersects(worldBounds_[i])) {
      ++stats.culledItems;
      continue;
    }
    ++stats.visibleItems;
    // Measured from the centre of the bounds along the view direction, not as a straight-line
    // distance. The transparent sort orders by this value.
    const float depth = glm::dot(worldBounds_[i].Center() - camera.position, forward);
    const VisibleItem v = VisibleItem::Make(item, i, depth);
    (item.material->IsTransparent() ? transparent_ : opaque_).push_back(v);
  }
  KeepVisibleModels(modelAll_, items, worldBounds_, frustum,
                    [&](std::span<const uint32_t> model, bool visible) {
                      for (uint32_t i : model) {
                        if (!visible) {
                          ++stats.culledItems;
                          continue;
                        }
                        ++stats.visibleItems;
                        // Make is used here for its block hash: 0 means that the block, if there
                        // is one, holds nothing but per-instance values.
                        const VisibleItem v = VisibleItem::Make(items[i], i, 0.0f);
                        // Overrides beyond colour and glow would be lost in the data texture.
                        if (v.blockHash == 0)
                          modelPieces_.push_back(i);
                        else
                          opaque_.push_back(v);
                      }
                    });
}

// Picks casters afresh from the full item list instead of from the camera's visible ones, since
// something outside the view can still throw a shadow into it. Cull must have run for the same
// camera and items, as the bounds come from there.
bool FrameRenderer::ShadowPass(const RenderCamera& camera, float aspect,
                               const DirectionalLight& light, std::span<const DrawItem> items) {
  shadow_ = ShadowProjection::Fit(camera, aspect, light);
  const Frustum lightFrustum = Frustum::FromMatrix(shadow_.viewProjection);
  casters_.clear();
  modelAll_.clear();
  const bool wholeModels = maxInstances_ > 1;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    // An item that passes these tests and the layer test below also passed the matching ones in
    // Cull, so its stored bounds are filled in.
    if (!item.castShadows || !item.mesh || !item.material || !item.mesh->IsValid()) continue;
    if (item.material->IsTransparent()) continue;
    if (item.layer < 0 || item.layer >= 32 || !((camera.cullingMask >> item.layer) & 1u)) continue;
    if (wholeModels && WholeModelPart(item)) {
      modelAll_.push_back(i);
      continue;
    }
    if (!lightFrustum.Intersects(worldBounds_[i])) continue;
    casters_.push_back(VisibleItem::Make(item, i, 0.0f));
  }
  modelCasters_.clear();
  KeepVisibleModels(modelAll_, items, worldBounds_, lightFrustum,
                    [&](std::span<const uint32_t> model, bool visible) {
                      if (visible)
                        modelCasters_.insert(modelCasters_.end(), model.begin(), model.end());
                    });

  // Keeps a setting of 0 or an oversized one within 16 to 8192 texels a side.
  const int size = std::clamp(light.shadowResolution, 16, 8192);
  if (!shadowMap_) {
    shadowMap_ =
        std::make_shared<RenderTexture>(size, size, RenderTextureFormat::Depth, true, "shadow map");
  }
  // Runs on every pass, so a changed resolution reaches a map that already exists.
  shadowMap_->SetSize(size, size);
  device_.SetTarget(shadowMap_.get());
  device_.Clear(false, true);

  // A separate set from the camera's, because here u_ViewProj must hold the light's matrix.
  shadowProps_.SetMatrix(Names().viewProj, shadow_.viewProjection);
  const Shader* shader = BuiltinShaders::ShadowCaster().get();
  RenderState state;
  // Only depth is needed from this pass, and the bias helps to keep surfaces from shadowing
  // themselves.
  state.colorWrite = false;
  state.depthBias = true;
  if (!modelCasters_.empty()) {
    ModelBatcher::Pass pass;
    pass.shadow = true;
    pass.shadowState = state;
    pass.frame = &shadowProps_;
    pass.maxInstances = maxInstances_;
    leftOver_.clear();
    // Taking the difference of the device's counter records however many draws the batcher issues.
    const int drawsBefore = device_.Stats().drawCalls;
    models_.Draw(device_, items, modelCasters_, pass, leftOver_);
    device_.MutableStats().shadowDrawCalls += device_.Stats().drawCalls - drawsBefore;
    // Joins the left-over pieces to the other casters before sorting, so they can share draws with
    // them.
    for (uint32_t i : leftOver_) casters_.push_back(VisibleItem::Make(items[i], i, 0.0f));
  }
  DrawBatcher::SortShadowCasters(casters_);
  DrawBatcher::BuildShadowBatches(casters_, maxInstances_, batches_);
  for (const DrawBatch& b : batches_) {
    instances_.clear();
    for (uint32_t k = 0; k < b.count; ++k) {
      // Casters batch whatever their material, so each instance carries just its matrix and a
      // plain white.
      instances_.push_back({casters_[b.first + k].item->world, glm::vec4(1.0f)});
    }
    const DrawItem& first = *casters_[b.first].item;
    DrawCommand cmd;
    cmd.mesh = first.mesh;
    cmd.subMesh = first.subMesh;
    cmd.shader = shader;
    cmd.state = state;
    cmd.properties = {&shadowProps_, nullptr, nullptr, nullptr};
    cmd.instances = instances_;
    cmd.pass = DrawPass::Shadow;
    cmd.kind = first.kind;
    const int drawsBefore = device_.Stats().drawCalls;
    device_.Draw(cmd);
    device_.MutableStats().shadowDrawCalls += device_.Stats().drawCalls - drawsBefore;
  }
  return true;
}

// Fills the property set that the sky, model, opaque and transparent draws share. The set lives on
// between cameras, so each value that depends on the light is written or removed on every call.
void FrameRenderer::SetFrameProperties(const RenderCamera& camera, float aspect,
                                       const DirectionalLight* light, const RenderEnvironment& env,
                                       bool shadowsOn) {
  const FrameNames& n = Names();
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 proj = camera.ProjectionMatrix(aspect);
  const glm::mat4 viewProj = proj * view;
  frameProps_.SetMatrix(n.view, view);
  frameProps_.SetMatrix(n.proj, proj);
  frameProps_.SetMatrix(n.viewProj, viewProj);
  frameProps_.SetMatrix(n.invViewProj, glm::inverse(viewProj));
  frameProps_.SetVector(n.cameraPos, glm::vec4(camera.position, 1.0f));
  // Stands in when there is no light or its direction is close to zero length, where normalising
  // would divide by almost nothing. Without a light the colour stays black, so the direction adds
  // no light.
  glm::vec3 dir(0, -1, 0);
  Color lightColor = Color::Black();
  if (light) {
    if (glm::dot(light->direction, light->direction) > 1e-12f)
      dir = glm::normalize(light->direction);
    lightColor = light->color * light->intensity;
    // Intensity is meant for rgb only, so alpha is set back to 1 whatever the product gave.
    lightColor.a = 1.0f;
  }
  frameProps_.SetVector(n.lightDir, glm::vec4(dir, 0.0f));
  frameProps_.SetColor(n.lightColor, lightColor);
  frameProps_.SetColor(n.ambient, env.ambientColor);
  frameProps_.SetColor(n.fogColor, env.fogColor);
  frameProps_.SetVector(n.fogParams, {env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f, 0.0f});
  frameProps_.SetColor(n.sky, env.skyColor);
  frameProps_.SetColor(n.horizon, env.horizonColor);
  frameProps_.SetFloat(n.time, env.time);
  if (shadowsOn) {
    // The size of one texel in texture coordinates: 1/2048, about 0.0005, for a 2048 map.
    const float texel = 1.0f / static_cast<float>(shadowMap_->Width());
    frameProps_.SetMatrix(n.lightViewProj, shadow_.viewProjection);
    frameProps_.SetTexture(n.shadowMap, shadowMap_);
    frameProps_.SetVector(n.shadowParams, {std::clamp(light->shadowStrength, 0.0f, 1.0f),
                                           light->shadowBias, light->shadowNormalBias, texel});
  } else {
    // Drops the map an earlier camera may have set, and the zero vector below sets the shadow
    // strength to 0.
    frameProps_.Remove(n.shadowMap);
    frameProps_.SetVector(n.shadowParams, glm::vec4(0.0f));
  }
}

void FrameRenderer::ClearTarget(const RenderCamera& camera, const RenderEnvironment& env) {
  switch (camera.clear) {
    case CameraClear::Sky: {
      // The horizon colour is only a base; the sky triangle is then drawn over it, before any
      // item.
      device_.Clear(true, true, env.horizonColor);
      // The command holds just a span to this local, which is enough because it lives until Draw
      // has returned.
      const InstanceData one;
      DrawCommand cmd;
      cmd.mesh = skyMesh_.get();
      cmd.shader = BuiltinShaders::Sky().get();
      cmd.state = {BlendMode::Opaque, CullMode::Off, false, false, true, false};
      cmd.properties = {&frameProps_, nullptr, nullptr, nullptr};
      cmd.instances = std::span<const InstanceData>(&one, 1);
      cmd.pass = DrawPass::Background;
      cmd.kind = DrawKind::Sky;
      device_.Draw(cmd);
      break;
    }
    case CameraClear::SolidColor:
      device_.Clear(true, true, camera.backgroundColor);
      break;
    case CameraClear::DepthOnly:
      // Keeps the colours already in the target, so this camera draws on top of an earlier
      // camera's picture.
      device_.Clear(false, true);
      break;
    case CameraClear::Nothing:
      break;
  }
}

// Issues one draw per entry of the current batch list, which must have been built from this same
// sorted list, since the entries are positions in it.
void FrameRenderer::DrawSorted(const std::vector<VisibleItem>& sorted, DrawPass pass) {
  for (const DrawBatch& b : batches_) {
    const DrawItem& first = *sorted[b.first].item;
    instances_.clear();
    DrawCommand cmd;
    cmd.pass = pass;
    cmd.kind = b.merged ? DrawKind::Merged : first.kind;
    if (b.merged) {
      // Each merged run gets its own mesh, so two runs of one frame never overwrite each other.
      Mesh& mesh = NextMergedMesh();
      mesh.Edit([&](MeshData& data) {
        // Clearing keeps the capacity, and the check at the end gives it back only when far too
        // large: with 3000 vertices, room for 10000 exceeds 2 x 3000 + 1024 = 7024 and is
        // released.
        ClearKeepingRoom(data);
        for (uint32_t k = 0; k < b.count; ++k) {
          const DrawItem& item = *sorted[b.first + k].item;
          // Position and colour are baked per item, because the run is drawn as one instance. A
          // premultiplied run also passes each item's own blend mode, since the shared blending
          // state can no longer tell them apart.
          MergedGeometry::Append(
              data, *item.mesh, item.subMesh, item.world, DrawBatcher::InstanceColor(item),
              b.premultiplied ? item.material->GetBlendMode() : BlendMode::Opaque);
        }
        // Runs change from frame to frame: a mesh that once held a big one gives the room
        // back, or every mesh of the pool would end up as big as the biggest run.
        if (data.positions.capacity() > 2 * data.positions.size() + 1024) ShrinkToFit(data);
      });
      // Matrix and colour are already in the vertices, so identity and white keep them from being
      // applied twice. The first item's glow serves for the whole run, as merging requires equal
      // glows.
      instances_.push_back({glm::mat4(1.0f), glm::vec4(1.0f), DrawBatcher::InstanceRim(first)});
      cmd.mesh = &mesh;
      cmd.subMesh = 0;
    } else {
      for (uint32_t k = 0; k < b.count; ++k) {
        const DrawItem& item = *sorted[b.first + k].item;
        instances_.push_back(
            {item.world, DrawBatcher::InstanceColor(item), DrawBatcher::InstanceRim(item)});
      }
      cmd.mesh = first.mesh;
      cmd.subMesh = first.subMesh;
    }
    cmd.shader = first.material->GetShader().get();
    // The first item's state is valid for the run: its items share a material or, when
    // premultiplied, have equal cull and depth settings.
    cmd.state = RenderState::FromMaterial(*first.material);
    // Must follow the two assignments above, which would otherwise put back the first material's
    // own shader and blend mode.
    if (b.premultiplied) {
      cmd.shader = BuiltinShaders::PremultipliedParticle().get();
      cmd.state.blend = BlendMode::Premultiplied;
    }
    // The first item's block can stand for the whole run because grouping only joined blocks that
    // match apart from the per-instance values, and those travel in the instances or the baked
    // vertices.
    cmd.properties = {first.receiveShadows ? &receiveOn_ : &receiveOff_, first.properties,
                      &first.material->Properties(), &frameProps_};
    cmd.instances = instances_;
    device_.Draw(cmd);
  }
}

}  // namespace rs
