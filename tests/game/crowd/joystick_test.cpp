// The floating joystick through the real input path (injected pointers, the event system) on a
// 540 x 960 screen whose canvas is scaled from the 1080 x 1920 reference (0.5 pixels per
// unit), and the leader point it pushes.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/units/floating_joystick.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::testing {
namespace {

// Pointer id shared by the down, move and up injections, which ties them into one gesture.
constexpr int FINGER = 1;
// The ring is 300 units across: a radius of 150 units, 75 pixels.
constexpr float RADIUS_PX = 75.0f;
constexpr float RADIUS_UNITS = 150.0f;
const rs::Vector2 REST{0.0f, 0.0f};  // the ring's rest place, anchored at (0.5, 0.25)

// Builds a canvas, an event system and a stick in code, then records what the stick's two static
// events send. Tests act through Press, DragTo and Lift and read the results from the stick,
// `sent` and `finished`.
class JoystickTest : public CrowdTest {
 protected:
  void SetUp() override {
    CrowdTest::SetUp();
    rs::Application::SetScreenSize(540, 960);
    rs::EventSystem::SetPointerSource(nullptr);  // rs::Input's pointers

    rs::RectTransform* root = rs::RectTransform::Create("GameCanvas");
    root->gameObject()->AddComponent<rs::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<rs::CanvasScaler>();
    scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->gameObject()->AddComponent<rs::GraphicRaycaster>();
    rs::GameObject::Create("EventSystem")->AddComponent<rs::EventSystem>();

    // Holds back waking until SetUp ends. Without the batch the stick would wake on AddComponent,
    // before its ring, knob and images are assigned.
    rs::CreationBatch batch;
    area = rs::RectTransform::Create("Joystick", root);
    area->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});  // the whole screen
    // Fully transparent, yet it gives the raycaster a target across the whole screen. The ring and
    // knob images cannot serve for that, as they are disabled until a press.
    area->gameObject()->AddComponent<rs::UiImage>()->SetColor(rs::Color(0, 0, 0, 0));
    ring = rs::RectTransform::Create("Background", area);
    // At rest the centre is at pixel (270, 240): half of 540 and a quarter of 960.
    ring->Set({0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, REST, {300, 300});
    ringImage = ring->gameObject()->AddComponent<rs::UiImage>();
    knob = rs::RectTransform::Create("Handle", ring);
    // Anchored to the ring's centre, so the knob's anchored position is directly its deflection in
    // canvas units.
    knob->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    knobImage = knob->gameObject()->AddComponent<rs::UiImage>();
    stick = area->gameObject()->AddComponent<FloatingJoystick>();
    stick->background = ring;
    stick->handle = knob;
    stick->joystickImages = {ringImage, knobImage};

    // Both lambdas capture the fixture while the events are static, so the ids are kept for
    // TearDown to unregister them.
    moves = FloatingJoystick::OnJoystick.AddListener([this](rs::Vector2 d) { sent.push_back(d); });
    finishes = FloatingJoystick::OnJoystickFinish.AddListener([this] { ++finished; });
  }
  // The listeners go first, so nothing sent while the world is torn down reaches this fixture. The
  // input hooks set in SetUp are static too and are reset for the next test.
  void TearDown() override {
    FloatingJoystick::OnJoystick.RemoveListener(moves);
    FloatingJoystick::OnJoystickFinish.RemoveListener(finishes);
    rs::EventSystem::ResetInputHooks();
    CrowdTest::TearDown();
  }

  // Screen pixels of a canvas point (the canvas is half the reference size on screen).
  static rs::Vector2 Px(rs::Vector2 canvasPoint) { return canvasPoint * 0.5f; }

  // An injected pointer takes effect when a frame runs, so each helper steps one. Physics runs
  // before UI events within a frame, so a direction set here is first sent to listeners in the
  // following frame.
  void Press(rs::Vector2 px) {
    rs::Input::InjectPointerDown(FINGER, px);
    StepFrame(STEP);
  }
  void DragTo(rs::Vector2 px) {
    rs::Input::InjectPointerMove(FINGER, px);
    StepFrame(STEP);
  }
  void Lift(rs::Vector2 px) {
    rs::Input::InjectPointerUp(FINGER, px);
    StepFrame(STEP);
  }

  rs::RectTransform* area = nullptr;
  rs::RectTransform* ring = nullptr;
  rs::RectTransform* knob = nullptr;
  rs::UiImage* ringImage = nullptr;
  rs::UiImage* knobImage = nullptr;
  FloatingJoystick* stick = nullptr;
  // Collects from SetUp onwards; a test that counts the sends clears it first.
  std::vector<rs::Vector2> sent;
  int finished = 0;
  rs::ListenerId moves = 0;
  rs::ListenerId finishes = 0;
};

