// The UI layout's cost per frame for an upgrade-list window: a column that fits 20 rows, each
// row an icon, a name and a price laid out side by side. Reports the CPU time of one frame's
// layout step (what the UI system runs before drawing) when nothing changes, and when one
// price changes every frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace {

using namespace rs;

constexpr int ROWS = 20;

// The price labels in row order. The pointers don't own the labels, which live in the engine's
// scene, so a list is of use only until the next BuildList resets the engine.
struct UpgradeList {
  std::vector<Text*> prices;
};

UpgradeList BuildList() {
  Engine::Reset();
  SceneManager::CreateScene("Bench");
  Screen::SetSize(1080, 1920);
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject()->AddComponent<Canvas>();
  auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  EventSystem::SetPointerSource([](std::vector<PointerSample>& out) { out.clear(); });

  RectTransform* window = RectTransform::Create("UpgradeList", root);
  auto* column = window->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->spacing = 12;
  auto* fitter = window->gameObject()->AddComponent<ContentSizeFitter>();
  // The window takes its size from the column's content. With rows as tall as their 96-unit icons,
  // that is 20 * 96 + 19 * 12 = 2148 units, more than the 1920 of the reference height.
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  UpgradeList list;
  for (int i = 0; i < ROWS; ++i) {
    RectTransform* row = RectTransform::Create("Row" + std::to_string(i), window);
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->spacing = 16;
    RectTransform* icon = RectTransform::Create("Icon", row);
    icon->gameObject()->AddComponent<UiImage>()->SetSprite(Sprite::RoundedRect(16));
    auto* iconSize = icon->gameObject()->AddComponent<LayoutElement>();
    iconSize->preferredWidth = iconSize->preferredHeight = 96;
    for (const char* name : {"Name", "Price"}) {
      auto* text = RectTransform::Create(name, row)->gameObject()->AddComponent<Text>();
      text->SetFontSize(40);
      text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
      // Wrapping one side in std::string compares the characters; two char pointers would compare
      // addresses. Row 0 reads "Soldier level 1" and "100", row 19 "Soldier level 20" and "2000".
      text->SetText(name == std::string("Name") ? "Soldier level " + std::to_string(i + 1)
                                                : std::to_string(100 * (i + 1)));
      if (name == std::string("Price")) list.prices.push_back(text);
    }
  }
  // Runs the first layouts here, outside the timed loop, so that the cases don't measure the
  // initial build.
  for (int i = 0; i < 4; ++i) Engine::Tick(1.0f / 60.0f);
  return list;
}

void BM_UiLayoutUnchanged(benchmark::State& state) {
  BuildList();
  // No Tick runs between iterations, so the time is that of the rebuild call alone.
  for (auto _ : state) LayoutRebuilder::RebuildAll();
}
BENCHMARK(BM_UiLayoutUnchanged);

void BM_UiLayoutOnePriceChanges(benchmark::State& state) {
  UpgradeList list = BuildList();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Frame 1 changes row 1 and frame 20 comes back to row 0. A row's turns are 20 frames apart,
    // so its text differs each time, such as "1" and then "21".
    list.prices[static_cast<size_t>(frame % ROWS)]->SetText(std::to_string(frame % 1000));
    LayoutRebuilder::RebuildAll();
  }
}
BENCHMARK(BM_UiLayoutOnePriceChanges);

}  // namespace

BENCHMARK_MAIN();
