// One physics step of a big fight: the infantry crowd of the game's content grown to 30 units
// of every infantry kind, circling under the joystick's push, shooting at 100 stationary enemy
// targets (they never fall, so the fight never ends) with bullets and rockets in flight from the
// object pool. Each iteration is one engine frame holding exactly one fixed step, so the time
// per iteration is the time per physics step: detection triggers, lines of sight, aiming,
// following, bullets and their contacts included.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/prefs.h"
#include "game/enemies/enemy.h"
#include "game/game_module.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/floating_joystick.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet.h"

namespace {

using roadsquad::CharacterType;

constexpr int kCrowd = 30;
constexpr int kTargets = 100;
constexpr float kStep = 0.02f;

// Holds the stick on a slow circle, as a player weaving through the fight.
class Weave : public rs::Component {
  RS_COMPONENT(Weave)

 public:
  float angle = 0;
  void FixedUpdate() override {
    angle += 1.2f * kStep;  // about 7 m/s on a 6 m circle
    roadsquad::FloatingJoystick::OnJoystick({std::cos(angle), std::sin(angle)});
  }
};

// A target that soaks up the crowd's fire: an enemy body with its unit zone.
roadsquad::Enemy* MakeTarget(rs::Vector3 position) {
  rs::CreationBatch batch;
  rs::GameObject* root = rs::GameObject::Create("Target");
  root->SetLayer(rs::LayerMask::NameToLayer("Enemy"));
  root->transform()->SetPosition(position);
  auto* body = root->AddComponent<rs::Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(rs::RigidbodyConstraints::FreezePosition |
                       rs::RigidbodyConstraints::FreezeRotation);
  auto* solid = root->AddComponent<rs::CapsuleCollider>();
  solid->SetRadius(0.4f);
  solid->SetHeight(1.8f);
  solid->SetCenter({0, 0.9f, 0});
  auto* enemy = root->AddComponent<roadsquad::Enemy>();
  enemy->rigidbody = body;
  enemy->collider = solid;
  enemy->healthSettings.healthPoints = 1e6f;  // never falls within a run
  enemy->healthSettings.healDelay = 1e6f;     // and never heals, so the damage shows
  rs::GameObject* zone = rs::GameObject::Create("Zone", root->transform());
  zone->SetLayer(rs::LayerMask::NameToLayer("Trigger"));
  auto* sphere = zone->AddComponent<rs::SphereCollider>();
  sphere->SetRadius(0.6f);
  sphere->SetCenter({0, 0.9f, 0});
  sphere->SetIsTrigger(true);
  zone->AddComponent<roadsquad::UnitZone>()->Connect(enemy, roadsquad::UnitType::Enemy);
  return enemy;
}

struct Fight {
  std::filesystem::path saves;
  roadsquad::PlayerController* crowd = nullptr;
};

Fight BuildFight() {
  Fight fight;
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  std::string pattern =
      (std::filesystem::temp_directory_path() / "roadsquad-bench-XXXXXX").string();
  if (mkdtemp(pattern.data())) fight.saves = pattern;
  rs::UserData::SetDirectoryOverride(fight.saves.string());  // a fresh crowd list and upgrades
  rs::PreferenceStore::ResetInstanceForTests();
  roadsquad::SavedPlayerParametersManager::ResetForTests();
  rs::RegisterEngineModules();
  roadsquad::RegisterGameModule();
  rs::Haptics::SetDeviceSearch(false);
  rs::Physics::LoadProjectSettings();
  rs::Random::InitState(7);

  auto crowdTemplate = rs::Resources::Load<rs::Template>("Players/PlayerController");
  if (!crowdTemplate) return fight;
  rs::Transform* players = rs::GameObject::Create("Players")->transform();
  fight.crowd = rs::InstantiateAs<roadsquad::PlayerController>(*crowdTemplate, nullptr);
  if (!fight.crowd) return fight;
  fight.crowd->Preinitialize(nullptr, players, {0, 0, 0});
  fight.crowd->Initialize({0, 0, 0}, {0, 0, 0}, false, nullptr);
  const CharacterType mix[] = {CharacterType::Sniper, CharacterType::Shotgun,
                               CharacterType::RocketBomber, CharacterType::Soldier};
  for (int i = 0; static_cast<int>(fight.crowd->AllCharacters().size()) < kCrowd && i < 100; ++i)
    fight.crowd->TrySpawnCharacter(mix[i % 4]);

  // Three rings around the crowd's circle (about 6 m across, centred 6 m ahead): the nearest
  // targets a few metres beyond the crowd's edge, so shots travel and bullets stay in the air.
  const rs::Vector3 centre{0, 0, 6};
  const int perRing[] = {28, 33, 39};
  const float radius[] = {10.5f, 12.5f, 14.5f};
  for (int ring = 0; ring < 3; ++ring)
    for (int i = 0; i < perRing[ring]; ++i) {
      const float a = 2 * rs::math::kPi * (static_cast<float>(i) + 0.5f * ring) / perRing[ring];
      MakeTarget(centre + radius[ring] * rs::Vector3(std::cos(a), 0, std::sin(a)))->Initialize();
    }
  rs::GameObject::Create("Weave")->AddComponent<Weave>();
  // Into the fight before measuring: detection settled, bullets and rockets in the air.
  for (int i = 0; i < 150; ++i) rs::Engine::Tick(kStep);
  return fight;
}

void TearDownFight(Fight& fight) {
  rs::Engine::Reset();
  rs::PreferenceStore::ResetInstanceForTests();
  roadsquad::SavedPlayerParametersManager::ResetForTests();
  rs::UserData::SetDirectoryOverride("");
  std::error_code error;
  if (!fight.saves.empty()) std::filesystem::remove_all(fight.saves, error);
}

int BulletsInFlight() {
  int flying = 0;
  for (roadsquad::Bullet* bullet : rs::FindObjectsOfType<roadsquad::Bullet>())
    if (bullet->canCollide) ++flying;
  return flying;
}

void BM_CrowdFightStep(benchmark::State& state) {
  Fight fight = BuildFight();
  if (!fight.crowd) {
    state.SkipWithError("no crowd (content missing?)");
    return;
  }
  int64_t steps = 0;
  int64_t bulletsSeen = 0;
  for (auto _ : state) {
    rs::Engine::Tick(kStep);
    if (++steps % 5 == 0) {
      state.PauseTiming();
      bulletsSeen += BulletsInFlight();
      state.ResumeTiming();
    }
  }
  state.counters["units"] = static_cast<double>(fight.crowd->AliveCharacters());
  state.counters["targets"] = kTargets;
  state.counters["bullets in flight"] =
      static_cast<double>(bulletsSeen) / std::max<int64_t>(1, steps / 5);
  state.SetLabel("30 units vs 100 targets, one physics step per iteration");
  TearDownFight(fight);
}
BENCHMARK(BM_CrowdFightStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