TEST_F(JoystickTest, TheRingAppearsUnderTheFingerAndGoesBackToRestOnRelease) {
  StepFrame(STEP);
  EXPECT_FALSE(ringImage->enabled());
  EXPECT_FALSE(knobImage->enabled());
  const rs::Vector2 touch{200, 300};
  Press(touch);
  EXPECT_TRUE(stick->IsInputActive());
  EXPECT_TRUE(ringImage->enabled());
  EXPECT_TRUE(knobImage->enabled());
  // The ring's centre is where the finger went down.
  const rs::Vector2 centre =
      rs::RectTransformUtility::WorldToScreenPoint(nullptr, ring->position());
  EXPECT_NEAR(centre.x, touch.x, 1e-3f);
  EXPECT_NEAR(centre.y, touch.y, 1e-3f);
  // The ring has moved under the finger, so a press without a drag has no deflection.
  EXPECT_EQ(stick->Direction(), rs::Vector2(0.0f));

  Lift(touch);
  EXPECT_FALSE(stick->IsInputActive());
  EXPECT_EQ(ring->anchoredPosition(), REST);
  EXPECT_EQ(knob->anchoredPosition(), rs::Vector2(0.0f));
  EXPECT_FALSE(ringImage->enabled());
  EXPECT_EQ(finished, 1);
}

struct DeadZoneCase {
  float deadZone;
  float dragPx;     // to the right of the touch point
  float expectedX;  // input
  float knobUnits;  // knob's anchored x
};

void PrintTo(const DeadZoneCase& c, std::ostream* out) {
  *out << "dead zone " << c.deadZone << ", drag " << c.dragPx << " px";
}

// Adds the parameter to the joystick fixture, so plain JoystickTest tests stay free of it.
class JoystickDeadZoneTest : public JoystickTest,
                             public ::testing::WithParamInterface<DeadZoneCase> {};

// Beyond the dead zone the input is the plain fraction of the radius, not rescaled from the zone's
// edge. With a zone of 0.5, a 45 px drag is 45 / 75 = 0.6 and puts the knob at 90 units; rescaling
// would have given 0.2.
TEST_P(JoystickDeadZoneTest, InputIsZeroUpToTheDeadZoneAndAtMostOneBeyondTheRing) {
  const DeadZoneCase c = GetParam();
  stick->SetDeadZone(-c.deadZone);  // designers' negative values count as positive
  const rs::Vector2 touch{200, 300};
  Press(touch);
  DragTo(touch + rs::Vector2(c.dragPx, 0));
  EXPECT_NEAR(stick->Horizontal(), c.expectedX, 1e-4f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_NEAR(knob->anchoredPosition().x, c.knobUnits, 1e-2f);
}

// The first case drags 37.5 px, exactly half the radius, and must still read zero, so the zone
// includes its edge. The last drags 150 px to the left, where input stops at -1 and the knob at
// -150 units.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDeadZoneTest,
    ::testing::Values(DeadZoneCase{0.5f, 0.5f * RADIUS_PX, 0.0f, 0.0f},  // exactly at the zone
                      DeadZoneCase{0.5f, 0.6f * RADIUS_PX, 0.6f, 0.6f * RADIUS_UNITS},
                      DeadZoneCase{0.0f, 0.2f * RADIUS_PX, 0.2f, 0.2f * RADIUS_UNITS},
                      DeadZoneCase{0.5f, 1.0f * RADIUS_PX, 1.0f, RADIUS_UNITS},
                      DeadZoneCase{0.5f, -2.0f * RADIUS_PX, -1.0f, -RADIUS_UNITS}));

TEST_F(JoystickTest, ADragThreeRadiiAwayPullsTheRingTwoRadiiAfterTheFinger) {
  const rs::Vector2 touch{200, 300};
  Press(touch);
  // Taken after the press, because the press itself has already moved the ring away from rest.
  const rs::Vector2 pressed = ring->anchoredPosition();
  DragTo(touch + rs::Vector2(0, 3 * RADIUS_PX));
  EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
  EXPECT_NEAR(ring->anchoredPosition().x, pressed.x, 1e-2f);
  // The finger is 225 px up, which is 450 units. The knob covers 150 of them and the ring moves by
  // the remaining 300.
  EXPECT_NEAR(ring->anchoredPosition().y, pressed.y + 2 * RADIUS_UNITS, 1e-2f);

  // Turning back now answers at once: the ring is one radius from the finger.
  DragTo(touch + rs::Vector2(0, 2 * RADIUS_PX));
  // The ring's centre now lies 150 px above the touch point, exactly where the finger returns to,
  // so the input is zero. Had the ring stayed put, this would still read 1.
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
}

