#pragma once
// RenderSystem: the scene's rendering, once a frame in the Render phase (after LateUpdate and
// the camera brain):
//   1. effects (ParticleSystem, TrailRenderer) simulate with the frame time and rebuild their
//      meshes facing the main camera;
//   2. enabled renderers of active objects hand over their cached DrawItems (each rebuilds only
//      what changed: see renderer.h), plus any extra items (world-space UI);
//   3. every enabled Camera renders them (see camera.h for the order) with the sun (see
//      light.h) and the RenderSettings of the scene;
//   4. the overlay hook (the UI canvas) draws over the whole screen;
//   5. LastFrameStats() reports what it cost: draw calls, instances, triangles.
// Without a GPU (headless runs, tests) it draws on its own NullDevice, which counts exactly
// what the GL device would draw, so the game and its draw counts behave the same. The
// platform hands it the GL device of the window or of an offscreen context.
//
// On request: Camera::Render (RenderCameraNow) renders one camera at once into its target
// texture (the scene-change cover); ReadScreen reads the last frame's picture.
//
//   auto& rendering = Engine::RequireSystem<RenderSystem>();
//   rendering.SetDevice(&glDevice);
//   Engine::Tick(dt);
//   int draws = rendering.LastFrameStats().drawCalls;

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_item.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/image.h"
#include "engine/render/null_device.h"
#include "engine/render/render_device.h"

namespace rs {

class Camera;
class Light;
class Renderer;
class RenderSettings;

class RenderSystem : public EngineSystem {
 public:
  // Extra draw items for the frame (world-space UI canvases).
  using ItemSource = std::function<void(std::vector<DrawItem>& out)>;

  RenderSystem();
  ~RenderSystem() override;

  const char* Name() const override { return "render"; }
  int Order() const override { return 100; }
  void Render() override;
  void OnObjectDestroyed(Object& object) override;
  // Forgets every renderer, camera and light and goes back to the null device.
  void OnReset() override;

  // The device to draw with; null goes back to the built-in null device. The caller keeps the
  // device (and its context) alive while it is set.
  void SetDevice(RenderDevice* device);
  RenderDevice& Device() { return *device_; }
  bool IsHeadless() const { return device_ == null_.get(); }
  NullDevice& BuiltinNullDevice() { return *null_; }
  FrameRenderer& Pipeline() { return *frame_; }

  // The screen in pixels: the device's backbuffer (540 x 960 headless unless set).
  static glm::ivec2 ScreenSize();
  // The null device's screen size (headless runs follow the window size they stand in for).
  void SetHeadlessScreenSize(glm::ivec2 size) { null_->SetBackbufferSize(size); }
  // Whether frames on the null device are drawn at all. A headless run that nobody reads the
  // draw counts of turns it off: its frames then only advance effects (particles and trails,
  // which the game's timing may follow) and draw nothing. On by default: tests count draws.
  void SetHeadlessDrawing(bool on) { headlessDrawing_ = on; }
  bool HeadlessDrawing() const { return headlessDrawing_; }

  // Called after all cameras with the device and the screen size, to draw the UI overlay.
  void SetOverlay(FrameRenderer::OverlayHook hook) { overlay_ = std::move(hook); }
  // Drawn over the overlay: a team tool's (the inspector). Kept until replaced.
  void SetToolOverlay(FrameRenderer::OverlayHook hook) { toolOverlay_ = std::move(hook); }
  void SetExtraItems(ItemSource source) { extraItems_ = std::move(source); }
  // Asked before the cameras draw: true when the overlay will hide the whole screen (an opaque
  // cover), so the cameras drawing onto the screen skip that frame. Render-texture cameras and
  // on-request renders still draw.
  void SetScreenHiddenCheck(std::function<bool()> check) { screenHidden_ = std::move(check); }

  // What the last frame's Render phase cost, with any on-request renders since the frame
  // before it.
  const FrameStats& LastFrameStats() const { return lastStats_; }
  // The items the last frame drew from (tests and debug views).
  const std::vector<DrawItem>& FrameItems() const { return items_; }
  // The items of every enabled renderer of an active object, brought up to date now.
  void CollectDrawItems(std::vector<DrawItem>& out);

  // Renders one camera now into its target texture (or onto the screen), enabled or not.
  FrameStats RenderCameraNow(Camera& camera);
  // The screen's picture as last drawn (before the window shows it). False on the null device.
  bool ReadScreen(Image& out);

  Camera* MainCamera();
  std::vector<Camera*> CamerasInOrder();
  // The light the frame is lit by: see light.h.
  Light* Sun();
  RenderSettings* ActiveSettings();

  // Seeds for particle systems that have none: a fixed sequence from each engine reset.
  uint64_t NextEffectSeed();

  // For the components, when they become enabled.
  void AddRenderer(Renderer* renderer);
  void AddCamera(Camera* camera);
  void AddLight(Light* light);
  void AddSettings(RenderSettings* settings);

 private:
  void Prune();
  void DrawCameras(const std::vector<Camera*>& cameras);

  std::unique_ptr<NullDevice> null_;
  RenderDevice* device_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  FrameRenderer::OverlayHook overlay_;
  FrameRenderer::OverlayHook toolOverlay_;
  ItemSource extraItems_;
  std::function<bool()> screenHidden_;

  std::vector<Renderer*> renderers_;  // null where one left; compacted each frame
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
  std::vector<DrawItem> items_;
  FrameStats lastStats_;
  FrameStats requested_;  // on-request renders since the last frame
  uint64_t effectSeeds_ = 0;
  bool headlessDrawing_ = true;
};

}  // namespace rs
