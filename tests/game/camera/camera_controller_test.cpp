// The camera controller with a real brain: which camera films, when blend-end callbacks run,
// shakes, following, crowd-size cameras and the zoom-in from the map.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/camera/virtual_camera_scale.h"
#include "game/flow/level_zoom_info.h"
#include "game/level_objects/triggers/occlusion_field.h"
#include "tests/game/camera/camera_test_rig.h"

namespace roadsquad::test {
namespace {

// Drives the camera controller through real brain blends and checks which virtual camera is live,
// enabled or shaking after each switch. Tests change the controller's state first and then step
// frames, because the brain takes up a switch and finishes its blend as frames run. One-shot
// callbacks record their names in a shared list, so both their order and their number of runs can
// be compared. With the rig's 0.5 s linear blend, half a blend is 15 frames of 1/60 s, and three
// spare frames after it let the controller notice the end.
class CameraControllerTest : public CameraRig {
 protected:
  void SetUp() override {
    CameraRig::SetUp();
    controller->SetFollower(leader);
    StepFrames(2);  // the main camera is live and the start-up flag has been consumed
  }

  // A callback that writes its name into `fired` each time it runs.
  std::function<void()> Note(std::string name) {
    // The name is captured by value because the callback runs frames later, when the parameter is
    // gone.
    return [this, name] { fired.push_back(name); };
  }

