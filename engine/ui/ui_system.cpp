#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/time.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/ui_camera.h"

namespace rs {

UiSystem::UiSystem() {
  overlayMaterial_ = Material::Ui(nullptr, "UiOverlay");
  worldMaterial_ = Material::Ui(nullptr, "UiWorld");
  worldMaterial_->SetRenderQueue(RenderQueue::Transparent);
  worldMaterial_->SetDepthTest(true);
  // Batching stays on: each canvas has its own mesh, so neighbouring world-space canvases
  // (the units' health bars) are merged into one draw by the frame renderer, back to front.
  worldMaterial_->SetDepthWrite(false);
}

UiSystem::~UiSystem() = default;

void UiSystem::HookIntoRendering() {
  RenderSystem* rendering = Engine::GetSystem<RenderSystem>();
  if (!rendering) return;
  // A real window or offscreen target is the screen the UI lays out for and converts against,
  // as cameras do. Headless, whoever sizes the stand-in screen sets Screen too.
  if (!rendering->IsHeadless()) {
    glm::ivec2 size = RenderSystem::ScreenSize();
    Screen::SetSize(size.x, size.y);
  }
  // Set every frame: the render system forgets its hooks when it is reset.
  rendering->SetOverlay(
      [this](RenderDevice& device, glm::ivec2 size) { DrawOverlay(device, size); });
  rendering->SetExtraItems([this](std::vector<DrawItem>& out) { CollectDrawItems(out); });
  rendering->SetScreenHiddenCheck([this] { return HidesScreen(); });
}

bool UiSystem::HidesScreen() {
  EnsureBuilt();
  coverBoxes_.clear();
  for (const auto& d : draws_) {
    if (d->mode != RenderMode::ScreenSpaceOverlay) continue;
    const Matrix4& m = d->localToWorld;
    for (const Rect& box : d->opaqueBoxes) {
      // Overlay roots map their space onto screen pixels without turning.
      const Vector2 lo(m * Vector4(box.min(), 0.0f, 1.0f));
      const Vector2 hi(m * Vector4(box.max(), 0.0f, 1.0f));
      coverBoxes_.push_back(Rect::MinMax(glm::min(lo, hi), glm::max(lo, hi)));
    }
  }
  const Vector2 screen = Screen::size();
  return ScreenCover::Covers(coverBoxes_, Rect(0, 0, screen.x, screen.y));
}

void UiSystem::EarlyFrame() {
  // Must come first: the canvases fit themselves to the screen size set here.
  HookIntoRendering();
  Canvas::ForceUpdateCanvases();
  InputPointerSource::ForwardKeys();
  if (EventSystem* events = EventSystem::InstanceIfExists(); events && !events->IsDestroyed())
    events->ObserveWhileDisabled();
}

void UiSystem::AfterLateUpdate() {
  LayoutRebuilder::RebuildAll();
  // Picks up a renderer reset or a window resize that happened during the updates.
  HookIntoRendering();
}

void UiSystem::OnObjectDestroyed(Object& object) {
  if (auto* canvas = dynamic_cast<Canvas*>(&object)) {
    Canvas::Forget(canvas);
    // Also drops entries whose canvas handle has already gone empty. roots_ holds plain pointers,
    // so the canvas has to leave it too.
    std::erase_if(draws_, [&](const auto& d) { return d->canvas.Get() == canvas || !d->canvas; });
    std::erase(roots_, canvas);
  }
}

void UiSystem::OnReset() {
  Canvas::ForgetAll();
  LayoutRebuilder::ForgetAll();
  draws_.clear();
  roots_.clear();
  // No real frame count reaches this value, so the next draw rebuilds even if the frame number is
  // the one last built.
  builtFrame_ = ~0ull;
  stats_ = {};
  Screen::Reset();
  UiCameras::Reset();
  EventSystem::ResetInputHooks();
}

void UiSystem::EnsureBuilt() {
  if (builtFrame_ == Time::frameCount()) return;
  Rebuild();
}

void UiSystem::Rebuild() {
  builtFrame_ = Time::frameCount();
  CanvasWalker::DrawingRoots(roots_);
  // Each canvas's draw from last frame, looked up by canvas: a crowd carries a health-bar canvas
  // per unit, and a search of the list per canvas would grow with the square of the crowd.
  drawByCanvas_.clear();
  for (auto& d : draws_) {
    d->seen = false;
    if (const Canvas* canvas = d->canvas.Get()) drawByCanvas_.emplace(canvas, d.get());
  }
  stats_ = {};
  for (Canvas* root : roots_) {
    auto it = drawByCanvas_.find(root);
    CanvasDraw* draw;
    if (it == drawByCanvas_.end()) {
      draws_.push_back(std::make_unique<CanvasDraw>());
      draw = draws_.back().get();
      drawByCanvas_.emplace(root, draw);
    } else {
      draw = it->second;
    }
    CanvasBatcher::Build(*root, *draw);
    draw->seen = true;
    ++stats_.drawingRoots;
    stats_.graphics += draw->graphicCount;
    stats_.batches += static_cast<int>(draw->batches.size());
    stats_.vertices += static_cast<int>(draw->mesh->Data().VertexCount());
  }
  std::erase_if(draws_, [](const auto& d) { return !d->seen; });
  // Lower sorting orders draw first; ties keep the order canvases were enabled in.
  std::stable_sort(draws_.begin(), draws_.end(),
                   [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
}

const CanvasDraw* UiSystem::Find(const Canvas* canvas) const {
  for (const auto& d : draws_)
    if (d->canvas.Get() == canvas) return d.get();
  return nullptr;
}

void UiSystem::DrawOverlay(RenderDevice& device, glm::ivec2 viewportSize) {
  EnsureBuilt();
  int before = device.Stats().drawCalls;
  // Overlay canvases are laid out in screen pixels; map the screen onto the viewport.
  Vector2 screen = Screen::size();
  overlayFrame_.SetMatrix("u_ViewProj",
                          glm::ortho(0.0f, screen.x, 0.0f, screen.y, -10000.0f, 10000.0f));
  RenderState state = RenderState::FromMaterial(*overlayMaterial_);
  state.depthTest = false;
  state.depthWrite = false;
  for (const auto& d : draws_) {
    if (d->mode != RenderMode::ScreenSpaceOverlay || d->batches.empty()) continue;
    for (size_t i = 0; i < d->batches.size(); ++i) {
      const UiDrawBatch& batch = d->batches[i];
      const Material& material = batch.material ? *batch.material : *overlayMaterial_;
      InstanceData instance{d->localToWorld, glm::vec4(1.0f)};
      DrawCommand command;
      command.mesh = d->mesh.get();
      command.subMesh = static_cast<int>(i);
      command.shader = material.GetShader().get();
      command.state = state;
      if (batch.material) command.state.blend = batch.material->GetBlendMode();
      command.properties = {&batch.properties, &material.Properties(), &overlayFrame_, nullptr};
      command.instances = std::span<const InstanceData>(&instance, 1);
      command.pass = DrawPass::Overlay;
      command.kind = DrawKind::Ui;
      device.Draw(command);
    }
  }
  stats_.overlayDrawCalls = device.Stats().drawCalls - before;
  (void)viewportSize;
}

void UiSystem::CollectDrawItems(std::vector<DrawItem>& out) {
  EnsureBuilt();
  for (const auto& d : draws_) {
    if (d->mode == RenderMode::ScreenSpaceOverlay) continue;
    for (size_t i = 0; i < d->batches.size(); ++i) {
      const UiDrawBatch& batch = d->batches[i];
      DrawItem item;
      item.mesh = d->mesh.get();
      item.subMesh = static_cast<int>(i);
      item.material = batch.material ? batch.material.get() : worldMaterial_.get();
      item.properties = &batch.properties;
      item.world = d->localToWorld;
      item.layer = d->layer;
      item.castShadows = false;
      item.receiveShadows = false;
      item.sortingOrder = d->sortingOrder;
      item.kind = DrawKind::Canvas;
      out.push_back(item);
    }
  }
}

}  // namespace rs
