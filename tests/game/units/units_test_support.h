#pragma once
// Shared fixture of the unit tests: a fresh world with known layers, a private save folder (the
// friendly units read their kind's saved upgrades), and units built in code the way the unit
// templates build them:
//
//   Unit (Rigidbody, CapsuleCollider, the unit component)
//     Model
//       Body (rotationTransform)
//         Muzzle (BulletController; turned so it points along the aim)
//     Data (Animator, CharacterDataBehaviour)
//     Zone (trigger, UnitZone with the unit's side)
//     Activator (trigger, PlayerActivator or EnemyActivator)
//
// One frame is one physics step (StepFrame(0.02)).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/pool/pool.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_components.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/enemy_activator.h"
#include "game/units/follower_player.h"
#include "game/units/player_activator.h"
#include "game/units/presentation/parashute.h"
#include "game/units/presentation/presentation_components.h"
#include "game/units/tank_unit.h"
#include "game/units/unit_components.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/weapon_components.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr int LAYER_UNITS = 8;
inline constexpr int LAYER_BULLETS = 9;
inline constexpr int LAYER_WALLS = 10;
inline constexpr int LAYER_ZONES = 11;
inline constexpr int LAYER_DETECT = 12;
inline constexpr float STEP = 0.02f;

// A follower that writes down its shots (and lets tests see its private state).
class ProbeFollower : public FollowerPlayer {
  RS_COMPONENT(ProbeFollower)

 public:
  using FollowerPlayer::isBackward;
  int shots = 0;
  std::vector<rs::Vector3> shotDirections;
  void Fire(rs::Vector3 nextRotation) override {
    ++shots;
    shotDirections.push_back(nextRotation);
    FollowerPlayer::Fire(nextRotation);
  }
};

class ProbeTank : public TankUnit {
  RS_COMPONENT(ProbeTank)

 public:
  using TankUnit::isBackward;
};

// A private user data folder with a fresh preference store, removed afterwards.
using SaveFolder = roadsquad::test::SaveFolder;

class UnitsTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rs::RegisterDataModule();
    rs::RegisterPhysicsComponents();
    rs::RegisterAnimModule();
    RegisterWeaponComponents();
    RegisterPresentationComponents();
    RegisterUnitComponents();
    RegisterEnemyComponents();
    rs::Haptics::SetDeviceSearch(false);

    rs::PhysicsSettings settings;
    settings.layerNames[LAYER_UNITS] = "Units";
    settings.layerNames[LAYER_BULLETS] = "Bullets";
    settings.layerNames[LAYER_WALLS] = "Walls";
    settings.layerNames[LAYER_ZONES] = "Zones";
    settings.layerNames[LAYER_DETECT] = "Detect";
    settings.gravity = {0, 0, 0};
    rs::Physics::ApplySettings(settings);
    // Detection triggers meet unit zones and nothing else.
    for (int layer : {0, LAYER_UNITS, LAYER_BULLETS, LAYER_WALLS, LAYER_DETECT})
      rs::Physics::IgnoreLayerCollision(LAYER_DETECT, layer);
    for (int layer : {0, LAYER_UNITS, LAYER_BULLETS, LAYER_WALLS, LAYER_ZONES})
      rs::Physics::IgnoreLayerCollision(LAYER_ZONES, layer);
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_BULLETS);

    controller = std::make_shared<rs::AnimatorController>("TestUnit");
    for (const char* name : {"IsInFight", "IsRunning", "IsBackward"}) controller->AddBool(name);
    for (const char* name : {"Attack", "Respawn", "Explode"}) controller->AddTrigger(name);
    controller->AddClip(rs::ClipBuilder("Idle", 1.0f).Loop().Build());
    controller->AddState("Idle", "Idle");
    controller->Finalize();

    parachuteTemplate = MakeTemplate(
        R"({"root": {"name": "Parachute", "components": [{"type": "Parashute"}]}})", "Parachute");
    // 20 m/s with the 0.02 s step.
    bulletTemplate = MakeTemplate(R"({"root": {"name": "Bullet", "layer": 9, "components": [
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "Rigidbody", "useGravity": false, "isKinematic": true,
         "collisionDetectionMode": "Continuous"},
        {"type": "Bullet", "rigidbody": ".", "force": 1000}]}})",
                                  "Bullet");
  }

  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    EXPECT_TRUE(result->valid()) << name;
    EXPECT_TRUE(result->errors().empty()) << name;
    return result;
  }

  static rs::GameObject* Make(const std::string& name, rs::Vector3 localPosition, int layer,
                              rs::Transform* parent) {
    rs::GameObject* object = rs::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    object->SetLayer(layer);
    return object;
  }

  // A unit of type T at `position`, facing +z, with the test settings below. Friendly units
  // get a PlayerActivator, enemies an EnemyActivator, of `detectRadius` (none when 0).
  template <class T>
  T* MakeUnit(const std::string& name, rs::Vector3 position, float detectRadius = 0) {
    constexpr bool friendly = std::is_base_of_v<BasePlayer, T>;
    rs::GameObject* root = Make(name, position, LAYER_UNITS, nullptr);
    auto* body = root->AddComponent<rs::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(rs::RigidbodyConstraints::FreezeRotation |
                         rs::RigidbodyConstraints::FreezePositionY);
    auto* capsule = root->AddComponent<rs::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    T* unit = root->AddComponent<T>();
    unit->rigidbody = body;
    unit->collider = capsule;

    rs::GameObject* model = Make("Model", {0, 0, 0}, LAYER_UNITS, root->transform());
    rs::GameObject* upper = Make("Body", {0, 1, 0}, LAYER_UNITS, model->transform());
    rs::GameObject* barrel = Make("Muzzle", {0, 0, 0}, LAYER_UNITS, upper->transform());
    // The body's rest offset turns its forward 90 (or 180) degrees off the aim; the muzzle
    // turns back so that it points along the aim.
    const bool tank = std::is_base_of_v<TankUnit, T>;
    const bool enemy = !friendly;
    barrel->transform()->SetLocalRotation(
        rs::math::Euler(0, tank ? 0.0f : (enemy ? 0.0f : -90.0f), 0));
    barrel->transform()->SetLocalPosition(
        rs::math::Rotate(barrel->transform()->localRotation(), {0, 0, 0.5f}));
    auto* muzzle = barrel->AddComponent<BulletController>();
    muzzle->bulletsCount = 1;
    muzzle->bulletTemplate.Set(bulletTemplate);
    unit->model = model;
    unit->rotationTransform = upper->transform();
    unit->bulletController = muzzle;

    rs::GameObject* data = Make("Data", {0, 0, 0}, LAYER_UNITS, model->transform());
    auto* animator = data->AddComponent<rs::Animator>();
    animator->SetController(controller);
    auto* dataBehaviour = data->AddComponent<CharacterDataBehaviour>();
    dataBehaviour->animator = animator;
    unit->characterDataBehaviour = dataBehaviour;

    rs::GameObject* zone = Make("Zone", {0, 0.9f, 0}, LAYER_ZONES, root->transform());
    auto* zoneShape = zone->AddComponent<rs::SphereCollider>();
    zoneShape->SetRadius(0.5f);
    zoneShape->SetIsTrigger(true);
    zone->AddComponent<UnitZone>()->Connect(unit, friendly ? UnitType::Friendly : UnitType::Enemy);

    if (detectRadius > 0) {
      rs::GameObject* detect = Make("Activator", {0, 0.9f, 0}, LAYER_DETECT, root->transform());
      auto* detectShape = detect->AddComponent<rs::SphereCollider>();
      detectShape->SetRadius(detectRadius);
      detectShape->SetIsTrigger(true);
      if constexpr (friendly) {
        auto* activator = detect->AddComponent<PlayerActivator>();
        activator->raycastLayerMask = 1 << LAYER_WALLS;
        unit->playerActivator = activator;
      } else {
        auto* activator = detect->AddComponent<EnemyActivator>();
        activator->raycastLayerMask = 1 << LAYER_WALLS;
        unit->enemyActivator = activator;
      }
    }

    unit->characterType = friendly ? CharacterType::Soldier : CharacterType::None;
    unit->healthSettings.healthPoints = 100;
    unit->healthSettings.healDelay = 1;
    unit->healthSettings.healingTime = 2;
    unit->healthSettings.respawnTime = 2;
    unit->fireRate = 2;
    unit->fireVariation = 0;
    unit->bulletDamage = 10;
    unit->bulletRange = 50;
    unit->rotationSpeed = 10;
    unit->bodyRotationSpeed = 10;
    unit->respawnFlyDuration = 1;
    unit->deadBodyHideTime = 1;
    unit->deadBodyFallTime = 0.5f;
    unit->parachuteTemplate.Set(parachuteTemplate);
    // Enemies sleep until the camera's view box reaches them; these stand inside it.
    if constexpr (std::is_base_of_v<Enemy, T>) unit->Enter();
    return unit;
  }

  // A follower whose slot is `offset` from `leader`, set up.
  ProbeFollower* MakeFollower(const std::string& name, rs::Transform* leader, rs::Vector3 offset,
                              float detectRadius = 0) {
    ProbeFollower* follower =
        MakeUnit<ProbeFollower>(name, leader->position() + offset, detectRadius);
    follower->Initialize(offset, leader);
    return follower;
  }

  static rs::GameObject* MakeWall(rs::Vector3 position, rs::Vector3 size) {
    rs::GameObject* wall = Make("Wall", position, LAYER_WALLS, nullptr);
    wall->AddComponent<rs::BoxCollider>()->SetSize(size);
    return wall;
  }

  void Step(int frames = 1) { StepFrames(frames, STEP); }
  void StepFor(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5f)); }

  // Where a unit's model stands above its root (the parachute descent lowers it to 0).
  static float ModelHeight(const BaseCharacter& unit) {
    return unit.model->transform()->localPosition().y;
  }

  SaveFolder saves;
  std::shared_ptr<rs::AnimatorController> controller;
  std::shared_ptr<rs::Template> parachuteTemplate;
  std::shared_ptr<rs::Template> bulletTemplate;
};

}  // namespace roadsquad::testing