  std::vector<std::string> fired;
};

TEST_F(CameraControllerTest, BossFightAndBackRunEachCallbackOnceAfterItsOwnBlend) {
  ASSERT_EQ(brain->liveCamera(), main);
  ASSERT_FALSE(controller->IsCameraInBlending());

  controller->SetBossFightEnabled(true);
  // Registered after the switch, the callback belongs to the blend that switch is about to start.
  // No blend is running yet, so it must neither run at once nor take the idle state for an ended
  // blend.
  CameraController::AddCameraChangedCallback(Note("to boss"));
  EXPECT_TRUE(boss->enabled());
  EXPECT_FALSE(main->enabled());
  EXPECT_EQ(controller->CurrentActiveVirtualCamera(), boss);

  StepSeconds(BLEND_SECONDS * 0.5, FRAME);
  ASSERT_TRUE(brain->IsBlending());
  EXPECT_TRUE(fired.empty()) << "the callback ran while the blend was still running";
  EXPECT_EQ(controller->CurrentVirtualCamera(), boss);

  StepPastBlend();
  EXPECT_EQ(fired, (std::vector<std::string>{"to boss"}));
  StepSeconds(1.0);
  EXPECT_EQ(fired.size(), 1u) << "a one-shot callback ran again";

  controller->SetBossFightEnabled(false);
  CameraController::AddCameraChangedCallback(Note("to crowd"));
  EXPECT_TRUE(main->enabled());
  EXPECT_FALSE(boss->enabled());
  StepSeconds(BLEND_SECONDS * 0.5, FRAME);
  EXPECT_EQ(fired.size(), 1u);
  StepPastBlend();
  EXPECT_EQ(fired, (std::vector<std::string>{"to boss", "to crowd"}));
  EXPECT_EQ(brain->liveCamera(), main);
}

TEST_F(CameraControllerTest, ACallbackAddedWithAPendingSwitchWaitsForThatSwitchsBlend) {
  // A cut leaves the "blend may have started" flag set for one frame; a switch made in that
  // frame must not see its callback run before its own blend has even begun.
  brain->customBlends.push_back({"*", "CutCamera", {rs::CameraBlendStyle::Cut, 0.0f}});
  rs::VirtualCamera* cut = MakeVirtualCamera("CutCamera", nullptr, {0, 5, -5}, false);
  // Priority 50 beats the boss camera's 20, so enabling this camera is enough to take the screen.
  // The custom blend covers switches into it; the way back uses the default 0.5 s linear blend.
  cut->priority = 50;
  cut->SetEnabled(true);
  StepFrame();  // the cut happens after this frame's LateUpdate
  ASSERT_EQ(brain->liveCamera(), cut);
  // No blend runs after a cut, yet the controller reports one. This is the one-frame window the
  // test needs, and the switch below has to fall inside it.
  ASSERT_TRUE(controller->IsCameraInBlending());

  cut->SetEnabled(false);
  CameraController::AddCameraChangedCallback(Note("back"));
  StepFrame();
  EXPECT_TRUE(fired.empty()) << "ran before the blend back to the crowd camera started";
  StepPastBlend();
  EXPECT_EQ(fired, (std::vector<std::string>{"back"}));
}

TEST_F(CameraControllerTest, CallbacksAddedByACallbackWaitForTheNextBlend) {
  // The second callback is added while the first is running. If it joined the list being worked
  // through, it would fire for a blend that is already over; it has to wait for the switch back to
  // the crowd.
  CameraController::AddCameraChangedCallback([this] {
    fired.push_back("first");
    CameraController::AddCameraChangedCallback(Note("second"));
  });
  controller->SetBossFightEnabled(true);
  StepPastBlend();
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  StepSeconds(1.0);
  EXPECT_EQ(fired.size(), 1u);
  controller->SetBossFightEnabled(false);
  StepPastBlend();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CameraControllerTest, TheOcclusionFieldIsMeasuredAgainWhenABlendEnds) {
  rs::GameObject* fieldObject = rs::GameObject::Create("OcclusionField");
  auto* box = fieldObject->AddComponent<rs::BoxCollider>();
  // The 1x1x1 size is a marker: a measurement replaces it, so an unchanged box shows that none has
  // run.
  box->SetSize({1, 1, 1});
  auto* field = fieldObject->AddComponent<OcclusionField>();
  field->boxCollider = box;  // no ground plane: a measurement gives the default box
  StepFrame();
  ASSERT_EQ(box->size(), rs::Vector3(1, 1, 1));

  controller->SetBossFightEnabled(true);
  StepSeconds(BLEND_SECONDS * 0.5, FRAME);
  EXPECT_EQ(box->size(), rs::Vector3(1, 1, 1)) << "measured in the middle of the blend";
  StepPastBlend();
  EXPECT_EQ(box->size(), OcclusionField::DefaultOcclusionSize);
}

TEST_F(CameraControllerTest, ShakeMovesTheLiveCameraThroughNoiseUntilItsTimeIsUp) {
  StepFrames(30);  // damping settled
  controller->ShakeCurrentCamera(0.5f, 3.0f);
  StepFrames(6);
  EXPECT_EQ(main->noise.amplitudeGain, 3.0f);
  // Noise is added on top of the raw state, so comparing the two separates a shake from ordinary
  // camera motion.
  EXPECT_NE(main->state().position, main->rawState().position) << "the camera does not shake";
  EXPECT_NE(brain->transform()->position(), main->rawState().position);

  StepSeconds(0.5);
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);
  EXPECT_EQ(main->state().position, main->rawState().position);
  EXPECT_EQ(main->state().rotation, main->rawState().rotation);
}

TEST_F(CameraControllerTest, ASecondShakeKeepsItsAmplitudeForItsWholeTime) {
  controller->ShakeCurrentCamera(1.0f, 2.0f);
  StepSeconds(0.6);
  controller->ShakeCurrentCamera(1.0f, 4.0f);
  // The first shake would end at 1.0 s and the second, started at 0.6 s, at 1.6 s. This stops at
  // 1.5 s, where a leftover end of the first shake would already have zeroed the gain; the next
  // step reaches 1.7 s.
  StepSeconds(0.9);  // past the first shake's end
  EXPECT_EQ(main->noise.amplitudeGain, 4.0f);
  StepSeconds(0.2);
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);
}

TEST_F(CameraControllerTest, ShakeRunsOnRealTimeAndStopsAtOnceWhenDisabled) {
  rs::Time::SetTimeScale(0.0f);  // a paused game still ends its shake
  controller->ShakeCurrentCamera(0.3f, 2.0f);
  StepSeconds(0.4);
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);
  rs::Time::SetTimeScale(1.0f);

  controller->ShakeCurrentCamera(5.0f, 2.0f);
  // Five seconds were asked for and no frame is stepped, so the gain must drop inside this call,
  // and the tween must go with it.
  controller->DisableCurrentShake();
  EXPECT_EQ(main->noise.amplitudeGain, 0.0f);
  EXPECT_FALSE(rs::Tweens::IsTweening(CameraController::SHAKE_ID));
}

