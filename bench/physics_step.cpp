// One physics step of a busy level: 300 dynamic capsules (the crowd and enemies) walking over
// the ground through 300 static trigger zones, and 1 000 ray casts (lines of sight) per step.
// Each iteration is one engine frame holding exactly one fixed step; the time per iteration is
// the time per physics step, rays and trigger callbacks included.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kCapsules = 300;
constexpr int kTriggers = 300;
constexpr int kRaysPerStep = 1000;
constexpr int kWallLayer = 10;

int gTriggerEvents = 0;
int gRayHits = 0;

// Counts the trigger callbacks a zone hears.
class ZoneCounter : public rs::Component {
  RS_COMPONENT(ZoneCounter)

 public:
  void OnTriggerEnter(rs::Collider*) override { ++gTriggerEvents; }
  void OnTriggerExit(rs::Collider*) override { ++gTriggerEvents; }
};

// Steers a capsule around a circle, as the crowd follows its leader.
class Walker : public rs::Component {
  RS_COMPONENT(Walker)

 public:
  rs::Rigidbody* body = nullptr;
  float phase = 0.0f;
  void FixedUpdate() override {
    phase += 0.02f;
    rs::Vector3 push(std::cos(phase), 0.0f, std::sin(phase));
    body->AddForce(push * 600.0f);
  }
};

// Casts the step's rays from FixedUpdate, like units checking their line of sight.
class Spotter : public rs::Component {
  RS_COMPONENT(Spotter)

 public:
  std::vector<rs::Transform*> units;
  int mask = 0;
  void FixedUpdate() override {
    rs::RaycastHit hit;
    for (int i = 0; i < kRaysPerStep; ++i) {
      rs::Transform* from = units[static_cast<size_t>(i) % units.size()];
      rs::Transform* to = units[static_cast<size_t>(i * 7 + 3) % units.size()];
      rs::Vector3 d = to->position() - from->position();
      float distance = glm::length(d);
      if (distance < 1e-3f) continue;
      if (rs::Physics::Raycast(from->position() + rs::Vector3(0, 1.5f, 0), d, hit, distance, mask,
                               rs::QueryTriggerInteraction::Ignore))
        ++gRayHits;
    }
  }
};

void BuildLevel() {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  rs::GameObject* ground = rs::GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<rs::BoxCollider>()->SetSize({200, 1, 200});

  // Low walls that block some of the sight lines.
  for (int i = 0; i < 20; ++i) {
    rs::GameObject* wall = rs::GameObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->transform()->SetPosition({-30.0f + 3.0f * i, 1.5f, (i % 2) ? 8.0f : -8.0f});
    wall->AddComponent<rs::BoxCollider>()->SetSize({1, 3, 6});
  }

  for (int i = 0; i < kTriggers; ++i) {
    rs::GameObject* zone = rs::GameObject::Create("Zone");
    zone->transform()->SetPosition({-30.0f + 3.0f * (i % 20), 1.0f, -22.0f + 3.0f * (i / 20)});
    auto* sphere = zone->AddComponent<rs::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    zone->AddComponent<ZoneCounter>();
  }

  auto* spotter = rs::GameObject::Create("Spotter")->AddComponent<Spotter>();
  spotter->mask = 1 << kWallLayer;
  for (int i = 0; i < kCapsules; ++i) {
    rs::GameObject* unit = rs::GameObject::Create("Unit");
    unit->transform()->SetPosition({-30.0f + 2.0f * (i % 30), 1.0f, -20.0f + 4.0f * (i / 30)});
    auto* capsule = unit->AddComponent<rs::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    auto* rb = unit->AddComponent<rs::Rigidbody>();
    rb->SetMass(70.0f);
    rb->SetDrag(2.0f);
    rb->SetConstraints(rs::RigidbodyConstraints::FreezeRotation);
    auto* walker = unit->AddComponent<Walker>();
    walker->body = rb;
    walker->phase = 0.1f * i;
    spotter->units.push_back(unit->transform());
  }
  // Settle the first contacts before measuring.
  for (int i = 0; i < 20; ++i) rs::Engine::Tick(rs::Time::fixedDeltaTime());
}

void BM_PhysicsStep(benchmark::State& state) {
  BuildLevel();
  gTriggerEvents = 0;
  gRayHits = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    rs::Engine::Tick(rs::Time::fixedDeltaTime());
    ++steps;
  }
  state.counters["rays/step"] = kRaysPerStep;
  state.counters["ray hits/step"] =
      benchmark::Counter(static_cast<double>(gRayHits) / std::max<int64_t>(1, steps));
  state.counters["trigger callbacks/step"] =
      benchmark::Counter(static_cast<double>(gTriggerEvents) / std::max<int64_t>(1, steps));
  state.SetLabel("300 capsules, 300 triggers, 1000 rays per step");
  rs::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
