// One physics step of the arena fight (`roadsquad --scene arena`): N crowd units of every
// infantry kind in a square against N bandits in rings around them, both sides shooting, nobody
// falling. Each iteration is one engine frame holding exactly one fixed step, so the time per
// iteration is the time per physics step with everything the step and the frame carry:
// detection triggers, lines of sight, aiming, following, bullets and their contacts.
// The sides run at 50, 100, 200 and 400 per side: the cost should grow about linearly.
//
// The time per iteration is the whole frame, drawing (to the null device) and the UI included.
// Beside it the counters give the fight's own simulation per step, read from the frame profile
// that `roadsquad --stats` prints (its game code and physics phases: fixed updates, the
// physics step with its trigger and contact callbacks, and the frame updates of the units):
//   sim_ms      game code + physics, mean per step (the figure the 2 ms budget is about)
//   physics_ms  the physics step with its callbacks
//   game_ms     the components' own updates

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/frame_profile.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/prefs.h"
#include "game/debug/arena_scene.h"
#include "game/game_module.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/player_controller.h"
#include "game/units/weapons/bullet.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;  // the bandits close in and the first volleys are in the air

struct Run {
  std::filesystem::path saves;
  roadsquad::Arena arena;
};

Run Build(int side) {
  Run run;
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  std::string pattern =
      (std::filesystem::temp_directory_path() / "roadsquad-bench-XXXXXX").string();
  if (mkdtemp(pattern.data())) run.saves = pattern;
  rs::UserData::SetDirectoryOverride(run.saves.string());
  rs::PreferenceStore::ResetInstanceForTests();
  roadsquad::SavedPlayerParametersManager::ResetForTests();
  rs::RegisterEngineModules();
  roadsquad::RegisterGameModule();
  rs::Haptics::SetDeviceSearch(false);
  rs::Physics::LoadProjectSettings();
  rs::Random::InitState(7);
  {
    rs::CreationBatch batch;
    run.arena = roadsquad::BuildArena({side, side});
  }
  for (int i = 0; i < kWarmUpSteps; ++i) rs::Engine::Tick(kStep);
  return run;
}

void TearDown(Run& run) {
  rs::Engine::Reset();
  rs::PreferenceStore::ResetInstanceForTests();
  roadsquad::SavedPlayerParametersManager::ResetForTests();
  rs::UserData::SetDirectoryOverride("");
  std::error_code error;
  if (!run.saves.empty()) std::filesystem::remove_all(run.saves, error);
}

int BulletsInFlight() {
  int flying = 0;
  for (roadsquad::Bullet* bullet : rs::FindObjectsOfType<roadsquad::Bullet>())
    if (bullet->canCollide) ++flying;
  return flying;
}

void BM_ArenaFightStep(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Run run = Build(side);
  if (!run.arena.crowd) {
    state.SkipWithError("no crowd (content missing?)");
    return;
  }
  int64_t steps = 0;
  int64_t bulletsSeen = 0;
  rs::FrameProfile::SetEnabled(true);
  rs::FrameProfile::Clear();
  for (auto _ : state) {
    rs::Engine::Tick(kStep);
    rs::FrameProfile::EndFrame(0, 0);
    if (++steps % 10 == 0) {
      state.PauseTiming();
      bulletsSeen += BulletsInFlight();
      state.ResumeTiming();
    }
  }
  const double game = rs::FrameProfile::MeanSeconds(rs::FramePhase::GameCode) * 1e3;
  const double physics = rs::FrameProfile::MeanSeconds(rs::FramePhase::Physics) * 1e3;
  rs::FrameProfile::SetEnabled(false);
  rs::FrameProfile::Clear();
  state.counters["sim_ms"] = game + physics;
  state.counters["physics_ms"] = physics;
  state.counters["game_ms"] = game;
  state.counters["crowd"] = static_cast<double>(run.arena.crowd->AllCharacters().size());
  state.counters["enemies"] = static_cast<double>(run.arena.enemies.size());
  state.counters["bullets"] =
      static_cast<double>(bulletsSeen) / std::max<int64_t>(1, steps / 10);
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + ", one physics step per iteration");
  TearDown(run);
}
BENCHMARK(BM_ArenaFightStep)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