TEST_F(CameraControllerTest, SwitchingCamerasStopsTheShakeOfTheCameraLeft) {
  struct Case {
    const char* what;
    std::function<void(CameraController&)> switchCamera;
  };
  const std::vector<Case> cases = {
      {"boss fight", [](CameraController& c) { c.SetBossFightEnabled(true); }},
      {"crowd-size camera",
       [](CameraController& c) {
         c.SetMainVirtualCamera(MakeVirtualCamera("Crowd10Camera", nullptr, {0, 20, -12}, false));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the switch, since afterwards the controller returns the new camera and the gain
    // left on the old one would go unchecked.
    rs::VirtualCamera* shaken = controller->CurrentActiveVirtualCamera();
    controller->ShakeCurrentCamera(5.0f, 2.0f);
    c.switchCamera(*controller);
    EXPECT_EQ(shaken->noise.amplitudeGain, 0.0f);
    EXPECT_FALSE(shaken->enabled());
    EXPECT_FALSE(rs::Tweens::IsTweening(CameraController::SHAKE_ID));
    controller->SetBossFightEnabled(false);
  }
}

TEST_F(CameraControllerTest, ANewFollowTargetIsPickedUpAtOnceByBothCameras) {
  // Damping turns a jump of the target into a slow sweep, so the test can tell a cut from a chase.
  // The new leader stands about 303 units away, far more than a damped camera covers in one frame.
  main->followDamping = {0.5f, 0.5f, 0.5f};
  StepFrames(60);
  EXPECT_NEAR(glm::distance(main->rawState().position, leader->position() + main->followOffset),
              0.0f, 1e-3f);

  rs::Transform* next = rs::GameObject::Create("NextLeader")->transform();
  next->SetPosition({40, 0, 300});
  controller->SetFollower(next);
  EXPECT_EQ(main->follow.Get(), next);
  EXPECT_EQ(main->lookAt.Get(), next);
  EXPECT_EQ(boss->follow.Get(), next);
  EXPECT_EQ(boss->lookAt.Get(), next);
  EXPECT_EQ(controller->Target(), next);
  StepFrame();
  EXPECT_NEAR(glm::distance(main->rawState().position, next->position() + main->followOffset), 0.0f,
              1e-3f)
      << "the camera swept from the old leader instead of cutting to the new one";

  // A crowd-size camera handed in later follows the same leader.
  rs::VirtualCamera* wide = MakeVirtualCamera("Crowd20Camera", nullptr, {0, 24, -14}, false);
  controller->SetMainVirtualCamera(wide);
  EXPECT_EQ(wide->follow.Get(), next);
  EXPECT_EQ(wide->lookAt.Get(), next);
}

TEST_F(CameraControllerTest, CrowdSizeCamerasTakeTheirRoleWithoutStealingTheScreen) {
  rs::VirtualCamera* crowd10 = MakeVirtualCamera("Crowd10Camera", nullptr, {0, 20, -12}, false);
  // Created enabled on purpose: the controller has to switch it off itself when it takes the boss
  // role outside a fight.
  rs::VirtualCamera* boss10 = MakeVirtualCamera("Boss10Camera", nullptr, {0, 26, -15}, true);
  boss10->priority = 20;

  controller->SetMainVirtualCamera(crowd10);
  controller->SetBossVirtualCamera(boss10);
  EXPECT_EQ(controller->MainVirtualCamera(), crowd10);
  EXPECT_EQ(controller->BossVirtualCamera(), boss10);
  EXPECT_TRUE(crowd10->enabled()) << "the crowd camera was live: its successor is live";
  EXPECT_FALSE(main->enabled());
  EXPECT_FALSE(boss10->enabled()) << "an enabled boss camera would take the screen by priority";
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), crowd10);

  // During a boss fight the crowd's new camera waits, and comes back when the fight ends.
  controller->SetBossFightEnabled(true);
  EXPECT_EQ(controller->CurrentActiveVirtualCamera(), boss10);
  // Also created enabled. During the fight the new crowd camera must be kept for later and turned
  // off, with the boss camera left alone.
  rs::VirtualCamera* crowd20 = MakeVirtualCamera("Crowd20Camera", nullptr, {0, 24, -14}, true);
  controller->SetMainVirtualCamera(crowd20);
  EXPECT_FALSE(crowd20->enabled());
  EXPECT_FALSE(crowd10->enabled());
  EXPECT_TRUE(boss10->enabled());
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), boss10);
  controller->SetBossFightEnabled(false);
  EXPECT_TRUE(crowd20->enabled());
  EXPECT_FALSE(boss10->enabled());

  // Handing in the camera already in use changes nothing.
  EXPECT_EQ(controller->ChangeVirtualCamera(crowd20, crowd20), crowd20);
  // Old and new are the same object here, so enabling one and then disabling the other would leave
  // the crowd without a camera.
  EXPECT_TRUE(crowd20->enabled());
}

