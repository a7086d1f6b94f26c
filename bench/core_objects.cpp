// The object model's per-frame cost: creating and destroying 10 000 objects, and a frame in
// which 10 000 components update.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

class Mover : public rs::Component {
  RS_COMPONENT(Mover)
 public:
  void Update() override {
    // Changes the position on each update, so a frame includes the cost of a real transform write.
    rs::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x + 0.01f, p.y, p.z});
  }
};

void CreateAndDestroy10k(benchmark::State& state) {
  // Starts from an empty engine, so objects left by an earlier benchmark are not counted.
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  // Allocated outside the timed loop, so the vector's own memory is not measured.
  std::vector<rs::GameObject*> objects(10000);
  for (auto _ : state) {
    for (auto& object : objects) {
      object = rs::GameObject::Create("o");
      object->AddComponent<Mover>();
    }
    for (auto* object : objects) rs::Destroy(object);
    // Timed on purpose: the frame that follows the Destroy calls is part of the cost.
    rs::Engine::Tick(1.0f / 60.0f);
  }
  state.counters["objects_per_iteration"] = 10000;
  rs::Engine::Reset();
}
BENCHMARK(CreateAndDestroy10k)->Unit(benchmark::kMillisecond);

void Update10kComponents(benchmark::State& state) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) rs::GameObject::Create("o")->AddComponent<Mover>();
  // Takes the one-time Start work of all 10 000 components out of the timed frames.
  rs::Engine::Tick(1.0f / 60.0f);  // Start
  for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
  state.SetLabel("time per frame with 10000 updating components");
  rs::Engine::Reset();
}
BENCHMARK(Update10kComponents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