TEST_F(JoystickTest, TheMouseDragsTheStickLikeAFinger) {
  const rs::Vector2 press{300, 500};
  rs::Input::InjectMouseButton(0, true, press);
  StepFrame(STEP);
  EXPECT_TRUE(stick->IsInputActive());
  rs::Input::InjectMouseMove(press + rs::Vector2(-0.5f * RADIUS_PX, 0.5f * RADIUS_PX));
  StepFrame(STEP);
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
  rs::Input::InjectMouseButton(0, false, press);
  StepFrame(STEP);
  EXPECT_FALSE(stick->IsInputActive());
  EXPECT_EQ(finished, 1);
}

TEST_F(JoystickTest, OnACameraCanvasTheConversionsGoThroughItsCamera) {
  rs::Application::ConnectEngineModules();  // canvases read Camera components
  rs::GameObject* eye = rs::GameObject::Create("UiCamera");
  // Off the origin and turned on two axes, so a conversion that left the camera out would miss the
  // expected points.
  eye->transform()->SetPosition({40, 25, -60});
  eye->transform()->SetRotation(rs::math::Euler(10, -15, 0));
  auto* camera = eye->AddComponent<rs::Camera>();
  rs::Canvas* canvas = area->GetComponentInParent<rs::Canvas>();
  canvas->SetRenderMode(rs::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(30);
  // Applies the new render mode and camera to the canvas before the press is converted.
  rs::Canvas::ForceUpdateCanvases();

  const rs::Vector2 touch{200, 300};
  Press(touch);
  // Needs the canvas's camera, where the tests on the default canvas pass null.
  const rs::Vector2 centre = rs::RectTransformUtility::WorldToScreenPoint(
      rs::CameraPtr(canvas->renderCamera()), ring->position());
  EXPECT_NEAR(centre.x, touch.x, 0.05f);
  EXPECT_NEAR(centre.y, touch.y, 0.05f);
  DragTo(touch + rs::Vector2(0.6f * RADIUS_PX, -0.3f * RADIUS_PX));
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), -0.3f, 1e-3f);
}

// Same drag as in the test where the ring follows: input still stops at 1, but the ring must not
// move at all.
TEST_F(JoystickTest, AStaticCentreKeepsTheRingWhereTheFingerWentDown) {
  stick->isCenterStatic = true;
  const rs::Vector2 touch{200, 300};
  Press(touch);
  const rs::Vector2 pressed = ring->anchoredPosition();
  DragTo(touch + rs::Vector2(0, 3 * RADIUS_PX));
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
  EXPECT_EQ(ring->anchoredPosition(), pressed);
}

