/*
 * Prepares the world that the trigger tests build on and moves it forward in fixed steps. A
 * derived SetUp calls this one first, so that components and layers are known before templates and
 * objects are made. The builders return raw pointers to what they add, for the test to adjust
 * further.
 */
#pragma once
// Shared fixture of the trigger-helper tests: a fresh world with the physics and game
// components registered and two named layers, and small builders for colliders and bodies.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "game/level_objects/triggers/trigger_helper_components.h"
#include "game/units/weapons/weapon_components.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

// The JSON templates in the tests write these layers as plain numbers, and as the mask 256 = 1 <<
// 8, so a change here must be repeated there.
inline constexpr int LAYER_PROPS = 8;
inline constexpr int LAYER_BULLETS = 9;

class TriggersTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rs::RegisterDataModule();
    rs::RegisterPhysicsComponents();
    RegisterWeaponComponents();
    RegisterTriggerHelperComponents();
    rs::Haptics::SetDeviceSearch(false);
    rs::PhysicsSettings settings;
    settings.layerNames[LAYER_PROPS] = "Props";
    settings.layerNames[LAYER_BULLETS] = "Bullets";
    rs::Physics::ApplySettings(settings);
    // Bullets of one fan leave the same muzzle close together and would otherwise hit each other.
    rs::Physics::IgnoreLayerCollision(LAYER_BULLETS, LAYER_BULLETS);
  }

  rs::GameObject* Make(const std::string& name, rs::Vector3 position,
                       rs::Transform* parent = nullptr) {
    rs::GameObject* object = rs::GameObject::Create(name, parent);
    // The position is in world space even under a parent, unlike localPosition in the templates.
    object->transform()->SetPosition(position);
    return object;
  }
  rs::BoxCollider* AddBox(rs::GameObject* object, rs::Vector3 size, bool trigger = false) {
    auto* box = object->AddComponent<rs::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  rs::Rigidbody* AddBody(rs::GameObject* object, bool kinematic, bool gravity = false) {
    auto* body = object->AddComponent<rs::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
  }
  static std::shared_ptr<rs::Template> MakeTemplate(const std::string& json,
                                                    const std::string& name) {
    auto result = rs::Template::FromJson(json, name + ".json", rs::Template::Shape::Template,
                                         "Tests/" + name);
    // These are EXPECT checks because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(result->valid()) << name;
    EXPECT_TRUE(result->errors().empty()) << name;
    return result;
  }
  // One physics step per frame.
  void Step(int frames = 1) { StepFrames(frames, rs::Time::fixedDeltaTime()); }
};

}  // namespace roadsquad::testing
