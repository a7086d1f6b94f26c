// World-space panels facing the camera and finding the world-UI camera.

#include <vector>

#include "engine/ui/canvas.h"
#include "game/camera/look_at_camera.h"
#include "game/camera/world_camera_ui_connector.h"
#include "tests/game/camera/camera_test_rig.h"

namespace roadsquad::test {
namespace {

// Checks that world-space panels take on the camera's rotation and that a world canvas receives
// the world-UI camera. The panel test parents a bar to a turning unit and steps frames after each
// change so the bar can correct itself; the angle sums are checked directly on the static
// function, without a scene. A facing error of 0 means the panel's rotation equals the camera's,
// not that it points at the camera.
class LookAtCameraTest : public CameraRig {
 protected:
  // Angle in degrees between the panel's facing and the camera's.
  static float FacingError(rs::Transform* panel, rs::Transform* cam) {
    return rs::math::Angle(panel->rotation(), cam->rotation());
  }
};

TEST_F(LookAtCameraTest, AHealthBarOnATurningUnitStaysSquareToTheCamera) {
  controller->SetFollower(leader);
  rs::GameObject* unit = rs::GameObject::Create("Soldier");
  rs::GameObject* bar = rs::GameObject::Create("HealthBar", unit->transform());
  bar->transform()->SetLocalPosition({0, 2, 0});
  bar->transform()->SetLocalRotation(rs::math::Euler(50, 0, 0));
  bar->AddComponent<LookAtCamera>();
  StepFrames(3);
  rs::Transform* cam = camera->transform();
  ASSERT_EQ(brain->liveCamera(), main);
  // Guards the test itself: with a camera close to identity, an unrotated panel could pass as
  // aligned.
  ASSERT_GT(rs::math::Angle(cam->rotation(), rs::math::kIdentity), 10.0f);

  for (float yaw : {0.0f, 90.0f, 180.0f, -135.0f}) {
    SCOPED_TRACE(yaw);
    // The yaw reaches the bar through its parent, so the bar has to cancel it to keep its world
    // rotation.
    unit->transform()->SetRotation(rs::math::Euler(0, yaw, 0));
    StepFrames(2);
    EXPECT_LT(FacingError(bar->transform(), cam), 0.1f);
  }

  // The boss view looks down more steeply; the bar follows it there too.
  controller->SetBossFightEnabled(true);
  StepPastBlend();
  StepFrames(2);
  EXPECT_LT(FacingError(bar->transform(), cam), 0.1f);
}

TEST(LookAtCameraFacing, ExtraAnglesAreAddedToTheCamerasEulerAngles) {
  struct Case {
    rs::Vector3 camera, extra, expected;
  };
  const std::vector<Case> cases = {
      {{55, 0, 0}, {0, 0, 0}, {55, 0, 0}},
      {{55, 0, 0}, {0, 180, 0}, {55, 180, 0}},
      {{30, 45, 0}, {-10, 0, 5}, {20, 45, 5}},
      {{55, 0, 0}, {1e-6f, 0, 0}, {55, 0, 0}},  // below the noise floor: the camera's own
  };
  for (const Case& c : cases) {
    const rs::Quaternion facing = LookAtCamera::FacingRotation(rs::math::Euler(c.camera), c.extra);
    EXPECT_LT(rs::math::Angle(facing, rs::math::Euler(c.expected)), 0.01f)
        << c.camera.x << "," << c.camera.y << " + " << c.extra.y;
  }
}

TEST_F(LookAtCameraTest, WorldCanvasesAreHandedTheWorldUiCamera) {
  StepFrame();
  rs::GameObject* popup = rs::GameObject::Create("GatePopup");
  // Kept inactive while it is built, so the connector wakes with the canvas already in world
  // space. The camera is checked right after activation, with no frame between.
  popup->SetActive(false);
  auto* canvas = popup->AddComponent<rs::Canvas>();
  canvas->SetRenderMode(rs::RenderMode::WorldSpace);
  popup->AddComponent<WorldCameraUiConnector>();
  popup->SetActive(true);
  EXPECT_EQ(canvas->worldCamera(), worldUi);
}

}  // namespace
}  // namespace roadsquad::test
