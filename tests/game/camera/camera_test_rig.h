#pragma once
// CameraRig: the game scene's camera setup in miniature. A real camera with a brain
// ("MainCamera"), a world-UI camera under it, the crowd and boss virtual cameras and the
// controller, all woken together; blends are linear and take BLEND_SECONDS so tests can count
// frames. The leader point stands at the origin.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"
#include "game/camera/camera_controller.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {

class CameraRig : public rs::testing::TestWorld {
 protected:
  static constexpr float BLEND_SECONDS = 0.5f;
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    TestWorld::SetUp();
    rs::Screen::Reset();
    CameraController::SetComeFromMap(false);
    rs::CreationBatch batch;
    leader = rs::GameObject::Create("Leader")->transform();
    rs::GameObject* rig = rs::GameObject::Create("CameraController");
    rs::GameObject* cameraObject = rs::GameObject::Create("MainCamera", rig->transform());
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<rs::Camera>();
    brain = cameraObject->AddComponent<rs::CameraBrain>();
    brain->defaultBlend = rs::CameraBlendDefinition(rs::CameraBlendStyle::Linear, BLEND_SECONDS);
    worldUi = rs::GameObject::Create("WorldUiCamera", cameraObject->transform())
                  ->AddComponent<rs::Camera>();
    worldUi->depth = 1;
    main = MakeVirtualCamera("MainVirtualCamera", rig->transform(), {0, 14, -8}, true);
    boss = MakeVirtualCamera("BossVirtualCamera", rig->transform(), {0, 18, -11}, false);
    boss->priority = 20;
    controller = rig->AddComponent<CameraController>();
    controller->brain = brain;
    controller->worldUiCamera = worldUi;
    controller->mainVirtualCamera = main;
    controller->bossVirtualCamera = boss;
  }

  void TearDown() override {
    CameraController::SetComeFromMap(false);
    TestWorld::TearDown();
    rs::Screen::Reset();
  }

  static rs::VirtualCamera* MakeVirtualCamera(const char* name, rs::Transform* parent,
                                              rs::Vector3 offset, bool enabled) {
    auto* camera = rs::GameObject::Create(name, parent)->AddComponent<rs::VirtualCamera>();
    camera->followOffset = offset;
    camera->lens.fieldOfView = 58.0f;
    if (!enabled) camera->SetEnabled(false);
    return camera;
  }

  // Frames until the controller has noticed the end of the blend that is running.
  void StepPastBlend() { StepSeconds(BLEND_SECONDS + 3 * FRAME, FRAME); }

  rs::Transform* leader = nullptr;
  rs::Camera* camera = nullptr;
  rs::Camera* worldUi = nullptr;
  rs::CameraBrain* brain = nullptr;
  rs::VirtualCamera* main = nullptr;
  rs::VirtualCamera* boss = nullptr;
  CameraController* controller = nullptr;
};

}  // namespace roadsquad::test
