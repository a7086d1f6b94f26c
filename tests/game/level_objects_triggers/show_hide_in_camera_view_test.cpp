// ShowHideInCameraView: its animations show once when its position comes into view and hide
// once when it leaves; the view's edge and everything behind the camera count as outside.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/common/animation/base_animation.h"
#include "game/level_objects/triggers/show_hide_in_camera_view.h"
#include "tests/game/level_objects_triggers/triggers_test_support.h"

namespace roadsquad::testing {
namespace {

// Counts the sides it was asked to play.
class CountingAnimation : public BaseAnimation {
  RS_COMPONENT(CountingAnimation)

 public:
  int shows = 0;
  int hides = 0;
  void Show(bool isImmediately, AnimationCallback callback) override { ++shows; }
  void Hide(bool isImmediately, AnimationCallback callback) override { ++hides; }
};

class ShowHideInCameraViewTest : public TriggersTest {
 protected:
  void SetUp() override {
    TriggersTest::SetUp();
    // Orthographic along +z from the origin: the view is |y| < 4, and x within 4 * aspect.
    rs::GameObject* holder = Make("Camera", {0, 0, 0});
    holder->SetTag("MainCamera");
    camera = holder->AddComponent<rs::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
  }
  rs::Camera* camera = nullptr;
};

TEST_F(ShowHideInCameraViewTest, ViewEdgeAndBehindTheCameraAreOutside) {
  struct Case {
    const char* name;
    rs::Vector3 position;
    bool inView;
  };
  for (const Case& c :
       {Case{"centre", {0, 0, 10}, true}, Case{"just inside the top", {0, 3.99f, 10}, true},
        Case{"exactly on the top edge", {0, 4, 10}, false},
        Case{"exactly on the bottom edge", {0, -4, 10}, false},
        Case{"above the view", {0, 6, 10}, false}, Case{"behind the camera", {0, 0, -10}, false}}) {
    EXPECT_EQ(ShowHideInCameraView::IsInCameraBounds(*camera, c.position), c.inView) << c.name;
  }
}

TEST_F(ShowHideInCameraViewTest, ShowsOnceInViewAndHidesOnceOutside) {
  rs::GameObject* sign = Make("Sign", {0, 10, 10});
  auto* animation =
      Make("Panel", {0, 10, 10}, sign->transform())->AddComponent<CountingAnimation>();
  auto* showHide = sign->AddComponent<ShowHideInCameraView>();
  showHide->FindAnimations();
  ASSERT_EQ(showHide->baseAnimations.size(), 1u);

  StepFrames(3);
  EXPECT_EQ(animation->shows, 0);
  EXPECT_EQ(animation->hides, 0) << "hidden from the start: nothing to hide";

  sign->transform()->SetPosition({0, 0, 10});
  StepFrames(3);
  EXPECT_TRUE(showHide->isShow);
  EXPECT_EQ(animation->shows, 1);

  sign->transform()->SetPosition({0, 4, 10});  // on the edge
  StepFrames(3);
  EXPECT_FALSE(showHide->isShow);
  EXPECT_EQ(animation->shows, 1);
  EXPECT_EQ(animation->hides, 1);
}

}  // namespace
}  // namespace roadsquad::testing
