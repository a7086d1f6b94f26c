// The trigger pairs of a busy level stretch, one physics step per iteration: the camera's view
// box gliding over 200 walking units, each with a detection sphere (sphere against box, deep
// inside; the spheres pair through the grid, as the game's do), through 24 checkpoint and gate
// boxes (unit capsules against boxes). The argument
// picks how trigger pairs are measured: 0 for touching only (the game's), 1 for Bullet's full
// contact manifolds (penetration depths included), so the two stand side by side.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kUnits = 200;
constexpr int kZones = 24;
// As the game's layers: units and their detection spheres meet the level's triggers and the
// view box, never each other.
constexpr int kUnitLayer = 8;
constexpr int kEyeLayer = 9;
constexpr int kTriggerLayer = 10;

int gTriggerEvents = 0;

class ZoneCounter : public rs::Component {
  RS_COMPONENT(ZoneCounter)

 public:
  void OnTriggerEnter(rs::Collider*) override { ++gTriggerEvents; }
  void OnTriggerExit(rs::Collider*) override { ++gTriggerEvents; }
};

// Walks a kinematic unit around its own circle, as a crowd member follows its slot.
class Walker : public rs::Component {
  RS_COMPONENT(Walker)

 public:
  rs::Rigidbody* body = nullptr;
  rs::Vector3 centre{0.0f};
  float phase = 0.0f;
  void FixedUpdate() override {
    phase += 0.01f;
    body->MovePosition(centre + rs::Vector3(std::cos(phase), 0.0f, std::sin(phase)) * 4.0f);
  }
};

// The camera's view box, sliding back and forth along the road.
class ViewBox : public rs::Component {
  RS_COMPONENT(ViewBox)

 public:
  float phase = 0.0f;
  void FixedUpdate() override {
    phase += 0.005f;
    transform()->SetPosition({0.0f, 5.0f, 10.0f * std::sin(phase)});
  }
};

void BuildStretch(bool fullContacts) {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  rs::PhysicsSettings settings = rs::Physics::settings();
  settings.fullTriggerContacts = fullContacts;
  settings.gridTriggerLayers = 1u << kEyeLayer;  // detection spheres pair through the grid
  for (int layer : {kUnitLayer, kEyeLayer})
    for (int other = 0; other < rs::kLayerCount; ++other)
      settings.SetLayersCollide(layer, other, other == kTriggerLayer);
  rs::Physics::ApplySettings(settings);

  rs::GameObject* view = rs::GameObject::Create("ViewBox");
  view->SetLayer(kTriggerLayer);
  auto* box = view->AddComponent<rs::BoxCollider>();
  box->SetSize({60, 20, 80});
  box->SetIsTrigger(true);
  view->AddComponent<ViewBox>();

  for (int i = 0; i < kZones; ++i) {
    rs::GameObject* zone = rs::GameObject::Create("Zone");
    zone->SetLayer(kTriggerLayer);
    zone->transform()->SetPosition({-25.0f + 10.0f * (i % 6), 1.0f, -24.0f + 14.0f * (i / 6)});
    auto* zoneBox = zone->AddComponent<rs::BoxCollider>();
    zoneBox->SetSize({6, 2, 8});
    zoneBox->SetIsTrigger(true);
    zone->AddComponent<ZoneCounter>();
  }

  for (int i = 0; i < kUnits; ++i) {
    rs::GameObject* unit = rs::GameObject::Create("Unit");
    unit->SetLayer(kUnitLayer);
    const rs::Vector3 centre(-27.0f + 3.0f * (i % 20), 0.0f, -27.0f + 6.0f * (i / 20));
    unit->transform()->SetPosition(centre);
    auto* capsule = unit->AddComponent<rs::CapsuleCollider>();
    capsule->SetRadius(0.26f);
    capsule->SetHeight(1.72f);
    capsule->SetCenter({0, 0.86f, 0});
    auto* rb = unit->AddComponent<rs::Rigidbody>();
    rb->SetIsKinematic(true);
    auto* walker = unit->AddComponent<Walker>();
    walker->body = rb;
    walker->centre = centre;
    walker->phase = 0.3f * i;
    rs::GameObject* eye = rs::GameObject::Create("Eye");
    eye->SetLayer(kEyeLayer);
    eye->transform()->SetParent(unit->transform(), false);
    auto* sphere = eye->AddComponent<rs::SphereCollider>();
    sphere->SetRadius(8.0f);
    sphere->SetIsTrigger(true);
  }
  for (int i = 0; i < 20; ++i) rs::Engine::Tick(rs::Time::fixedDeltaTime());
}

void BM_TriggerPairsStep(benchmark::State& state) {
  const bool fullContacts = state.range(0) != 0;
  BuildStretch(fullContacts);
  gTriggerEvents = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    rs::Engine::Tick(rs::Time::fixedDeltaTime());
    ++steps;
  }
  state.counters["trigger callbacks/step"] =
      benchmark::Counter(static_cast<double>(gTriggerEvents) / std::max<int64_t>(1, steps));
  state.SetLabel(fullContacts ? "full contacts" : "touch only");
  rs::Engine::Reset();
}
BENCHMARK(BM_TriggerPairsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
