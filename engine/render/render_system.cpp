/*
 * Draws the scene from lists of component pointers that it doesn't own. Destroyed components leave
 * the lists at once, while disabled ones stay until the next Render prunes them, so the methods
 * that pick a camera, light or settings test again whether each is live. A frame prunes, sorts the
 * cameras, lets effects prepare, collects draw items, then draws cameras and overlays. An
 * on-request camera render uses the same device, sun and environment but its own item list.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace rs {
namespace {

bool Live(const Component* c) {
  return c && !c->IsDestroyed() && c->isActiveAndEnabled();
}

template <class T>
void EraseDead(std::vector<T*>& list) {
  std::erase_if(list, [](T* c) { return !Live(c); });
}

}  // namespace

// device_ is still null here, so SetDevice sees a change, picks the null device and builds the
// first frame_.
RenderSystem::RenderSystem() : null_(std::make_unique<NullDevice>()) {
  SetDevice(nullptr);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(RenderDevice* device) {
  RenderDevice* wanted = device ? device : null_.get();
  if (wanted == device_ && frame_) return;
  device_ = wanted;
  // A FrameRenderer is built on one device, so another device needs a new one.
  frame_ = std::make_unique<FrameRenderer>(*device_);
}

glm::ivec2 RenderSystem::ScreenSize() {
  RenderSystem* system = Engine::GetSystem<RenderSystem>();
  if (!system) return {540, 960};
  return system->device_->BackbufferSize();
}

void RenderSystem::AddRenderer(Renderer* renderer) {
  if (!renderer || renderer->systemSlot_ >= 0) return;
  renderer->systemSlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(renderer);
}

void RenderSystem::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
    cameras_.push_back(camera);
}

void RenderSystem::AddLight(Light* light) {
  if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}

void RenderSystem::AddSettings(RenderSettings* settings) {
  // The most recently enabled settings win, so move it to the end.
  std::erase(settings_, settings);
  settings_.push_back(settings);
}

void RenderSystem::OnObjectDestroyed(Object& object) {
  auto* component = dynamic_cast<Component*>(&object);
  if (!component) return;
  if (auto* r = dynamic_cast<Renderer*>(component)) {
    // The slot is emptied, not erased: erasing would shift later renderers away from their
    // systemSlot_, and Render may be walking the list by index.
    if (r->systemSlot_ >= 0 && static_cast<size_t>(r->systemSlot_) < renderers_.size() &&
        renderers_[static_cast<size_t>(r->systemSlot_)] == r)
      renderers_[static_cast<size_t>(r->systemSlot_)] = nullptr;
    r->systemSlot_ = -1;
  } else if (auto* c = dynamic_cast<Camera*>(component)) {
    std::erase(cameras_, c);
  } else if (auto* l = dynamic_cast<Light*>(component)) {
    std::erase(lights_, l);
  } else if (auto* s = dynamic_cast<RenderSettings*>(component)) {
    std::erase(settings_, s);
  }
}

void RenderSystem::OnReset() {
  // A renderer that kept its old slot number would be refused by AddRenderer after the reset.
  for (Renderer* r : renderers_)
    if (r) r->systemSlot_ = -1;
  renderers_.clear();
  cameras_.clear();
  lights_.clear();
  settings_.clear();
  items_.clear();
  lastStats_ = {};
  requested_ = {};
  overlay_ = nullptr;
  extraItems_ = nullptr;
  screenHidden_ = nullptr;
  effectSeeds_ = 0;
  null_->SetBackbufferSize({540, 960});
  null_->SetRecording(false);
  SetDevice(nullptr);
}

void RenderSystem::Prune() {
  // Renderers that were disabled leave the list and join again at the end when re-enabled.
  size_t kept = 0;
  // Compacts in place; kept never passes the read position. With A, null, a disabled B and C, A
  // keeps slot 0, B gets -1, C moves to slot 1 and the size becomes 2.
  for (Renderer* r : renderers_) {
    if (!r) continue;
    if (!Live(r)) {
      r->systemSlot_ = -1;
      continue;
    }
    r->systemSlot_ = static_cast<int>(kept);
    renderers_[kept++] = r;
  }
  renderers_.resize(kept);
  EraseDead(cameras_);
  EraseDead(lights_);
  EraseDead(settings_);
}

std::vector<Camera*> RenderSystem::CamerasInOrder() {
  std::vector<Camera*> order;
  for (Camera* c : cameras_)
    if (Live(c)) order.push_back(c);
  // Cameras with a target texture go first, so screen cameras can show this frame's texture; then
  // lower depth first, with ties in list order. Screen depth 0, texture depth 5 and screen depth
  // -1 are drawn as 5, -1, 0.
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });
  return order;
}

Camera* RenderSystem::MainCamera() {
  std::vector<Camera*> order = CamerasInOrder();
  for (Camera* c : order)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  for (Camera* c : order)
    if (!c->targetTexture()) return c;
  return nullptr;
}

Light* RenderSystem::Sun() {
  if (RenderSettings* s = ActiveSettings())
    if (Light* sun = s->sun.Get(); Live(sun)) return sun;
  Light* best = nullptr;
  // The strict comparison lets the earlier light keep a tie: intensities 1, 2, 2 pick the second
  // light.
  for (Light* l : lights_)
    if (Live(l) && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

RenderSettings* RenderSystem::ActiveSettings() {
  Scene* active = SceneManager::GetActiveScene();
  RenderSettings* fallback = nullptr;
  // Walks backwards because AddSettings puts the newest last; the first live one met is kept in
  // case none belongs to the active scene.
  for (auto it = settings_.rbegin(); it != settings_.rend(); ++it) {
    RenderSettings* s = *it;
    if (!Live(s)) continue;
    if (s->gameObject()->scene() == active) return s;
    if (!fallback) fallback = s;
  }
  return fallback;
}

void RenderSystem::CollectDrawItems(std::vector<DrawItem>& out) {
  for (Renderer* r : renderers_) {
    if (!Live(r)) continue;
    // The items are copied, but their mesh, material and property pointers still refer to storage
    // held elsewhere, so the list is good only until that changes.
    const std::vector<DrawItem>& own = r->UpdateDrawItems();
    out.insert(out.end(), own.begin(), own.end());
  }
  if (extraItems_) extraItems_(out);
}

void RenderSystem::DrawCameras(const std::vector<Camera*>& cameras) {
  const RenderEnvironment environment = [] {
    RenderEnvironment e = RenderSettings::CurrentEnvironment();
    e.time = static_cast<float>(Time::time());
    return e;
  }();
  Light* sunLight = Sun();
  const DirectionalLight sun = sunLight ? sunLight->Describe() : DirectionalLight{};
  bool screenDrawn = false;
  const bool hidden = screenHidden_ && screenHidden_();
  for (Camera* camera : cameras) {
    if (hidden && !camera->targetTexture()) continue;
    frame_->Render(camera->Describe(), sunLight ? &sun : nullptr, environment, items_);
    screenDrawn = screenDrawn || !camera->targetTexture();
  }
  const glm::ivec2 screen = device_->SetTarget(nullptr);
  // With no camera on the screen, this gives the overlays a black background instead of whatever
  // was there before.
  if (!screenDrawn) device_->Clear(true, true, Color::Black());
  if (overlay_) {
    device_->SetViewport({0, 0, screen.x, screen.y});
    overlay_(*device_, screen);
  }
  if (toolOverlay_) {
    device_->SetViewport({0, 0, screen.x, screen.y});
    toolOverlay_(*device_, screen);
  }
}

void RenderSystem::Render() {
  Prune();
  const std::vector<Camera*> cameras = CamerasInOrder();
  Camera* main = MainCamera();
  // MainCamera is null when the cameras are all untagged and draw into textures; effects then face
  // the first of them.
  if (!main && !cameras.empty()) main = cameras.front();
  const std::optional<RenderCamera> viewer =
      main ? std::optional<RenderCamera>(main->Describe()) : std::nullopt;
  const float dt = Time::deltaTime();
  // Effects first: they decide this frame's meshes. A headless run that draws nothing still
  // advances them (their ends and callbacks are part of the game) but builds no mesh for them.
  const bool drawing = !IsHeadless() || headlessDrawing_;
  const RenderCamera* meshViewer = drawing && viewer ? &*viewer : nullptr;
  // Goes by index because PrepareFrame can run callbacks: a renderer enabled there may reallocate
  // the list, and one destroyed there leaves a null. A renderer added at the end is still prepared
  // in this loop.
  for (size_t i = 0; i < renderers_.size(); ++i)
    if (Renderer* r = renderers_[i]; Live(r)) r->PrepareFrame(meshViewer, dt);

  // Emptied even when nothing is drawn, so FrameItems doesn't show items of an earlier frame.
  items_.clear();
  if (!drawing) {
    lastStats_ = requested_;
    requested_ = {};
    return;
  }
  CollectDrawItems(items_);
  frame_->BeginFrame();
  DrawCameras(cameras);
  lastStats_ = device_->Stats();
  lastStats_.Add(requested_);
  requested_ = {};
}

FrameStats RenderSystem::RenderCameraNow(Camera& camera) {
  // A local list leaves FrameItems untouched. PrepareFrame isn't called here, so this render
  // doesn't advance the effects by a second step.
  std::vector<DrawItem> items;
  CollectDrawItems(items);
  RenderEnvironment environment = RenderSettings::CurrentEnvironment();
  environment.time = static_cast<float>(Time::time());
  Light* sunLight = Sun();
  const DirectionalLight sun = sunLight ? sunLight->Describe() : DirectionalLight{};
  const FrameStats cost =
      frame_->Render(camera.Describe(), sunLight ? &sun : nullptr, environment, items);
  requested_.Add(cost);
  return cost;
}

uint64_t RenderSystem::NextEffectSeed() {
  // splitmix64: well-spread seeds from a counter.
  uint64_t z = (++effectSeeds_) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // Setting the lowest bit makes every seed odd, and so never zero.
  return (z ^ (z >> 31)) | 1u;
}

bool RenderSystem::ReadScreen(Image& out) {
  return device_->ReadPixels(nullptr, out);
}

}  // namespace rs
