/*
 * Sets up a gravity-free world with a fixed table of colliding layers and a set of templates
 * parsed from JSON, then gives the tests builders for enemies, crowds and walls. SetUp has to
 * finish before any builder is used, since they take the templates, the animator controller and
 * the spawn parent from the fixture's fields. Enemies are assembled piece by piece in code, while
 * soldiers, the leader, bullets and parachutes come from the templates. A test then moves the
 * world on in fixed steps and reads the results from the objects it was given.
 */
#pragma once
// Shared fixture of the enemy tests: a fresh world with every module registered, known layers,
// a private save folder, and enemies built in code the way the enemy templates build them:
//
//   Enemy (Rigidbody, CapsuleCollider, the enemy component)
//     Model
//       Body (rotationTransform, the turret of a tank)
//         Muzzle (BulletController)
//       Data (Animator, CharacterDataBehaviour)
//     Zone (trigger, UnitZone Enemy)
//     Activator (trigger, EnemyActivator)
//
// The crowd is a real crowd controller whose soldiers stand at the slots given to MakeCrowd
// (the leader point at the origin unless told). Enemies start asleep as in a level; Wake()
// stands for the camera's view box reaching them. One frame is one physics step (Step()).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/pool/pool.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_bandit.h"
#include "game/enemies/enemy_kamikaze.h"
#include "game/enemies/enemy_tank.h"
#include "game/game_module.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/enemy_activator.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet_controller.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

// The JSON templates in SetUp repeat some of these numbers as literals (8, 11, 14 and 15), so a
// layer renumbered here must be changed there as well.
inline constexpr int LAYER_UNITS = 8;
inline constexpr int LAYER_BULLETS = 9;
inline constexpr int LAYER_WALLS = 10;
inline constexpr int LAYER_ZONES = 11;
inline constexpr int LAYER_DETECT = 12;
inline constexpr int LAYER_BOUNDS = 13;
inline constexpr int LAYER_LEADER = 14;
inline constexpr int LAYER_ENEMY_BULLETS = 15;
// Seconds per frame, so 50 frames make one second.
inline constexpr float STEP = 0.02f;

// An enemy that writes down its shots.
class ProbeEnemy : public Enemy {
  RS_COMPONENT(ProbeEnemy)

 public:
  int shots = 0;
  void Fire(rs::Vector3 nextRotation) override {
    // Counts calls to Fire, not bullets, and then lets the real shot go ahead, so a test can check
    // both the count and the damage.
    ++shots;
    Enemy::Fire(nextRotation);
  }
};

// A private user data folder with a fresh preference store, removed afterwards.
using EnemySaveFolder = roadsquad::test::SaveFolder;

class EnemiesTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Both modules are registered before any template is parsed, because the JSON names its
    // components by their type strings.
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Haptics::SetDeviceSearch(false);
    // Data assets are shared between tests, so they are reset here and again in TearDown; values
    // changed by one test do not reach the next.
    rs::DataAssets::ResetAll();

    rs::PhysicsSettings settings;
    settings.layerNames[LAYER_UNITS] = "Units";
    settings.layerNames[LAYER_BULLETS] = "Bullets";
    settings.layerNames[LAYER_WALLS] = "Walls";
    settings.layerNames[LAYER_ZONES] = "Zones";
    settings.layerNames[LAYER_DETECT] = "Detect";
    settings.layerNames[LAYER_BOUNDS] = "Bounds";
    settings.layerNames[LAYER_LEADER] = "Leader";
    settings.layerNames[LAYER_ENEMY_BULLETS] = "EnemyBullets";
    // Without gravity nothing falls, so the tests need no floor and a unit keeps the height it was
    // given.
    settings.gravity = {0, 0, 0};
    rs::Physics::ApplySettings(settings);
    // Holds the default layer 0 and each layer named above. The loop below only switches off pairs
    // found in this list, so a new layer left out of it would collide with the detection, zone,
    // view box and leader layers.
    const std::vector<int> all{0,
                               LAYER_UNITS,
                               LAYER_BULLETS,
                               LAYER_WALLS,
                               LAYER_ZONES,
                               LAYER_DETECT,
                               LAYER_BOUNDS,
                               LAYER_LEADER,
                               LAYER_ENEMY_BULLETS};
    // Detection triggers meet unit zones only; the view box meets unit bodies only; the
    // leader point meets trigger zones (the ambush checker is a Default-layer trigger).
    for (int layer : all) {
      // A pair stays on only if no line of the loop switches it off. Detect and Zones need the
      // exception on this line and the one on the next: without either of them, the other line's
      // pass would turn the pair off and no activator would notice a unit.
      if (layer != LAYER_ZONES) rs::Physics::IgnoreLayerCollision(LAYER_DETECT, layer);
      if (layer != LAYER_DETECT) rs::Physics::IgnoreLayerCollision(LAYER_ZONES, layer);
      if (layer != LAYER_UNITS) rs::Physics::IgnoreLayerCollision(LAYER_BOUNDS, layer);
      // Leaves the leader point only the default layer, so it passes through soldiers, enemies,
      // walls and bullets.
      if (layer != 0) rs::Physics::IgnoreLayerCollision(LAYER_LEADER, layer);
    }
    // Bullets of either side pass through each other and through their own kind, while their pairs
    // with units and walls stay on.
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_BULLETS);
    rs::Physics::IgnoreLayerCollision(LAYER_ENEMY_BULLETS, LAYER_ENEMY_BULLETS);
    rs::Physics::IgnoreLayerCollision(LAYER_ENEMY_BULLETS, LAYER_BULLETS);

    // A single looping state is enough here. The parameters are declared because the units' code
    // addresses them by name; no transition uses them, so the animator stays in Idle whatever is
    // set.
    controller = std::make_shared<rs::AnimatorController>("TestEnemy");
    for (const char* name : {"IsInFight", "IsRunning", "IsBackward"}) controller->AddBool(name);
    for (const char* name : {"Attack", "Respawn", "Explode", "Dialogue", "BanditIdle"})
      controller->AddTrigger(name);
    controller->AddClip(rs::ClipBuilder("Idle", 1.0f).Loop().Build());
    controller->AddState("Idle", "Idle");
    controller->Finalize();

    parachuteTemplate = MakeTemplate(
        R"({"root": {"name": "Parachute", "components": [{"type": "Parashute"}]}})", "Parachute");
    // Layer 15 is the enemy bullet layer. The bullet is kinematic, yet uses continuous detection
    // so that a fast shot does not skip over a thin body between two steps.
    bulletTemplate = MakeTemplate(R"({"root": {"name": "EnemyBullet", "layer": 15, "components": [
        {"type": "SphereCollider", "radius": 0.1},
        {"type": "Rigidbody", "useGravity": false, "isKinematic": true,
         "collisionDetectionMode": "Continuous"},
        {"type": "Bullet", "rigidbody": ".", "force": 1000}]}})",
                                  "EnemyBullet");
    // Soldiers have 100 health and a respawn time of 100 s, against 2 s for the enemies, so a
    // killed soldier stays down for 5000 steps. The child zone on layer 11 is what the enemies'
    // activators detect; without it a soldier would go unnoticed.
    soldierTemplate = MakeTemplate(R"({"root": {"name": "Soldier", "layer": 8, "components": [
        {"type": "Rigidbody", "useGravity": false, "constraints": 116},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FollowerPlayer", "characterType": "Soldier", "rigidbody": ".", "collider": ".",
         "speed": 300, "limitedSpeed": 7,
         "healthSettings": {"healthPoints": 100, "healDelay": 1, "healingTime": 2,
                            "respawnTime": 100},
         "respawnFlyDuration": 1, "deadBodyHideTime": 1, "deadBodyFallTime": 0.5,
         "distanceForTeleport": 100}],
      "children": [{"name": "Zone", "layer": 11, "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.5, "center": [0, 0.9, 0]},
        {"type": "UnitZone", "baseUnit": ".", "unitType": "Friendly"}]}]}})",
                                   "Soldier");
    // Sits on layer 14 and is a trigger, so it reports the zones it enters without being pushed by
    // them.
    leaderTemplate = MakeTemplate(R"({"root": {"name": "Leader", "layer": 14, "components": [
        {"type": "Rigidbody", "mass": 4, "drag": 8, "useGravity": false, "constraints": 116},
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
        {"type": "PointToFollow", "rigidbodySpeed": 10000}]}})",
                                  "Leader");
    moneyTemplate = MakeTemplate(R"({"root": {"name": "Money", "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": false},
        {"type": "SphereCollider", "radius": 0.2},
        {"type": "Resource", "fields": {"resourceType": "Money"}}]}})",
                                 "Money");
    spawnParent = rs::GameObject::Create("Players")->transform();
  }

  void TearDown() override {
    // The world goes down before the data assets are reset, so its objects do not outlive the data
    // they use.
    TestWorld::TearDown();
    rs::DataAssets::ResetAll();
  }

  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    // These are EXPECTs because ASSERT cannot be used in a function that returns a value. A broken
    // template is reported under its name and the test goes on with it.
    EXPECT_TRUE(result->valid()) << name;
    EXPECT_TRUE(result->errors().empty()) << name;
    return result;
  }

  static rs::GameObject* Make(const std::string& name, rs::Vector3 localPosition, int layer,
                              rs::Transform* parent) {
    rs::GameObject* object = rs::GameObject::Create(name, parent);
    // The position is relative to the parent; with a null parent it is the world position.
    object->transform()->SetLocalPosition(localPosition);
    object->SetLayer(layer);
    return object;
  }

  // An enemy of type T at `position`, facing +z, not yet started (its first frame sets it up).
  // It gets an EnemyActivator of `detectRadius` (none when 0). It never fires unless a test
  // gives it a fire rate.
  template <class T>
  T* MakeEnemy(const std::string& name, rs::Vector3 position, float detectRadius = 0) {
    // The fields below are filled in after the components are added, without a creation batch.
    // This works because the enemy is set up in its first frame, so a test may still change any of
    // them until it first steps.
    rs::GameObject* root = Make(name, position, LAYER_UNITS, nullptr);
    auto* body = root->AddComponent<rs::Rigidbody>();
    body->SetUseGravity(false);
    // Rotation and height are frozen, so the body only slides over the flat plane; turning is left
    // to the transforms.
    body->SetConstraints(rs::RigidbodyConstraints::FreezeRotation |
                         rs::RigidbodyConstraints::FreezePositionY);
    auto* capsule = root->AddComponent<rs::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // The centre is at half the height of 1.8, so the capsule's foot is at the enemy's own
    // position and its top at 1.8.
    capsule->SetCenter({0, 0.9f, 0});
    T* unit = root->AddComponent<T>();
    unit->rigidbody = body;
    unit->collider = capsule;

    rs::GameObject* model = Make("Model", {0, 0, 0}, LAYER_UNITS, root->transform());
    rs::GameObject* upper = Make("Body", {0, 1, 0}, LAYER_UNITS, model->transform());
    // The muzzle is a child of the upper body, so aiming the body turns it too. For an enemy at
    // the origin it starts at 0 + 1 = 1 up and 0.5 ahead.
    rs::GameObject* barrel = Make("Muzzle", {0, 0, 0.5f}, LAYER_UNITS, upper->transform());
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
    // Ties the trigger to this unit and marks it as an enemy. It is on the zone layer, so only
    // detection triggers meet it, never bullets or walls.
    zone->AddComponent<UnitZone>()->Connect(unit, UnitType::Enemy);

    // With a radius of 0 the enemy gets no activator and its field stays as it was, which suits
    // tests that do not need detection.
    if (detectRadius > 0) {
      rs::GameObject* detect = Make("Activator", {0, 0.9f, 0}, LAYER_DETECT, root->transform());
      auto* detectShape = detect->AddComponent<rs::SphereCollider>();
      detectShape->SetRadius(detectRadius);
      detectShape->SetIsTrigger(true);
      auto* activator = detect->AddComponent<EnemyActivator>();
      // A mask with the one bit of the wall layer (1 << 10 = 1024), so the activator's rays are
      // stopped by walls but not by other units or bullets.
      activator->raycastLayerMask = 1 << LAYER_WALLS;
      unit->enemyActivator = activator;
    }

    unit->healthSettings.healthPoints = 100;
    unit->healthSettings.healDelay = 1;
    unit->healthSettings.healingTime = 2;
    // Short times keep the tests brief: with the 0.02 s step, these 2 s are 100 frames.
    unit->healthSettings.respawnTime = 2;
    unit->fireRate = 0;
    unit->fireVariation = 0;
    unit->bulletDamage = 10;
    unit->bulletRange = 50;
    unit->rotationSpeed = 10;
    unit->bodyRotationSpeed = 10;
    unit->respawnFlyDuration = 1;
    unit->deadBodyHideTime = 1;
    unit->deadBodyFallTime = 0.5f;
    unit->parachuteTemplate.Set(parachuteTemplate);
    unit->speedCoefficient = 0.1f;  // 5 m/s
    unit->minDistanceToStop = 3;
    unit->delayBeforeReturn = 1;
    return unit;
  }

  // A started enemy that the view box has reached.
  template <class T>
  T* MakeAwakeEnemy(const std::string& name, rs::Vector3 position, float detectRadius = 0) {
    T* unit = MakeEnemy<T>(name, position, detectRadius);
    // The first frame has to run before Enter, as the enemy is only set up then.
    Step();
    unit->Enter();
    return unit;
  }

  // A crowd controller whose soldiers stand at `slots` around the leader point at `leaderAt`.
  PlayerController* MakeCrowd(const std::vector<rs::Vector3>& slots,
                              rs::Vector3 leaderAt = {0, 0, 0},
                              std::shared_ptr<rs::Template> unitTemplate = nullptr) {
    PlayerController* crowd = nullptr;
    {
      // Holds back the controller's set-up until its formations, unit list and templates are
      // assigned at the end of this scope.
      rs::CreationBatch batch;
      rs::GameObject* root = rs::GameObject::Create("Crowd");
      rs::GameObject* formations = rs::GameObject::Create("Formations", root->transform());
      std::vector<CrowdInfo> infos;
      // Builds one formation for each crowd size, each using the first n slots. Three slots give
      // Crowd1 with slot 0, Crowd2 with slots 0 and 1, and Crowd3 with all three, so the formation
      // for n soldiers is at index n - 1.
      for (size_t n = 1; n <= slots.size(); ++n) {
        rs::GameObject* parent =
            rs::GameObject::Create("Crowd" + std::to_string(n), formations->transform());
        for (size_t k = 0; k < n; ++k)
          rs::GameObject::Create("Slot" + std::to_string(k), parent->transform())
              ->transform()
              ->SetLocalPosition(slots[k]);
        CrowdInfo info;
        info.parentTransform = parent->transform();
        infos.push_back(std::move(info));
      }
      crowd = root->AddComponent<PlayerController>();
      crowd->crowdInfos = std::move(infos);
      crowd->levelType = LevelType::Default;
      // One soldier for each slot. The kind asked for stays Soldier even when the caller passes a
      // unit template of its own.
      crowd->charactersToSpawn.assign(slots.size(), CharacterType::Soldier);
      rs::AssetRef<rs::Template> unit;
      unit.Set(unitTemplate ? unitTemplate : soldierTemplate);
      crowd->characters.push_back(unit);
      crowd->singlePlayer.Set(leaderTemplate);
    }
    // Runs after the batch has ended, so the controller is ready, and Preinitialize comes before
    // Initialize. Both get the same leader position, so the crowd starts where the leader stands.
    crowd->Preinitialize(nullptr, spawnParent, leaderAt);
    crowd->Initialize(leaderAt, leaderAt, false, nullptr);
    return crowd;
  }

  static FollowerPlayer* Member(PlayerController* crowd, size_t index) {
    const std::vector<FollowerPlayer*> all = crowd->AllCharacters();
    // An index past the end gives null instead of reading outside the list, so a test can check
    // for a missing soldier.
    return index < all.size() ? all[index] : nullptr;
  }

  static rs::GameObject* MakeWall(rs::Vector3 position, rs::Vector3 size) {
    rs::GameObject* wall = Make("Wall", position, LAYER_WALLS, nullptr);
    wall->AddComponent<rs::BoxCollider>()->SetSize(size);
    return wall;
  }

  void Step(int frames = 1) { StepFrames(frames, STEP); }
  // Adding a half rounds to the nearest frame. 0.3 / 0.02 should be 15, but floats may give
  // slightly less, and a plain cast would then run only 14 frames.
  void StepFor(float seconds) { Step(static_cast<int>(seconds / STEP + 0.5f)); }

  static float Flat(rs::Vector3 a, rs::Vector3 b) {
    // Drops the height, so a unit still falling under its parachute is measured by its place on
    // the ground.
    return rs::math::Distance(rs::Vector3{a.x, 0, a.z}, rs::Vector3{b.x, 0, b.z});
  }

  // As a member it is created before SetUp runs and removed after TearDown, so the preferences and
  // saves have their private folder for the whole test.
  EnemySaveFolder saves;
  std::shared_ptr<rs::AnimatorController> controller;
  std::shared_ptr<rs::Template> parachuteTemplate;
  std::shared_ptr<rs::Template> bulletTemplate;
  std::shared_ptr<rs::Template> soldierTemplate;
  std::shared_ptr<rs::Template> leaderTemplate;
  std::shared_ptr<rs::Template> moneyTemplate;
  // Belongs to the scene, not to the fixture: it is created anew in SetUp and holds the units that
  // MakeCrowd spawns.
  rs::Transform* spawnParent = nullptr;
};

}  // namespace roadsquad::testing
