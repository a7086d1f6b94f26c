#pragma once
// Shared fixture of the helicopter tests: the crowd fixture (modules, save folder, small unit
// templates, a crowd controller built in code) plus helicopters built in code the way their
// templates are:
//
//   Helicopter (Helicopter or LevelFinishHelicopter, Animator, two PathAnimation routes;
//               the finish one also a trigger box)
//     BoardingPath/Outside, BoardingPath/Door      the finish one's boarding path
//     Arrow                                        a renderer with a half-transparent tint
//
// The animator's controller has the three triggers and a state for each step of the flight
// (Hover -Start-> Flying -Land-> Landed -Finish-> Leaving), so the state tells which triggers
// came, and in which order. One frame is one physics step of 0.02 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "game/common/animation/path_animation.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::test {

struct Route {
  std::vector<rs::Vector3> waypoints;
  float duration = 1.0f;
};

class HelicopterWorld : public roadsquad::testing::CrowdTest {
 protected:
  static std::shared_ptr<rs::AnimatorController> FlightController() {
    auto controller = std::make_shared<rs::AnimatorController>("TestFlight");
    for (const char* trigger : {"Start", "Land", "Finish"}) controller->AddTrigger(trigger);
    for (const char* state : {"Hover", "Flying", "Landed", "Leaving"}) {
      controller->AddClip(rs::ClipBuilder(state, 1.0f).Loop().Build());
      controller->AddState(state, state);
    }
    controller->AddTransition("Hover", "Flying").If("Start");
    controller->AddTransition("Flying", "Landed").If("Land");
    controller->AddTransition("Landed", "Leaving").If("Finish");
    EXPECT_TRUE(controller->Finalize());
    return controller;
  }

  // Routes in world space (the helicopter has no parent unless the test gives it one).
  template <class T>
  T* MakeHelicopter(rs::Vector3 at, const Route& land, const Route& away, float flyDelay = 0.5f,
                    rs::Transform* parent = nullptr) {
    rs::CreationBatch batch;
    rs::GameObject* object = rs::GameObject::Create("Helicopter", parent);
    object->transform()->SetPosition(at);
    auto* animator = object->AddComponent<rs::Animator>();
    animator->SetController(FlightController());
    T* helicopter = object->AddComponent<T>();
    helicopter->animator = animator;
    helicopter->helicopterFlyDelay = flyDelay;
    helicopter->landPath = MakeRoute(object, land);
    helicopter->flyAwayPath = MakeRoute(object, away);
    return helicopter;
  }

  static PathAnimation* MakeRoute(rs::GameObject* object, const Route& route) {
    auto* path = object->AddComponent<PathAnimation>();
    path->waypoints = route.waypoints;
    path->duration = route.duration;
    path->pathType = rs::PathType::Linear;
    path->ease = rs::Ease::Linear;
    path->isLocal = false;
    return path;
  }

  // Lands at `landAt` after 1 s; trigger box 4 m wide round its landing spot (on a child
  // with a CollisionChecker when zoneOnChild); boarding path 3 m and 1.5 m to its right; an
  // arrow whose designed alpha is 0.8.
  LevelFinishHelicopter* MakeFinishHelicopter(rs::Vector3 landAt, float flyDelay = 0.5f,
                                              float moveDelay = 0.2f, bool zoneOnChild = false) {
    rs::CreationBatch batch;
    auto* helicopter =
        MakeHelicopter<LevelFinishHelicopter>(landAt + rs::Vector3(0, 10, 0), {{landAt}, 1.0f},
                                              {{landAt + rs::Vector3(0, 20, 20)}, 1.0f}, flyDelay);
    rs::GameObject* object = helicopter->gameObject();
    rs::GameObject* zone =
        zoneOnChild ? rs::GameObject::Create("Zone", object->transform()) : object;
    auto* box = zone->AddComponent<rs::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    box->SetCenter({0, 2, 0});
    if (zoneOnChild) zone->AddComponent<CollisionChecker>();
    helicopter->collider = box;
    helicopter->soldierMoveDelay = moveDelay;
    rs::GameObject* path = rs::GameObject::Create("BoardingPath", object->transform());
    for (auto [name, x] : {std::pair{"Outside", 3.0f}, std::pair{"Door", 1.5f}}) {
      rs::GameObject* node = rs::GameObject::Create(name, path->transform());
      node->transform()->SetLocalPosition({x, 0, 0});
      helicopter->transformToMove.push_back(node->transform());
    }
    helicopter->arrowSprite = MakeArrow(object->transform());
    helicopter->arrowFadeDuration = 0.3f;
    return helicopter;
  }

  static rs::MeshRenderer* MakeArrow(rs::Transform* parent) {
    rs::GameObject* arrow = rs::GameObject::Create("Arrow", parent);
    arrow->transform()->SetLocalPosition({3, 4, 0});
    arrow->AddComponent<rs::MeshFilter>()->SetMeshPath("Primitives/Cone");
    auto* renderer = arrow->AddComponent<rs::MeshRenderer>();
    rs::MaterialPtr material = rs::Material::Lit(rs::Color(1.0f, 0.8f, 0.1f, 0.8f));
    material->SetBlendMode(rs::BlendMode::Alpha);
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  // A unit counts as set off once it walks its path, and stays so once it has vanished.
  static bool HasSetOff(FollowerPlayer* unit) {
    return !unit->CanControlFollower() || !unit->TargetPositions().empty() || IsAboard(unit);
  }
  static bool IsAboard(FollowerPlayer* unit) {
    rs::Collider* body = unit->GetComponent<rs::Collider>();
    return body && !body->enabled();
  }
  static int CountSetOff(const std::vector<FollowerPlayer*>& units) {
    int count = 0;
    for (FollowerPlayer* unit : units) count += HasSetOff(unit) ? 1 : 0;
    return count;
  }

  static std::string StateOf(const Helicopter& helicopter) {
    return helicopter.animator ? helicopter.animator->currentStateName() : "";
  }
};

}  // namespace roadsquad::test
