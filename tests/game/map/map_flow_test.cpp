// The world map from its intro to Play: the map crowd of the next level's kind stands in the
// zone just won (walking in over the border when there is a zone before it), the map window
// shows once it is there, and Play marches the crowd on and loads the game scene, where the
// level of the saved index is created and the crowd camera zooms in.
#include "engine/input/input.h"
#include "game/camera/camera_controller.h"
#include "game/flow/level.h"
#include "game/flow/scene_loader.h"
#include "game/map/map_follower_player.h"
#include "tests/game/map/map_test_world.h"

namespace roadsquad::test {
namespace {

// Runs the real map scene frame by frame, from entering it with a saved index, through the crowd's
// walk and the window, to Play and the loaded level. EnterMap has to come first in each test,
// since the helpers reach through Map() without a null check. The second fixture starts with the
// window already shown and drives the look controller, mostly by calling its gesture handlers
// directly and in places through injected input, comparing planet rotation and field of view
// before and after.
class MapFlowTest : public MapTestWorld {
 protected:
  void TearDown() override {
    CameraController::SetComeFromMap(false);
    MapTestWorld::TearDown();
  }
  static std::vector<CharacterType> CrowdKinds() {
    std::vector<CharacterType> kinds;
    for (const auto& member : Map()->mapPlayer->PlayerFollowers())
      kinds.push_back(member->characterType);
    return kinds;
  }
  static float DistanceToPlayerPoint(MapZone* zone) {
    return glm::length(Map()->mapPlayer->transform()->position() -
                       zone->PlayerPoint()->position());
  }
};

TEST_F(MapFlowTest, AfterTheFirstLevelTheWindowComesRightAfterTheIntroWithoutAWalk) {
  EnterMap(1);
  EXPECT_FALSE(Map()->IsWalkQueued());
  // With no walk queued the crowd must already stand at its final point after EnterMap, before the
  // window is up.
  EXPECT_LT(DistanceToPlayerPoint(Map()->CurrentMapZone()), 1e-3f);
  EXPECT_EQ(Window(), nullptr) << "the camera flies in first";
  WaitForMapWindow();
  EXPECT_FALSE(Map()->mapPlayer->IsRunning());
  EXPECT_TRUE(Map()->LookController()->IsRotateEnabled());
}

TEST_F(MapFlowTest, LaterTheCrowdWalksInOverTheBorderBeforeTheWindowShows) {
  EnterMap(3);
  MapZone* won = Map()->CurrentMapZone();
  ASSERT_TRUE(Map()->IsWalkQueued());
  EXPECT_NEAR(glm::length(Map()->mapPlayer->transform()->position() -
                          won->CenterPoint()->position()),
              won->OffsetForPlayer(), 1e-3f)
      << "it starts at the border";
  bool ranOnTheWay = false;
  // Running is sampled in each frame because the walk is over once the window is up. The loop also
  // ends after 600 frames, so the ASSERT that follows tells an arrival from a timeout.
  for (int i = 0; i < 600 && !Window(); ++i) {
    StepFrame();
    ranOnTheWay |= Map()->mapPlayer->IsRunning();
  }
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(ranOnTheWay);
  EXPECT_LT(DistanceToPlayerPoint(won), 1e-2f);
  EXPECT_FALSE(Map()->LookController()->IsLockedToPlayer());
}

TEST_F(MapFlowTest, TheMapCrowdIsOfTheKindOfTheLevelPlayStarts) {
  EnterMap(1);  // level 2: infantry
  for (CharacterType kind : CrowdKinds()) EXPECT_NE(kind, CharacterType::Tank);
  // The loop above passes on an empty crowd, so the crowd is checked for members as well.
  EXPECT_FALSE(CrowdKinds().empty());
  // The saved index counts from zero: 4 is level 5, just as 1 is level 2 above.
  EnterMap(4);  // level 5: the tank column, although the zone after the one won is level 4's
  ASSERT_FALSE(CrowdKinds().empty());
  for (CharacterType kind : CrowdKinds()) EXPECT_EQ(kind, CharacterType::Tank);
}

TEST_F(MapFlowTest, PlayMarchesOnAndLoadsTheLevelOfTheSavedIndex) {
  EnterMap(1);  // the test's level order is FlowLevelA, FlowLevelB
  WaitForMapWindow();
  int clicks = 0;
  // The event is static and the lambda holds a reference to a local, so the listener has to be
  // removed before this test returns.
  const rs::ListenerId listener = MapWindow::OnPlayButtonClicked.AddListener([&] { ++clicks; });
  MapWindow* window = Window();
  window->playButton->Press();
  EXPECT_EQ(clicks, 1) << "raised in the same call";
  window->playButton->Press();
  EXPECT_EQ(clicks, 1) << "a second tap starts nothing";
  EXPECT_FALSE(Map()->LookController()->IsRotateEnabled());
  MapWindow::OnPlayButtonClicked.RemoveListener(listener);
  // Allows up to 900 frames for the march and the scene change together, ending as soon as a level
  // manager exists. One more frame is stepped before its level is read.
  for (int i = 0; i < 900 && !LevelManager::Current(); ++i) StepFrame();
  ASSERT_NE(LevelManager::Current(), nullptr) << "the game scene was loaded";
  StepFrame();
  ASSERT_NE(CurrentLevel(), nullptr);
  // Index 1, counted from zero, picks the second entry of the order, FlowLevelB.
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_FALSE(SceneLoader::IsComeFromMap()) << "the crowd camera took its zoom-in";
}

class MapLookTest : public MapTestWorld {
 protected:
  void SetUp() override {
    MapTestWorld::SetUp();
    EnterMap(1);
    WaitForMapWindow();
    look = Map()->LookController();
    planet = look->planetCenter.Get();
    // The static event keeps a lambda that holds this fixture, so TearDown has to remove it before
    // the fixture is destroyed.
    pressDowns = MapLookController::OnPressDown.AddListener([this] { ++presses; });
  }
  void TearDown() override {
    MapLookController::OnPressDown.RemoveListener(pressDowns);
    MapTestWorld::TearDown();
  }
  void Drag(rs::Vector2 from, rs::Vector2 to) {
    look->DragController_OnDragBegin(from);
    look->DragController_OnProcessDrag(to, to - from);
    look->DragController_OnDragEnd();
  }
  // The dot product of two unit quaternions is 1 or -1 for the same orientation, hence the
  // absolute value. The limit of 0.99999 is a turn of about half a degree; anything smaller counts
  // as not turned. Each test must store the rotation in before ahead of its input.
  bool PlanetTurned() const {
    return !rs::math::Approximately(glm::dot(planet->rotation(), before), 1.0f) &&
           std::abs(glm::dot(planet->rotation(), before)) < 0.99999f;
  }
  MapLookController* look = nullptr;
  rs::Transform* planet = nullptr;
  rs::Quaternion before = rs::math::kIdentity;
  int presses = 0;
  rs::ListenerId pressDowns = 0;
};

TEST_F(MapLookTest, OneFingerTurnsThePlanetButNotWhileTwoFingersZoom) {
  before = planet->rotation();
  look->TwoFingersDragController_OnFingersDown({0.4f, 0.5f}, {0.6f, 0.5f});
  Drag({0.5f, 0.5f}, {0.8f, 0.5f});
  EXPECT_FALSE(PlanetTurned());
  look->TwoFingersDragController_OnFingersUp();
  Drag({0.5f, 0.5f}, {0.8f, 0.5f});
  EXPECT_TRUE(PlanetTurned());
  // Drag ran twice but one press was counted, so the drag made during the two-finger gesture did
  // not raise the event either.
  EXPECT_EQ(presses, 1);
}

TEST_F(MapLookTest, AFingerOnTheScreenTurnsThePlanetThroughTheDragSurface) {
  StepSeconds(0.5);  // the window's show has ended and given the touches back
  before = planet->rotation();
  const rs::Vector2 screen = rs::Input::screenSize();
  rs::Vector2 finger{screen.x * 0.5f, screen.y * 0.55f};
  rs::Input::InjectPointerDown(1, finger);
  StepFrame();
  // Ten moves of 3% take the finger from 50% to 80% of the width, still on the screen, with a
  // frame after each so that it is handled as a separate step.
  for (int i = 0; i < 10; ++i) {
    finger.x += screen.x * 0.03f;
    rs::Input::InjectPointerMove(1, finger);
    StepFrame();
  }
  rs::Input::InjectPointerUp(1, finger);
  StepFrame();
  EXPECT_TRUE(PlanetTurned());
  EXPECT_EQ(presses, 1);
}

TEST_F(MapLookTest, OnDesktopTheWheelZoomsWithinTheLimits) {
  rs::Camera* camera = look->MainCamera();
  const float start = camera->fieldOfView;
  rs::Input::InjectMouseWheel({0.0f, 1.0f});
  StepFrame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, start - look->wheelZoomStep);
  // Far more notches than the range needs: the surplus must leave the field of view exactly at the
  // maximum.
  for (int i = 0; i < 40; ++i) {
    rs::Input::InjectMouseWheel({0.0f, -1.0f});
    StepFrame();
  }
  EXPECT_FLOAT_EQ(camera->fieldOfView, look->minMaxCameraZoom.maxValue);
}

TEST_F(MapLookTest, APinchZoomsInAndStopsAtTheLimits) {
  rs::Camera* camera = look->MainCamera();
  const float start = camera->fieldOfView;
  look->TwoFingersDragController_OnFingersDown({0.45f, 0.5f}, {0.55f, 0.5f});
  look->TwoFingersDragController_OnFingersDrag({0.4f, 0.5f}, {0.6f, 0.5f});
  EXPECT_LT(camera->fieldOfView, start) << "spreading the fingers zooms in";
  // The gap between the fingers grows from 0.2 to 1 and then to 11, well off the screen, and the
  // zoom must hold at the minimum. Bringing both fingers to one point, a gap of zero, must end at
  // the maximum.
  look->TwoFingersDragController_OnFingersDrag({0.0f, 0.5f}, {1.0f, 0.5f});
  look->TwoFingersDragController_OnFingersDrag({-5.0f, 0.5f}, {6.0f, 0.5f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, look->minMaxCameraZoom.minValue);
  look->TwoFingersDragController_OnFingersDrag({0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, look->minMaxCameraZoom.maxValue);
}

TEST_F(MapLookTest, WithRotationOffNoInputHasAnyEffect) {
  look->SetRotateEnabled(false);
  // Rotation and field of view are taken after the switch, so the comparison covers only what the
  // gestures do. The press count must stay at zero too: the drag may not even announce itself.
  before = planet->rotation();
  const float fov = look->MainCamera()->fieldOfView;
  Drag({0.5f, 0.5f}, {0.9f, 0.2f});
  look->TwoFingersDragController_OnFingersDown({0.45f, 0.5f}, {0.55f, 0.5f});
  look->TwoFingersDragController_OnFingersDrag({0.1f, 0.5f}, {0.9f, 0.5f});
  EXPECT_FALSE(PlanetTurned());
  EXPECT_FLOAT_EQ(look->MainCamera()->fieldOfView, fov);
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace roadsquad::test
