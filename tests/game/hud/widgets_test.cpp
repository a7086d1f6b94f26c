// The small widgets of play: UI pinned over world objects, the pinned one-tap button, the
// pointer arrow circling its centre, and the announcer banner.

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/common/animation/scale_animation.h"
#include "game/ui/hud/announcer.h"
#include "game/ui/hud/base_pointer.h"
#include "game/ui/hud/transform_joined_button.h"
#include "game/ui/hud/transform_joined_ui_item.h"
#include "tests/game/hud/hud_test_support.h"

namespace roadsquad::testing {
namespace {

class WidgetsTest : public HudWorld {
 protected:
  void SetUp() override {
    HudWorld::SetUp();
    rs::GameObject* cameraObject = rs::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 12, -10});
    cameraObject->transform()->SetEulerAngles({50, 0, 0});
    camera = cameraObject->AddComponent<rs::Camera>();
    canvas = rs::RectTransform::Create("Screen");
    canvas->gameObject()->AddComponent<rs::Canvas>();
    // Lays out the new canvas at once, so the tests can pin items to it without waiting for a
    // frame.
    rs::Canvas::ForceUpdateCanvases();
  }

  // Projects a world point with the camera as it is at the time of the call. After the camera
  // moves, the expected point has to be worked out again.
  rs::Vector2 ScreenPointOf(rs::Vector3 world) const {
    const rs::RenderCamera view = camera->Describe();
    return rs::RectTransformUtility::WorldToScreenPoint(&view, world);
  }

  rs::Camera* camera = nullptr;
  rs::RectTransform* canvas = nullptr;
};

TEST_F(WidgetsTest, APinnedItemFollowsItsWorldPointOnScreen) {
  rs::GameObject* truck = rs::GameObject::Create("Truck");
  truck->transform()->SetPosition({2, 0, 6});
  rs::RectTransform* label = rs::RectTransform::Create("Label", canvas);
  auto* pinned = label->gameObject()->AddComponent<TransformJoinedUiItem>();
  // The offset is added after the projection, in screen pixels: the label sits 80 px above the
  // truck's point whatever its distance.
  pinned->Setup(camera, truck->transform(), {0, 80, 0});
  pinned->SetIsActive(true);

  StepFrame();
  rs::Vector2 expected = ScreenPointOf(truck->transform()->position()) + rs::Vector2(0, 80);
  EXPECT_NEAR(label->position().x, expected.x, 0.01f);
  EXPECT_NEAR(label->position().y, expected.y, 0.01f);

  // The truck and the camera both move, so a position kept from the first frame, or one that
  // follows just the truck, would fail.
  truck->transform()->SetPosition({-3, 0, 14});
  camera->transform()->SetPosition({1, 12, -6});
  StepFrame();
  expected = ScreenPointOf(truck->transform()->position()) + rs::Vector2(0, 80);
  EXPECT_NEAR(label->position().x, expected.x, 0.01f);
  EXPECT_NEAR(label->position().y, expected.y, 0.01f);

  pinned->SetIsActive(false);
  const rs::Vector3 parked = label->position();
  truck->transform()->SetPosition({5, 0, 2});
  StepFrame();
  EXPECT_EQ(label->position(), parked) << "an inactive item stays where it is";
}

TEST_F(WidgetsTest, APinnedButtonGoesAwayWhenTappedAndThenRunsItsCallback) {
  rs::GameObject* building = rs::GameObject::Create("Building");
  rs::RectTransform* holder = rs::RectTransform::Create("Offer", canvas);
  // The part that gets hidden is a child of the object holding the pinned component, so hiding it
  // leaves that component's own object active.
  rs::RectTransform* shown = rs::RectTransform::Create("Root", holder);
  auto* button = shown->gameObject()->AddComponent<rs::Button>();
  auto* pinned = holder->gameObject()->AddComponent<TransformJoinedButton>();
  pinned->button = button;
  pinned->root = shown->gameObject();
  pinned->Awake();  // links set after creation: listen now, as a template would on creation
  // Hidden beforehand, so that the check below proves that Initialize shows it.
  shown->gameObject()->SetActive(false);

  int clicks = 0;
  bool rootWasHiddenInCallback = false;
  pinned->Initialize(camera, building->transform(), {0, 0, 0}, [&] {
    ++clicks;
    // Noted inside the callback, because after the click it would be too late to tell whether the
    // hiding or the callback came first.
    rootWasHiddenInCallback = !shown->gameObject()->activeSelf();
  });
  EXPECT_TRUE(pinned->IsActive());
  EXPECT_TRUE(shown->gameObject()->activeSelf());

  button->onClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(rootWasHiddenInCallback);
  EXPECT_FALSE(pinned->IsActive());
}