TEST_F(CameraControllerTest, ABossFightWithoutABossCameraKeepsTheCrowdCamera) {
  controller->SetBossVirtualCamera(nullptr);
  // Disabling the crowd camera before looking for a boss camera would leave no camera enabled.
  controller->SetBossFightEnabled(true);
  EXPECT_TRUE(main->enabled());
  EXPECT_EQ(controller->CurrentActiveVirtualCamera(), main);
}

TEST_F(CameraControllerTest, TallScreensWidenEachCrowdCameraOnceAsItArrives) {
  rs::Screen::SetSize(1080, 2340);
  auto* scale = rs::GameObject::Create("CameraScale")->AddComponent<VirtualCameraScale>();
  scale->scalingMode = ScalingMode::LinearScaling;
  rs::VirtualCamera* crowd10 = MakeVirtualCamera("Crowd10Camera", nullptr, {0, 20, -12}, false);
  controller->SetMainVirtualCamera(crowd10);
  EXPECT_NEAR(crowd10->lens.fieldOfView, 58.0f * 1.21875f, 1e-3f);
  controller->SetMainVirtualCamera(main);
  controller->SetMainVirtualCamera(crowd10);  // the crowd shrinks and grows again
  // 58 * 1.21875 is 70.6875 degrees. Scaling again on the second arrival would give about 86.15,
  // so an unchanged value shows the factor was applied once.
  EXPECT_NEAR(crowd10->lens.fieldOfView, 58.0f * 1.21875f, 1e-3f);
}

TEST_F(CameraControllerTest, ComingBackFromTheMapZoomsTheFirstCrowdCameraInOnce) {
  LevelZoomInfo zoom;
  zoom.zoomInFovOffset = 12.0f;
  zoom.zoomInOnMapTransition.duration = 0.5f;
  zoom.zoomInOnMapTransition.curve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  controller->StartZoomIn(zoom);
  EXPECT_FLOAT_EQ(main->lens.fieldOfView, 70.0f);
  StepSeconds(0.25);
  // Half of the 0.5 s linear curve takes off half the offset: 58 + 12 - 6 = 64. The lens moves 24
  // degrees per second, 0.4 per 1/60 s frame, so the tolerance of 0.5 allows about one frame of
  // drift.
  EXPECT_NEAR(main->lens.fieldOfView, 64.0f, 0.5f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(main->lens.fieldOfView, 58.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 58.0f) << "the brain shows the lens as it ends";

  // The flag is used up by the first crowd camera, whether or not a level manager is there.
  CameraController::SetComeFromMap(true);
  controller->SetMainVirtualCamera(MakeVirtualCamera("Crowd2Camera", nullptr, {0, 14, -8}, false));
  EXPECT_FALSE(CameraController::IsComeFromMap());
}

TEST_F(CameraControllerTest, TheWorldUiCameraKeepsTheMainCamerasFieldOfView) {
  main->lens.fieldOfView = 66.0f;
  StepFrames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 66.0f);
  EXPECT_FLOAT_EQ(worldUi->fieldOfView, 66.0f);
}

TEST_F(CameraControllerTest, OnlyPointsStrictlyInsideTheViewAndInFrontCountAsInBounds) {
  StepFrames(2);
  rs::Transform* cam = camera->transform();
  const rs::Vector3 ahead = cam->position() + cam->forward() * 10.0f;
  EXPECT_TRUE(controller->IsInCameraBounds(ahead));
  // A point straight behind projects onto the centre of the view, so the depth must be tested as
  // well as the edges.
  EXPECT_FALSE(controller->IsInCameraBounds(cam->position() - cam->forward() * 10.0f));
  // Just past each edge is out, just inside is in.
  for (rs::Vector2 outside : {rs::Vector2{-0.002f, 0.5f}, rs::Vector2{1.002f, 0.5f},
                              rs::Vector2{0.5f, -0.002f}, rs::Vector2{0.5f, 1.002f}}) {
    EXPECT_FALSE(
        controller->IsInCameraBounds(camera->ViewportToWorldPoint({outside.x, outside.y, 10.0f})));
    // Moves 1% of the way to the centre: -0.002 becomes about 0.003 and 1.002 about 0.997, just
    // across the edge, while a 0.5 coordinate stays.
    const rs::Vector2 inside = glm::mix(outside, rs::Vector2{0.5f, 0.5f}, 0.01f);
    EXPECT_TRUE(
        controller->IsInCameraBounds(camera->ViewportToWorldPoint({inside.x, inside.y, 10.0f})));
  }
}

}  // namespace
}  // namespace roadsquad::test
