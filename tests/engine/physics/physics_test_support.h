#pragma once
// Shared helpers for the physics tests: a fixture with known layers and a component that writes
// every physics callback it hears into a log.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "tests/support/test_world.h"

namespace rs::testing {

// Layers the tests use.
inline constexpr int LAYER_PLAYER = 8;
inline constexpr int LAYER_ENEMY = 9;
inline constexpr int LAYER_WALL = 10;
inline constexpr int LAYER_ZONE = 11;

struct PhysicsEvent {
  std::string listener;  // the object whose component heard it
  std::string kind;      // "TriggerEnter", "TriggerExit", "CollisionEnter", "CollisionExit"
  std::string other;     // the other collider's object
  uint64_t frame = 0;
  Collision collision;  // for collision events
};

// Records callbacks into a shared list (the fixture's), so the order across objects shows.
class EventLog : public Component {
  RS_COMPONENT(EventLog)

 public:
  std::vector<PhysicsEvent>* sink = nullptr;

  void OnTriggerEnter(Collider* other) override { Add("TriggerEnter", other, nullptr); }
  void OnTriggerExit(Collider* other) override { Add("TriggerExit", other, nullptr); }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider, &c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider, &c); }

 private:
  void Add(const char* kind, Collider* other, const Collision* c) {
    if (!sink) return;
    PhysicsEvent e{gameObject()->name(),
                   kind,
                   other ? other->gameObject()->name() : "?",
                   Time::frameCount(),
                   {}};
    if (c) e.collision = *c;
    sink->push_back(e);
  }
};

class PhysicsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PhysicsSettings settings;
    settings.layerNames[LAYER_PLAYER] = "Player";
    settings.layerNames[LAYER_ENEMY] = "Enemy";
    settings.layerNames[LAYER_WALL] = "Wall";
    settings.layerNames[LAYER_ZONE] = "Zone";
    Physics::ApplySettings(settings);
  }

  GameObject* Make(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    o->SetLayer(layer);
    return o;
  }
  template <class T>
  T* Add(GameObject* o) {
    return o->AddComponent<T>();
  }
  EventLog* Listen(GameObject* o) {
    auto* log = o->AddComponent<EventLog>();
    log->sink = &events;
    return log;
  }
  // The events, as "listener:kind:other" lines, for easy comparison.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.listener + ":" + e.kind + ":" + e.other);
    return out;
  }
  // One physics step per frame keeps the arithmetic of the tests simple.
  void Step(int frames = 1) { StepFrames(frames, Time::fixedDeltaTime()); }

  std::vector<PhysicsEvent> events;
};

}  // namespace rs::testing
