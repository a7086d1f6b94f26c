// The tween system's per-frame cost: a frame in which 10 000 tweens run, moving transforms or
// plain values, and the cost of starting and killing tweens by id.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace {

// Must stay a multiple of 4: Run10kTweensInSequences fills its values in groups of four, and a
// remainder would index past the end of the vector.
constexpr int TWEEN_COUNT = 10000;

void Run10kTransformTweens(benchmark::State& state) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  for (int i = 0; i < TWEEN_COUNT; ++i) {
    rs::Transform* t = rs::GameObject::Create("o")->transform();
    // Endless loops keep the tween count constant however long the benchmark runs. Durations
    // spread over 1.0 to 1.6 s, so the tweens do not all turn round in the same frame; i = 9 moves
    // to x = 9 in 1.2 s.
    rs::Tweens::Move(t, {static_cast<float>(i % 100), 1, 0}, 1.0f + (i % 7) * 0.1f)
        .SetLoops(-1, rs::LoopType::Yoyo)
        .SetEase(rs::Ease::InOutSine);
  }
  rs::Engine::Tick(1.0f / 60.0f);  // every tween starts
  for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
  state.SetLabel("time per frame with 10000 running position tweens");
  rs::Engine::Reset();
}
BENCHMARK(Run10kTransformTweens)->Unit(benchmark::kMillisecond);

void Run10kValueTweens(benchmark::State& state) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  std::vector<float> values(TWEEN_COUNT, 0.0f);
  for (int i = 0; i < TWEEN_COUNT; ++i) {
    // The lambdas keep this raw pointer, so the vector must not be resized while they are in use;
    // Reset runs before it leaves scope.
    float* v = &values[static_cast<size_t>(i)];
    rs::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
        .SetLoops(-1, rs::LoopType::Yoyo);
  }
  rs::Engine::Tick(1.0f / 60.0f);
  for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
  benchmark::DoNotOptimize(values.data());
  state.SetLabel("time per frame with 10000 running float tweens");
  rs::Engine::Reset();
}
BENCHMARK(Run10kValueTweens)->Unit(benchmark::kMillisecond);

void Run10kTweensInSequences(benchmark::State& state) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  std::vector<float> values(TWEEN_COUNT, 0.0f);
  for (int i = 0; i < TWEEN_COUNT; i += 4) {
    rs::Sequence s = rs::Tweens::CreateSequence().SetLoops(-1);
    for (int k = 0; k < 4; ++k) {
      float* v = &values[static_cast<size_t>(i + k)];
      // Appended tweens play one after another, so about a quarter of them move at a time. For i =
      // 8, k = 2 drives values[10] between 0.5 and 0.75 s of a 1 s cycle.
      s.Append(rs::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f));
    }
    s.AppendCallback([] {});
  }
  rs::Engine::Tick(1.0f / 60.0f);
  for (auto _ : state) rs::Engine::Tick(1.0f / 60.0f);
  benchmark::DoNotOptimize(values.data());
  state.SetLabel("time per frame with 2500 looping sequences of 4 tweens");
  rs::Engine::Reset();
}
BENCHMARK(Run10kTweensInSequences)->Unit(benchmark::kMillisecond);

void StartAndKillById(benchmark::State& state) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  std::vector<rs::Transform*> targets;
  for (int i = 0; i < 1000; ++i) targets.push_back(rs::GameObject::Create("o")->transform());
  for (auto _ : state) {
    // What a show animation does on every show: kill its own tweens, start new ones.
    for (rs::Transform* t : targets) {
      // The transform pointer doubles as the id, matching SetId below; the first pass finds
      // nothing to kill. A 0.2 s tween would last about 12 frames, but is killed after one, so no
      // more than 1000 build up.
      rs::Tweens::Kill(t);
      rs::Tweens::Scale(t, 1.2f, 0.2f).SetId(t);
    }
    rs::Engine::Tick(1.0f / 60.0f);
  }
  state.SetLabel("1000 kill-by-id and restart pairs plus one frame");
  rs::Engine::Reset();
}
BENCHMARK(StartAndKillById)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
