// The UI's cost per frame: 200 elements (rounded panels, counters with outlines, filled bars)
// on one 1080 x 1920 canvas, laid out and batched every frame and drawn on the null device.
// Reports CPU time per frame, and per frame the draw calls, batches and vertices.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/null_device.h"
#include "engine/ui/ui.h"

namespace {

using namespace rs;

constexpr int ELEMENTS = 200;

struct Hud {
  Canvas* canvas = nullptr;
  std::vector<RectTransform*> panels;
  std::vector<UiImage*> bars;
  std::vector<Text*> counters;
};

// 80 panels, 60 bars and 60 counters in rows of a grid.
Hud BuildHud() {
  Engine::Reset();
  SceneManager::CreateScene("Bench");
  Screen::SetSize(1080, 1920);
  Hud hud;
  RectTransform* root = RectTransform::Create("Canvas");
  hud.canvas = root->gameObject()->AddComponent<Canvas>();
  auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  root->gameObject()->AddComponent<GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  EventSystem::SetPointerSource([](std::vector<PointerSample>& out) { out.clear(); });

  for (int i = 0; i < ELEMENTS; ++i) {
    Vector2 cell{static_cast<float>(i % 10) * 100.0f + 50.0f,
                 static_cast<float>(i / 10) * 90.0f + 45.0f};
    RectTransform* rect = RectTransform::Create("Element" + std::to_string(i), root);
    rect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, cell, {90, 80});
    GameObject* object = rect->gameObject();
    if (i % 10 < 4) {
      auto* image = object->AddComponent<UiImage>();
      image->SetSprite(Sprite::RoundedRect(16));
      image->SetType(UiImage::Type::Sliced);
      image->SetColor(Color(0, 0, 0, 0.5f));
      hud.panels.push_back(rect);
    } else if (i % 10 < 7) {
      auto* image = object->AddComponent<UiImage>();
      image->SetType(UiImage::Type::Filled);
      image->SetFillMethod(i % 2 ? FillMethod::Horizontal : FillMethod::Radial360);
      hud.bars.push_back(image);
    } else {
      auto* text = object->AddComponent<Text>();
      text->SetFontSize(36);
      text->SetAlignment(TextAnchor::MiddleCenter);
      text->SetText(std::to_string(i * 7));
      object->AddComponent<UiOutline>();
      hud.counters.push_back(text);
    }
  }
  Engine::Tick(1.0f / 60.0f);
  return hud;
}

void Report(benchmark::State& state, const NullDevice& device, const Hud& hud,
            uint32_t firstVersion) {
  const UiSystem::Stats& stats = Engine::RequireSystem<UiSystem>().LastStats();
  const CanvasDraw* draw = Engine::RequireSystem<UiSystem>().Find(hud.canvas);
  // How often the canvas mesh had to be uploaded again.
  state.counters["uploadsPerFrame"] =
      draw ? static_cast<double>(draw->mesh->Version() - firstVersion) /
                 static_cast<double>(state.iterations())
           : 0;
  state.counters["drawCalls"] = device.Stats().drawCalls;
  state.counters["batches"] = stats.batches;
  state.counters["vertices"] = stats.vertices;
  state.counters["graphics"] = stats.graphics;
}

uint32_t FirstVersion(const Hud& hud) {
  NullDevice device({1080, 1920});
  device.BeginFrame();
  Engine::RequireSystem<UiSystem>().DrawOverlay(device, {1080, 1920});
  const CanvasDraw* draw = Engine::RequireSystem<UiSystem>().Find(hud.canvas);
  return draw ? draw->mesh->Version() : 0;
}

// Nothing changes: the frame still walks, batches and compares the canvas.
void BM_UiFrameStatic(benchmark::State& state) {
  Hud hud = BuildHud();
  NullDevice device({1080, 1920});
  uint32_t firstVersion = FirstVersion(hud);
  for (auto _ : state) {
    Engine::Tick(1.0f / 60.0f);
    device.BeginFrame();
    Engine::RequireSystem<UiSystem>().DrawOverlay(device, {1080, 1920});
  }
  Report(state, device, hud, firstVersion);
  Engine::Reset();
}
BENCHMARK(BM_UiFrameStatic)->Unit(benchmark::kMicrosecond);

// A busy HUD: every bar fills, a third of the panels slide, counters count.
void BM_UiFrameAnimated(benchmark::State& state) {
  Hud hud = BuildHud();
  NullDevice device({1080, 1920});
  uint32_t firstVersion = FirstVersion(hud);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < hud.bars.size(); ++i)
      hud.bars[i]->SetFillAmount(static_cast<float>((frame + static_cast<int>(i)) % 100) / 100.0f);
    for (size_t i = 0; i < hud.panels.size(); i += 3) {
      Vector2 p = hud.panels[i]->anchoredPosition();
      hud.panels[i]->SetAnchoredPosition({p.x, p.y + ((frame & 1) ? 1.0f : -1.0f)});
    }
    for (size_t i = 0; i < hud.counters.size(); i += 6)
      hud.counters[i]->SetText(std::to_string(frame + static_cast<int>(i)));
    Engine::Tick(1.0f / 60.0f);
    device.BeginFrame();
    Engine::RequireSystem<UiSystem>().DrawOverlay(device, {1080, 1920});
  }
  Report(state, device, hud, firstVersion);
  Engine::Reset();
}
BENCHMARK(BM_UiFrameAnimated)->Unit(benchmark::kMicrosecond);

// The screen changes size every frame: every element is laid out again and every label
// re-measured and rebuilt.
void BM_UiFrameRelayout(benchmark::State& state) {
  Hud hud = BuildHud();
  NullDevice device({1080, 1920});
  uint32_t firstVersion = FirstVersion(hud);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    Screen::SetSize((frame & 1) ? 1080 : 1170, 1920);
    Engine::Tick(1.0f / 60.0f);
    device.BeginFrame();
    Engine::RequireSystem<UiSystem>().DrawOverlay(device, {1080, 1920});
  }
  Report(state, device, hud, firstVersion);
  Engine::Reset();
}
BENCHMARK(BM_UiFrameRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
