#include "app/core_demo_scene.h"

#include "engine/core/core.h"

namespace roadsquad {
namespace {

// Walks toward a random point in the arena in physics steps and picks a new one on arrival.
class Walker : public rs::Component {
  RS_COMPONENT(Walker)
 public:
  float speed = 3.0f;
  void Start() override { PickTarget(); }
  void FixedUpdate() override {
    rs::Vector3 p = transform()->position();
    transform()->SetPosition(rs::math::MoveTowards(p, target, speed * rs::Time::deltaTime()));
    if (rs::math::NearlyEqual(transform()->position(), target)) PickTarget();
  }

 private:
  void PickTarget() { target = {rs::Random::Range(-10.0f, 10.0f), 0, rs::Random::Range(0.0f, 40.0f)}; }
  rs::Vector3 target{0.0f};
};

// Keeps the arena populated: a routine spawns walkers that live a few seconds each.
class WalkerSpawner : public rs::Component {
  RS_COMPONENT(WalkerSpawner)
 public:
  void Start() override { StartRoutine(SpawnForever()); }

 private:
  rs::Routine SpawnForever() {
    for (int n = 0;; ++n) {
      rs::GameObject* walker = rs::GameObject::Create("Walker " + std::to_string(n));
      walker->transform()->SetPosition({rs::Random::Range(-10.0f, 10.0f), 0, 0});
      walker->AddComponent<Walker>()->speed = rs::Random::Range(1.0f, 5.0f);
      rs::Destroy(walker, rs::Random::Range(2.0f, 6.0f));
      co_await rs::WaitSeconds(rs::Random::Range(0.1f, 0.4f));
    }
  }
};

}  // namespace

void RegisterCoreDemoScene() {
  rs::SceneManager::RegisterScene("core_demo", [](rs::Scene& scene) {
    rs::GameObject::CreateInScene(scene, "Spawner")->AddComponent<WalkerSpawner>();
  });
}

}  // namespace roadsquad