TEST_F(JoystickTest, AHorizontalStickIgnoresAVerticalDrag) {
  stick->SetAxisOptions(AxisOptions::Horizontal);
  const rs::Vector2 touch{200, 300};
  Press(touch);
  DragTo(touch + rs::Vector2(0, 0.8f * RADIUS_PX));
  EXPECT_EQ(stick->Direction(), rs::Vector2(0.0f));
  // 30 px right and 60 px up: the sideways part gives 30 / 75 = 0.4 and the upward part is
  // dropped.
  DragTo(touch + rs::Vector2(0.4f * RADIUS_PX, 0.8f * RADIUS_PX));
  EXPECT_NEAR(stick->Horizontal(), 0.4f, 1e-4f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
}

struct SnapCase {
  float degreesFromUp;  // clockwise (toward +x)
  float horizontal;
  float vertical;
};

// The first five cases cover both outcomes: 10, 80, -100 and 170 degrees each lie 10 degrees from
// an axis and give that axis alone, while 45 lies between two and gives full input on both.
TEST_F(JoystickTest, SnappingOnBothAxesCountsAStickWithin22DegreesOfAnAxisAsStraight) {
  stick->SetSnapX(true);
  stick->SetSnapY(true);
  const rs::Vector2 touch{200, 300};
  for (const SnapCase c : {SnapCase{10, 0, 1}, SnapCase{45, 1, 1}, SnapCase{80, 1, 0},
                           SnapCase{-100, -1, 0}, SnapCase{170, 0, -1}}) {
    // Each case is a gesture of its own, lifted at the end, so the ring starts again under the
    // touch point.
    Press(touch);
    const float a = c.degreesFromUp * rs::math::kDeg2Rad;
    // Sine gives x and cosine gives y because the angle is measured from up: 10 degrees at 60 px
    // is about (10.4, 59.1).
    DragTo(touch + 0.8f * RADIUS_PX * rs::Vector2(std::sin(a), std::cos(a)));
    EXPECT_EQ(stick->Horizontal(), c.horizontal) << c.degreesFromUp;
    EXPECT_EQ(stick->Vertical(), c.vertical) << c.degreesFromUp;
    Lift(touch);
  }
  // On a single axis any deflection snaps to its sign.
  stick->SetAxisOptions(AxisOptions::Vertical);
  Press(touch);
  // 15 px down is only -0.2 of the radius, yet it snaps to a full -1; the larger sideways part is
  // ignored.
  DragTo(touch + rs::Vector2(0.3f * RADIUS_PX, -0.2f * RADIUS_PX));
  EXPECT_EQ(stick->Vertical(), -1.0f);
  EXPECT_EQ(stick->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, WhileHeldTheDirectionIsSentEveryPhysicsStepAndTheEndOnce) {
  const rs::Vector2 touch{200, 300};
  Press(touch);
  DragTo(touch + rs::Vector2(0.5f * RADIUS_PX, 0));
  // Drops what the press and drag frames sent, so the count below starts from zero.
  sent.clear();
  // Four physics steps in one long frame, then two frames of one step each.
  StepFrame(4 * STEP);
  StepFrames(2, STEP);
  // 4 + 2 steps: sends follow physics steps, not frames, of which there were three.
  ASSERT_EQ(sent.size(), 6u);
  for (const rs::Vector2& d : sent) EXPECT_NEAR(d.x, 0.5f, 1e-4f);
  EXPECT_EQ(finished, 0);

  Lift(touch);
  // Cleared after the lift, because that frame's physics step runs before the release is handled
  // and can still send the held direction.
  sent.clear();
  StepFrames(3, STEP);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(finished, 1);
}

TEST_F(JoystickTest, AForcedReleaseEndsAHeldStickWithoutAPointer) {
  const rs::Vector2 touch{200, 300};
  Press(touch);
  DragTo(touch + rs::Vector2(0.7f * RADIUS_PX, 0));
  ASSERT_EQ(Joystick::InstanceIfExists(), stick);
  // Ends the gesture from code with no frame stepped, so the checks below see an immediate effect.
  // The injected finger is never lifted, and the frames after it must still send nothing.
  Joystick::InstanceIfExists()->Release();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(stick->IsInputActive());
  EXPECT_EQ(stick->Direction(), rs::Vector2(0.0f));
  EXPECT_EQ(ring->anchoredPosition(), REST);
  EXPECT_FALSE(knobImage->enabled());
  sent.clear();
  StepFrames(2, STEP);
  EXPECT_TRUE(sent.empty());
}

TEST_F(JoystickTest, AStickOutsideAnyCanvasSaysSoAndDoesNothing) {
  std::vector<std::string> errors;
  rs::LogSink previous = rs::Log::SetSink([&](rs::LogLevel level, std::string_view text) {
    if (level == rs::LogLevel::Error) errors.emplace_back(text);
  });
  rs::RectTransform* lone = rs::RectTransform::Create("LoneStick");
  rs::RectTransform* loneRing = rs::RectTransform::Create("Ring", lone);
  auto* loose = lone->gameObject()->AddComponent<FloatingJoystick>();
  loose->background = loneRing;
  StepFrame(STEP);
  // Put back before the checks, since the temporary sink refers to the local `errors`.
  rs::Log::SetSink(std::move(previous));
  EXPECT_EQ(errors, std::vector<std::string>{"The Joystick is not placed inside a canvas"});
  // Called directly, as there is no canvas through which the event system could deliver a press.
  rs::PointerEventData press;
  press.position = {10, 10};
  loose->OnPointerDown(press);
  EXPECT_FALSE(loose->IsInputActive());
}

// --- The leader point ---

class LeaderPointTest : public CrowdTest {
 protected:
  // Movement is switched on explicitly, because a point that cannot move ignores the stick. The
  // template comes from the fixture: mass 4, drag 8, speed 10000.
  PointToFollow* MakeLeader() {
    PointToFollow* point =
        rs::InstantiateAs<PointToFollow>(*leaderTemplate, rs::math::kZero, rs::math::kIdentity);
    point->SetCanMove(true);
    return point;
  }
  // Velocity after one physics step of the stick held at `stick`.
  rs::Vector3 PushOnce(PointToFollow* point, rs::Vector2 stick) {
    // Starts from rest so the result is the effect of one push alone. The event is raised
    // directly, so no joystick or canvas is needed.
    point->Body()->SetVelocity(rs::math::kZero);
    FloatingJoystick::OnJoystick(stick);
    Step();
    return point->Body()->velocity();
  }
};

TEST_F(LeaderPointTest, AnyDeflectionBeyondTheDeadZonePushesWithFullStrengthAlongTheStick) {
  PointToFollow* point = MakeLeader();
  EXPECT_EQ(point->Speed(), 10000.0f);
  // Expected to be about 0.86 m/s: the force is 10000 × 0.02 = 200, which over mass 4 for 0.02 s
  // adds 1 m/s, and drag divides that by 1.16.
  const rs::Vector3 full = PushOnce(point, {1, 0});
  const rs::Vector3 slight = PushOnce(point, {0.1f, 0});
  EXPECT_GT(full.x, 0.0f);
  EXPECT_NEAR(slight.x, full.x, 1e-4f);
  // The stick's up is the world's forward.
  const rs::Vector3 diagonal = PushOnce(point, {0.3f, 0.3f});
  EXPECT_NEAR(diagonal.x, diagonal.z, 1e-4f);
  EXPECT_NEAR(glm::length(diagonal), full.x, 1e-3f);
  EXPECT_NEAR(diagonal.y, 0.0f, 1e-6f);
  // Force × step over mass, then the drag of that step: (10000 × 0.02 / 4 × 0.02) / (1 + 8 × 0.02).
  EXPECT_NEAR(full.x, (10000 * STEP / 4 * STEP) / (1 + 8 * STEP), 1e-3f);
}

TEST_F(LeaderPointTest, ANearZeroStickAFrozenPointAndTheEndPushNothing) {
  PointToFollow* point = MakeLeader();
  EXPECT_EQ(PushOnce(point, {0.000005f, 0.000005f}), rs::math::kZero);
  point->SetCanMove(false);
  EXPECT_EQ(PushOnce(point, {1, 0}), rs::math::kZero);

  // After the end the point coasts to a stop under its drag.
  point->SetCanMove(true);
  // Each step takes v to (v + 1) / 1.16, which levels off at 6.25 m/s. Twenty steps from rest
  // reach about 5.9, enough for the bound of 5 below.
  for (int i = 0; i < 20; ++i) {
    FloatingJoystick::OnJoystick({0, 1});
    Step();
  }
  const float moving = point->Body()->velocity().z;
  FloatingJoystick::OnJoystickFinish();
  StepFor(2);
  EXPECT_GT(moving, 5.0f);
  EXPECT_LT(point->Body()->velocity().z, 0.01f);
  EXPECT_GT(point->Position().z, 0.0f);
}

TEST_F(LeaderPointTest, ADestroyedPointNoLongerListens) {
  PointToFollow* point = MakeLeader();
  // Compared as a difference, so the test does not depend on how many other listeners are
  // registered.
  const size_t listeners = FloatingJoystick::OnJoystick.Count();
  rs::Destroy(point->gameObject());
  // Gives the destruction a frame to take effect before the listeners are counted again.
  Step();
  EXPECT_EQ(FloatingJoystick::OnJoystick.Count(), listeners - 1);
  FloatingJoystick::OnJoystick({1, 0});  // nothing to push, nothing breaks
}

// Runs the whole chain from injected finger to stick, leader point and units. The drag is 22.5 px,
// 0.3 of the radius, so the stick's default dead zone has to stay below that. Full push strength
// applies all the same, and the -8 m bound leaves room for the start from rest.
TEST_F(JoystickTest, DraggingTheStickDrivesTheCrowdAlongIt) {
  PlayerController* crowd = StartCrowd(4, {CharacterType::Soldier, CharacterType::Soldier});
  const rs::Vector3 before = crowd->MainPointToFollow()->Position();
  const rs::Vector2 touch{270, 300};
  Press(touch);
  DragTo(touch + rs::Vector2(-0.3f * RADIUS_PX, 0));  // gently to the left
  StepFor(2);
  Lift(touch);
  const rs::Vector3 moved = crowd->MainPointToFollow()->Position() - before;
  EXPECT_LT(moved.x, -8.0f);  // about 6 m/s for 2 s
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
  // The crowd kept up in formation.
  StepFor(1);
  // Checked a second after the release, when the leader has slowed and the units have had time to
  // close up on their slots.
  for (FollowerPlayer* unit : crowd->AllCharacters())
    EXPECT_LT(rs::math::Distance(unit->Position(), unit->TargetPosition()), 0.6f);
}

}  // namespace
}  // namespace roadsquad::testing
