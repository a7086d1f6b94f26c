#pragma once
// UiSystem: the UI's place in the frame loop and in rendering. At the start of each frame the
// root canvases fit themselves to the screen (scalers, safe sizes, camera planes). When asked
// to draw, each drawing root's graphics are batched (once per frame) into a mesh:
//   - overlay canvases draw through DrawOverlay, the renderer's overlay hook, on top of the
//     camera image, in sortingOrder;
//   - screen-space-camera and world-space canvases become DrawItems of the transparent pass
//     (CollectDrawItems), depth-tested against the world, one item per batch, all with the
//     canvas's matrix so they keep their draw order.
// It hooks itself into the RenderSystem (overlay hook and extra draw items) each frame, and
// with a real device Screen's size follows the backbuffer (headless, set both the render
// system's stand-in size and Screen). Headless runs use the same path
// on the null device, so draw calls can be counted without a GPU; layout and events never need
// it. Code driving its own FrameRenderer calls DrawOverlay and CollectDrawItems itself:
//
//   renderer.SetOverlay([](RenderDevice& device, glm::ivec2 size) {
//     Engine::RequireSystem<UiSystem>().DrawOverlay(device, size);
//   });

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_item.h"
#include "engine/render/property_set.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas_batcher.h"

namespace rs {

class UiSystem : public EngineSystem {
 public:
  struct Stats {
    int drawingRoots = 0;
    int graphics = 0;  // graphics that drew something
    int batches = 0;
    int vertices = 0;
    int overlayDrawCalls = 0;  // draws of the last DrawOverlay
  };

  UiSystem();
  ~UiSystem() override;

  const char* Name() const override { return "ui"; }
  int Order() const override { return 50; }
  void EarlyFrame() override;
  // Layout groups and size fitters lay out, after the frame's updates and before drawing.
  void AfterLateUpdate() override;
  void OnObjectDestroyed(Object& object) override;
  void OnReset() override;

  // Batches every drawing root now (the draw calls do it once per frame on their own).
  void Rebuild();
  void DrawOverlay(RenderDevice& device, glm::ivec2 viewportSize);
  void CollectDrawItems(std::vector<DrawItem>& out);
  const Stats& LastStats() const { return stats_; }
  // Whether this frame's overlay canvases hide the whole screen behind opaque graphics (the
  // scene-change cover while it is closed): the cameras drawing onto the screen may skip.
  bool HidesScreen();
  // What a drawing root drew in the last build; null when it drew nothing.
  const CanvasDraw* Find(const Canvas* canvas) const;
  // The shared material of UI geometry in the world (alpha blended, depth tested, no depth
  // writes) and over the screen.
  const MaterialPtr& WorldMaterial() const { return worldMaterial_; }
  const MaterialPtr& OverlayMaterial() const { return overlayMaterial_; }

 private:
  void EnsureBuilt();
  void HookIntoRendering();

  std::vector<std::unique_ptr<CanvasDraw>> draws_;
  std::unordered_map<const Canvas*, CanvasDraw*> drawByCanvas_;  // scratch of Rebuild
  std::vector<Canvas*> roots_;
  std::vector<Rect> coverBoxes_;  // scratch of HidesScreen
  uint64_t builtFrame_ = ~0ull;
  Stats stats_;
  PropertySet overlayFrame_;
  MaterialPtr worldMaterial_;
  MaterialPtr overlayMaterial_;
};

}  // namespace rs