// An angle in degrees, counter-clockwise from the positive x axis, and the place of the arrow on a
// circle of radius 100: 90 gives (0, 100).
struct PointerCase {
  float angle;
  rs::Vector2 position;
};

class PointerTest : public HudWorld, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, TheArrowSitsOnItsCircleFacingOutwards) {
  const PointerCase c = GetParam();
  rs::RectTransform* pointer = rs::RectTransform::Create("Pointer");
  rs::RectTransform* arrow = rs::RectTransform::Create("Arrow", pointer);
  // The arrow's starting distance from the centre is the radius it has to keep.
  arrow->SetLocalPosition({100, 0, 0});
  auto* base = pointer->gameObject()->AddComponent<BasePointer>();
  base->arrowTransform = arrow;
  // From wherever it last pointed: a turn from 30 degrees first.
  base->RotatePointer(30.0f);
  // The angle is absolute: if turns added up, 90 after the first 30 would end at 120 degrees.
  base->RotatePointer(c.angle);
  EXPECT_NEAR(arrow->localPosition().x, c.position.x, 1e-3f);
  EXPECT_NEAR(arrow->localPosition().y, c.position.y, 1e-3f);
  EXPECT_EQ(arrow->localPosition().z, 0.0f);
  // Angles may differ by whole turns. For 405 the arrow may report 45, and 45 - 405 + 720 = 360
  // leaves 0. Adding 720 keeps the sum from going negative for these cases.
  const float facing = std::fmod(arrow->localEulerAngles().z - c.angle + 720.0f, 360.0f);
  // A tiny error below zero wraps to just under 360, so both ends of the range count as a match.
  EXPECT_TRUE(facing < 1e-2f || facing > 360.0f - 1e-2f) << arrow->localEulerAngles().z;
}

// 405 is one full turn plus 45 degrees, which gives 100 * cos(45°) = 70.7107 on both axes.
INSTANTIATE_TEST_SUITE_P(Angles, PointerTest,
                         ::testing::Values(PointerCase{0.0f, {100, 0}},
                                           PointerCase{90.0f, {0, 100}},
                                           PointerCase{180.0f, {-100, 0}},
                                           PointerCase{-90.0f, {0, -100}},
                                           PointerCase{405.0f, {70.7107f, 70.7107f}}));

TEST_F(WidgetsTest, TheAnnouncerHidesAfterTheSumOfItsShowTimes) {
  rs::RectTransform* banner = rs::RectTransform::Create("Banner", canvas);
  auto* announcer = banner->gameObject()->AddComponent<Announcer>();
  AnnouncerInfo info;
  for (float duration : {0.3f, 0.5f}) {
    rs::RectTransform* part = rs::RectTransform::Create("Part", banner);
    auto* pop = part->gameObject()->AddComponent<ScaleAnimation>();
    pop->setInBegin = true;
    pop->showUiAnimationInfo.duration = duration;
    pop->hideUiAnimationInfo.duration = 0.1f;
    info.showHideAnimations.emplace_back(pop);
  }
  announcer->announcers.push_back(info);
  announcer->Show();
  // Looks up the 0.5 s animation, the longer of the two.
  BaseAnimation* longest = info.showHideAnimations[1].Get();
  // 0.65 s lies between the longest show time (0.5) and the sum (0.8), so a banner that waited for
  // the longest alone would already be hiding. The next step brings the total to 0.9 s, past the
  // sum.
  StepSeconds(0.65, 0.05f);
  EXPECT_TRUE(longest->IsShow()) << "still up after the longest show alone";
  StepSeconds(0.25, 0.05f);
  EXPECT_FALSE(longest->IsShow()) << "hidden once 0.3 + 0.5 s have passed";
}

}  // namespace
}  // namespace roadsquad::testing
