// The demo scene with 500 marching soldiers (three parts each) and 200 extra HUD elements: CPU
// time per frame and draw calls per frame, on the null device (what headless runs pay) and on
// an offscreen GL context when the machine has one (llvmpipe on CI draws on the CPU too, so
// that number includes rasterising).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "app/demo_scene.h"
#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "engine/render/render.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kSoldiers = 500;
constexpr int kUiElements = 200;

// A fresh engine with the big demo loaded and warmed up, on the given device (null: headless).
class DemoWorld {
 public:
  explicit DemoWorld(rs::RenderDevice* device) {
    rs::Engine::Reset();
    rs::Application::ConnectEngineModules();
    rs::Application::SetScreenSize(540, 960);
    rs::Engine::RequireSystem<rs::RenderSystem>().SetDevice(device);
    rs::SceneManager::RegisterScene("bench_demo", [](rs::Scene&) {
      roadsquad::BuildDemoScene({kSoldiers, kUiElements});
    });
    rs::SceneManager::LoadSceneNow("bench_demo");
    for (int i = 0; i < 3; ++i) rs::Engine::Tick(1.0f / 60.0f);
  }
  ~DemoWorld() { rs::Engine::Reset(); }
};

void Report(benchmark::State& state, const char* device) {
  const rs::FrameStats& s = rs::Engine::RequireSystem<rs::RenderSystem>().LastFrameStats();
  const auto& ui = rs::Engine::RequireSystem<rs::UiSystem>().LastStats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_draws"] = s.shadowDrawCalls;
  state.counters["ui_draws"] = ui.overlayDrawCalls;
  state.counters["instances"] = s.instances;
  state.counters["visible_items"] = s.visibleItems;
  state.SetLabel(device);
  // Benchmark runs each case several times while it sizes the run; say it once per case.
  static std::set<std::string> said;
  if (!said.insert(device).second) return;
  std::printf(
      "%s: %d draw calls per frame (%d shadow, %d UI), %d instances, %d triangles, %d of %d items "
      "visible\n",
      device, s.drawCalls, s.shadowDrawCalls, ui.overlayDrawCalls, s.instances, s.triangles,
      s.visibleItems, s.visibleItems + s.culledItems);
}

// A whole frame: soldiers bob and march, effects simulate, the HUD updates, everything draws.
void DemoFrameNullDevice(benchmark::State& state) {
  DemoWorld world(nullptr);
  for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
  Report(state, "null device");
}
BENCHMARK(DemoFrameNullDevice)->Unit(benchmark::kMillisecond);

// Only the render phase (collect the cached items, cull, batch, draw), with nothing moving.
void RenderPhaseNullDevice(benchmark::State& state) {
  DemoWorld world(nullptr);
  auto& rendering = rs::Engine::RequireSystem<rs::RenderSystem>();
  for (auto _ : state) rendering.Render();
  Report(state, "null device, render phase only");
}
BENCHMARK(RenderPhaseNullDevice)->Unit(benchmark::kMillisecond);

void DemoFrameOffscreenGl(benchmark::State& state) {
  std::string error;
  auto context = rs::OffscreenContext::Create(540, 960, &error);
  if (!context) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  auto device = std::make_unique<rs::GlDevice>(*context);
  {
    DemoWorld world(device.get());
    for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
    Report(state, ("offscreen GL, " + context->Backend()).c_str());
  }
}
BENCHMARK(DemoFrameOffscreenGl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
