#pragma once
// Shared fixture of the resource tests: the unit test world (known layers, a private save
// folder, followers built in code) plus resource items, a leader point, buildings and boss
// chests built the way their templates build them:
//
//   Item (Rigidbody, BoxCollider, Resource)       layer Items (15), meets everything
//     Model
//     PickUp (trigger, CollisionChecker)
//     Magnet (larger trigger, ResourceMagnet)
//
//   Chest (trigger box on layer 13, ResourcesBuilding or BossChest,
//          Animator Closed -> Opened on "Open")
//     DropPoint, DirectionPoint (straight ahead, +z)
//
// The chests' wall clock is pinned at NOW for every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/ui/ui.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/resources/chest_clock.h"
#include "game/level_objects/resources/resource.h"
#include "game/level_objects/resources/resource_components.h"
#include "game/level_objects/resources/resource_magnet.h"
#include "game/level_objects/resources/resources_building.h"
#include "game/level_objects/triggers/trigger_helper_components.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/save_manager.h"
#include "game/units/point_to_follow.h"
#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {

inline constexpr int LAYER_CHESTS = 13;
inline constexpr int LAYER_ITEMS = 15;

class ResourcesTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    RegisterTriggerHelperComponents();
    RegisterResourceComponents();
    rs::RegisterUiComponents();
    NOW = DateTime::Now();
    ChestClock::SetNowForTests(NOW);
    rs::Haptics::ResetCounters();

    chestController = std::make_shared<rs::AnimatorController>("TestChest");
    chestController->AddTrigger(BaseChest::OPEN);
    chestController->AddClip(rs::ClipBuilder("Closed", 1.0f).Build());
    chestController->AddClip(rs::ClipBuilder("Opened", 1.0f).Build());
    chestController->AddState("Closed", "Closed");
    chestController->AddState("Opened", "Opened");
    chestController->AddTransition("Closed", "Opened").If(BaseChest::OPEN);
    chestController->Finalize();
  }
  void TearDown() override {
    ChestClock::SetNowForTests(std::nullopt);
    UnitsTest::TearDown();
  }

  // An item template of `type` whose magnet waits `flyDelay` s, then flies `flySpeed` per frame
  // (flat curve) to units within `magnetRadius`.
  std::shared_ptr<rs::Template> ItemTemplate(ResourceType type, float flyDelay = 0.5f,
                                             float flySpeed = 0.1f, float magnetRadius = 3.0f) {
    const std::string name = std::string("Item") + std::to_string(static_cast<int>(type));
    const std::string json = R"({"root": {"name": ")" + name + R"(", "layer": 15, "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": false},
        {"type": "BoxCollider", "size": [0.4, 0.2, 0.4]},
        {"type": "Resource", "resourceType": )" +
                             std::to_string(static_cast<int>(type)) + R"(,
         "rigidbody": ".", "collisionChecker": "PickUp", "model": "Model",
         "resourceMagnet": "Magnet", "destroyDelay": 0.5}],
      "children": [
        {"name": "Model"},
        {"name": "PickUp", "layer": 15, "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
          {"type": "CollisionChecker"}]},
        {"name": "Magnet", "layer": 15, "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": )" +
                             std::to_string(magnetRadius) + R"(},
          {"type": "ResourceMagnet", "transformToMove": ".", "flyDelay": )" +
                             std::to_string(flyDelay) + R"(, "flySpeed": )" +
                             std::to_string(flySpeed) + R"(,
           "flySpeedCoefficientCurve": [[0, 1], [1, 1]], "changeCoefficientDuration": 1,
           "pickUpCollider": "PickUp", "rigidbody": ".", "resourceCollider": ".",
           "magnetHeight": 0.5}]}]}})";
    return MakeTemplate(json, name);
  }

  Resource* MakeItem(const std::shared_ptr<rs::Template>& original, rs::Vector3 position) {
    return rs::InstantiateAs<Resource>(*original, position, rs::math::kIdentity);
  }

  // The leader point: a small body the building and chest triggers recognise.
  PointToFollow* MakeLeader(rs::Vector3 position) {
    rs::GameObject* root = Make("Leader", position, LAYER_UNITS, nullptr);
    auto* body = root->AddComponent<rs::Rigidbody>();
    body->SetUseGravity(false);
    root->AddComponent<rs::SphereCollider>()->SetRadius(0.3f);
    auto* point = root->AddComponent<PointToFollow>();
    point->rigidbody = body;
    return point;
  }
  void MoveLeader(PointToFollow* leader, rs::Vector3 position) {
    leader->PlaceAt(position);
    Step(2);
  }

  // A chest of type T with a 4 m trigger at `position`, throwing toward `direction` (local)
  // over a fan of `scatterAngle` degrees. It wakes (and reads its throw direction) once built.
  template <class T>
  T* MakeChest(const std::string& name, rs::Vector3 position, rs::Vector3 direction = {0, 0, 5},
               float scatterAngle = 0) {
    rs::GameObject* root = Make(name, position, LAYER_CHESTS, nullptr);
    root->SetActive(false);
    auto* box = root->AddComponent<rs::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    auto* animator = root->AddComponent<rs::Animator>();
    animator->SetController(chestController);
    T* chest = root->AddComponent<T>();
    chest->openAnimator = animator;
    chest->dropPoint = Make("DropPoint", {0, 1, 0}, 0, root->transform())->transform();
    chest->directionPoint = Make("DirectionPoint", direction, 0, root->transform())->transform();
    chest->scatterAngle = scatterAngle;
    chest->dropForce = MinMaxValue(1, 1);
    if constexpr (std::is_base_of_v<ResourcesBuilding, T>) {
      rs::RectTransform* bar = rs::RectTransform::Create("Progress", root->transform());
      chest->openProgressImage = bar->gameObject()->AddComponent<rs::UiImage>();
      chest->openProgressImage->SetType(rs::UiImage::Type::Filled);
      chest->openProgressImage->SetFillAmount(0.7f);  // the building empties it when it wakes
    }
    root->SetActive(true);
    return chest;
  }
  ResourcesBuilding* MakeBuilding(rs::Vector3 position, float openTime, float rewardTimer,
                                  bool isOneOff = false) {
    auto* building = MakeChest<ResourcesBuilding>("Building", position);
    building->openTime = openTime;
    building->rewardTimer = rewardTimer;
    building->isOneOff = isOneOff;
    building->isNeedShowAdsAfterOpen = false;
    return building;
  }

  static bool IsOpened(const BaseChest* chest) { return chest->openAnimator->IsInState("Opened"); }

  static int StoredBalance(ResourceType type) {
    switch (type) {
      case ResourceType::Money:
        return SaveManager::GetMoney();
      case ResourceType::Oil:
        return SaveManager::GetOil();
      case ResourceType::Steel:
        return SaveManager::GetSteel();
      default:
        return 0;
    }
  }

  DateTime NOW;
  std::shared_ptr<rs::AnimatorController> chestController;
};

}  // namespace roadsquad::testing
