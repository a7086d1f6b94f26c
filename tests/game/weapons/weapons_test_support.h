#pragma once
// Shared fixture of the weapon tests: a fresh world with known layers (bullets never meet
// bullets), a shooter unit at the origin, a muzzle facing +z, bullet templates made from a few
// settings, and a target that writes down every bullet and blast that reaches it.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/pool/pool.h"
#include "game/units/base_unit.h"
#include "game/units/i_affected_by_bullet.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"
#include "game/units/weapons/weapon_components.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr int LAYER_UNITS = 8;
inline constexpr int LAYER_BULLETS = 9;
inline constexpr int LAYER_WALLS = 10;
inline constexpr int LAYER_TARGETS = 11;

// Writes down what bullets and blasts did to it.
class HitRecorder : public rs::Component, public IAffectedByBullet {
  RS_COMPONENT(HitRecorder)

 public:
  struct Hit {
    float damage;
    bool isCritical;
  };
  struct Blast {
    float force;
    rs::Vector3 position;
    float radius;
  };
  std::vector<Hit> hits;
  std::vector<Blast> blasts;

  void BulletCollided(float damage, bool isCritical) override {
    hits.push_back({damage, isCritical});
  }
  void Explode(float explosionForce, rs::Vector3 explosivePosition,
               float explosiveRadius) override {
    blasts.push_back({explosionForce, explosivePosition, explosiveRadius});
  }
};

// Settings of a bullet template; the JSON names are the Bullet's field names.
struct BulletSettings {
  float force = 1000.0f;  // 20 m/s with the 0.02 s step
  bool shouldExplode = false;
  float explosionRadius = 0.0f;
  float explosionForce = 0.0f;
  int explosionLayerMask = 0;
  float explodeDelay = 0.0f;
  float bulletDestroyDelay = 0.0f;
  std::string extraFields;  // more "name": value pairs, each followed by a comma
};

class WeaponsTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rs::RegisterDataModule();
    rs::RegisterPhysicsComponents();
    RegisterWeaponComponents();
    rs::ComponentRegistry::Register<EffectHandler>();
    rs::Haptics::SetDeviceSearch(false);
    rs::PhysicsSettings settings;
    settings.layerNames[LAYER_UNITS] = "Units";
    settings.layerNames[LAYER_BULLETS] = "Bullets";
    settings.layerNames[LAYER_WALLS] = "Walls";
    settings.layerNames[LAYER_TARGETS] = "Targets";
    rs::Physics::ApplySettings(settings);
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_BULLETS);
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_UNITS);
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_TARGETS);

    rs::GameObject* unit = Make("Shooter", {0, 0, 0}, LAYER_UNITS);
    shooter = unit->AddComponent<BaseUnit>();
    rs::GameObject* barrel = Make("Muzzle", {0, 0, 0}, LAYER_UNITS, unit->transform());
    muzzle = barrel->AddComponent<BulletController>();
  }

  rs::GameObject* Make(const std::string& name, rs::Vector3 position, int layer = 0,
                       rs::Transform* parent = nullptr) {
    rs::GameObject* object = rs::GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    object->SetLayer(layer);
    return object;
  }
  // A static box; with a recorder when `recorder` is set.
  rs::GameObject* MakeWall(const std::string& name, rs::Vector3 position, rs::Vector3 size,
                           bool recorder, int layer = LAYER_WALLS) {
    rs::GameObject* wall = Make(name, position, layer);
    wall->AddComponent<rs::BoxCollider>()->SetSize(size);
    if (recorder) wall->AddComponent<HitRecorder>();
    return wall;
  }
  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    EXPECT_TRUE(result->valid()) << name;
    EXPECT_TRUE(result->errors().empty()) << name;
    return result;
  }
  static std::shared_ptr<rs::Template> BulletTemplate(const BulletSettings& s,
                                                      const std::string& name = "Bullet") {
    std::ostringstream json;
    json << R"({"root": {"name": ")" << name << R"(", "layer": )" << LAYER_BULLETS
         << R"(, "components": [
          {"type": "SphereCollider", "radius": 0.1},
          {"type": "Rigidbody", "useGravity": false, "isKinematic": true,
           "collisionDetectionMode": "Continuous"},
          {"type": "Bullet", "rigidbody": ".", )"
         << s.extraFields << R"( "force": )" << s.force << R"(, "shouldExplode": )"
         << (s.shouldExplode ? "true" : "false") << R"(, "explosionRadius": )" << s.explosionRadius
         << R"(, "explosionForce": )" << s.explosionForce << R"(, "explosionLayerMask": {"value": )"
         << s.explosionLayerMask << R"(}, "explodeDelay": )" << s.explodeDelay
         << R"(, "bulletDestroyDelay": )" << s.bulletDestroyDelay << "}]}}";
    return MakeTemplate(json.str(), name);
  }
  // A plain object, for effects (an EffectHandler on it when `handler`, with this lifetime).
  static std::shared_ptr<rs::Template> EffectTemplate(const std::string& name, bool handler,
                                                      float destroyDelay = 3.0f) {
    std::string components = handler ? R"([{"type": "EffectHandler", "destroyDelay": )" +
                                           std::to_string(destroyDelay) + "}]"
                                     : "[]";
    return MakeTemplate(
        R"({"root": {"name": ")" + name + R"(", "components": )" + components + "}}", name);
  }
  void UseBullet(const std::shared_ptr<rs::Template>& bullet) {
    bulletTemplate = bullet;
    muzzle->bulletTemplate.Set(bullet);
  }
  // Every bullet of the current template that is out of the pool.
  std::vector<Bullet*> LiveBullets() const {
    std::vector<Bullet*> live;
    for (Bullet* b : rs::FindObjectsOfType<Bullet>())
      if (rs::Pool::IsSpawned(b->gameObject())) live.push_back(b);
    return live;
  }
  // One physics step per frame.
  void Step(int frames = 1) { StepFrames(frames, rs::Time::fixedDeltaTime()); }

  BaseUnit* shooter = nullptr;
  BulletController* muzzle = nullptr;
  std::shared_ptr<rs::Template> bulletTemplate;
};

}  // namespace roadsquad::testing
