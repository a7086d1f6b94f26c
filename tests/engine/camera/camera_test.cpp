/*
 * Checks how a CameraBrain picks one VirtualCamera and moves its picture from one to the next. The
 * tests place still cameras at known points, step the world by frames of known length and read the
 * brain's output, so a position along an axis shows the blend weight directly. The choice is made
 * while a frame runs: a change of priority or enabling shows at the next step, and the frame that
 * starts a blend still shows its starting picture. Listeners added in the set-up record
 * activations and the frames in which blends end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

class CameraTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    brain = GameObject::Create("MainCamera")->AddComponent<CameraBrain>();
    // Entries read "new<-old", with "none" for a null camera, so one string comparison checks both
    // the order and the partners of the changes.
    brain->OnCameraActivated.AddListener([this](VirtualCamera* now, VirtualCamera* before) {
      activations.push_back(Name(now) + "<-" + Name(before));
    });
    brain->OnBlendCompleted.AddListener(
        [this](VirtualCamera*) { completedFrames.push_back(Time::frameCount()); });
  }
  static std::string Name(VirtualCamera* c) { return c ? c->GetName() : "none"; }

  // A still camera standing at `position`.
  VirtualCamera* Camera(const std::string& name, int priority, Vector3 position = {},
                        bool enabled = true) {
    // AddComponent gives an enabled camera, so the order of calls to this helper is also the order
    // of enabling that decides ties in priority.
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    auto* c = o->AddComponent<VirtualCamera>();
    c->priority = priority;
    c->SetEnabled(enabled);
    return c;
  }

  CameraBrain* brain = nullptr;
  std::vector<std::string> activations;
  std::vector<uint64_t> completedFrames;
};

TEST_F(CameraTest, LiveCameraIsTheHighestPriorityThenTheMostRecentlyEnabled) {
  VirtualCamera* a = Camera("A", 10);
  VirtualCamera* b = Camera("B", 20);
  VirtualCamera* c = Camera("C", 20);
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), c) << "B and C tie; C was enabled last";

  c->SetEnabled(false);
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), b);

  // Both toggles happen between two steps, so only their final order counts: C was enabled after B
  // and stays live, and no activation of B is recorded in between.
  b->SetEnabled(false);
  b->SetEnabled(true);  // enabling again makes it the most recent
  c->SetEnabled(true);
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), c);
  b->SetEnabled(false);
  b->SetEnabled(true);
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), b);

  a->priority = 30;
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), a);

  a->gameObject()->SetActive(false);  // an inactive object's camera does not count
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), b);
  // One entry for each step that changed the live camera. The step after C was enabled last gives
  // "C<-B", and switching A's object off falls back to B, the most recent of the two at priority
  // 20.
  EXPECT_EQ(activations,
            (std::vector<std::string>{"C<-none", "B<-C", "C<-B", "B<-C", "A<-B", "B<-A"}));
}

TEST_F(CameraTest, BlendTakesItsTimeAndReportsTheEndInTheRightFrame) {
  Camera("A", 10, {0, 0, 0});
  StepFrame();
  VirtualCamera* b = Camera("B", 20, {10, 0, 0});
  StepFrame();  // B goes live in this frame: the blend starts at weight 0
  const uint64_t start = Time::frameCount();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FALSE(brain->IsBlendComplete());
  EXPECT_EQ(brain->outputState().position.x, 0.0f);
  ASSERT_TRUE(brain->activeBlend().has_value());
  EXPECT_EQ(brain->activeBlend()->fromName, "A");
  EXPECT_EQ(brain->activeBlend()->to, b);
  EXPECT_FLOAT_EQ(brain->activeBlend()->duration, 2.0f);

  // The start frame had weight 0, so 60 frames of 1/60 s are 1 s of 2 s. An ease-in-out curve is
  // symmetric, which makes the middle exactly 0.5 and x = 5.
  StepFrames(60);  // half of the default 2 s ease-in-out
  EXPECT_NEAR(brain->outputState().position.x, 5.0f, 1e-3f);
  EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-4f);
  // Now 75 of 120 frames have passed. A linear blend would stand at 0.625, x = 6.25, and the eased
  // one must be beyond that.
  StepFrames(15);
  EXPECT_GT(brain->outputState().position.x, 5.0f + 1.25f)
      << "eases: faster than linear in the middle";

  // 60 + 15 + 44 = 119 frames, one short of the end: the completion event must not come early.
  StepFrames(44);  // frame start + 119
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_TRUE(completedFrames.empty());
  StepFrame();  // 120 frames of 1/60 s: 2 s
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(brain->IsBlendComplete());
  EXPECT_EQ(brain->outputState().position, Vector3(10, 0, 0));
  EXPECT_EQ(brain->transform()->position(), Vector3(10, 0, 0));
  EXPECT_EQ(completedFrames, (std::vector<uint64_t>{start + 120}));
  // Further frames at the target must not raise the completion event again.
  StepFrames(10);
  EXPECT_EQ(completedFrames.size(), 1u);
}

TEST_F(CameraTest, BlendLookupPrefersTheExactPairThenWildcards) {
  std::vector<CustomBlend> custom = {
      {"A", "B", {CameraBlendStyle::Linear, 1.0f}},
      {"*", "C", {CameraBlendStyle::Cut, 0.0f}},
      {"B", "*", {CameraBlendStyle::EaseIn, 0.5f}},
      {"*", "B", {CameraBlendStyle::HardOut, 3.0f}},
  };
  const CameraBlendDefinition fallback{CameraBlendStyle::EaseInOut, 2.0f};
  struct Case {
    const char* from;
    const char* to;
    float time;
    bool cut;
  };
  // The order of preference is the exact pair, then any camera to this target, then this source to
  // any camera, then the fallback. Each row is checked by its time, which differs between the
  // entries, and by whether it is a cut.
  const Case cases[] = {
      {"A", "B", 1.0f, false},  // exact pair beats "* -> B"
      {"D", "B", 3.0f, false},  // any -> B
      {"A", "C", 0.0f, true},   // any -> C is a cut
      {"B", "C", 0.0f, true},   // "* -> C" beats "B -> *"
      {"B", "A", 0.5f, false},  // B -> any
      {"C", "A", 2.0f, false},  // nothing matches: the default
  };
  for (const Case& k : cases) {
    const CameraBlendDefinition& d = FindBlend(custom, fallback, k.from, k.to);
    EXPECT_FLOAT_EQ(d.time, k.time) << k.from << " -> " << k.to;
    EXPECT_EQ(d.IsCut(), k.cut) << k.from << " -> " << k.to;
  }
}

TEST_F(CameraTest, PerPairOverrideDrivesTheBrain) {
  // The cut carries a time of 1 s on purpose of the check below: the style alone makes it a cut,
  // and the time must not turn it into a blend.
  brain->customBlends = {{"A", "B", {CameraBlendStyle::Linear, 0.5f}},
                         {"*", "C", {CameraBlendStyle::Cut, 1.0f}}};
  Camera("A", 10, {0, 0, 0});
  StepFrame(0.0625f);
  VirtualCamera* b = Camera("B", 20, {8, 0, 0});
  StepFrame(0.0625f);
  // The step before only started the blend. Two more make 0.125 s of 0.5 s, a weight of 0.25, so x
  // = 8 * 0.25 = 2.
  StepFrames(2, 0.0625f);  // a quarter of 0.5 s, linear
  EXPECT_FLOAT_EQ(brain->outputState().position.x, 2.0f);
  // Eight steps of 0.0625 s since the start are exactly 0.5 s, so the blend is over in this very
  // frame.
  StepFrames(6, 0.0625f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->liveCamera(), b);

  Camera("C", 30, {0, 0, 50});
  StepFrame(0.0625f);
  EXPECT_FALSE(brain->IsBlending()) << "a cut";
  EXPECT_EQ(brain->outputState().position, Vector3(0, 0, 50));
}

TEST_F(CameraTest, GoingBackMidBlendTakesOnlyTheTimeTravelled) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 2.0f};
  VirtualCamera* a = Camera("A", 10, {0, 0, 0});
  StepFrame(0.0625f);
  VirtualCamera* b = Camera("B", 20, {16, 0, 0});
  StepFrame(0.0625f);
  // 8 * 0.0625 s = 0.5 s of 2 s gives a weight of 0.25 and x = 16 * 0.25 = 4.
  StepFrames(8, 0.0625f);  // half a second: a quarter of the way
  ASSERT_FLOAT_EQ(brain->outputState().position.x, 4.0f);

  b->SetEnabled(false);
  StepFrame(0.0625f);
  EXPECT_EQ(brain->liveCamera(), a);
  ASSERT_TRUE(brain->activeBlend());
  // The way back lasts as long as the way out so far, 0.5 s, and not the full 2 s of the default
  // blend.
  EXPECT_FLOAT_EQ(brain->activeBlend()->duration, 0.5f);
  EXPECT_FLOAT_EQ(brain->outputState().position.x, 4.0f) << "no jump when the blend turns round";
  StepFrames(8, 0.0625f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->outputState().position, Vector3(0, 0, 0));
}

TEST_F(CameraTest, ChangeMidBlendStartsFromTheBlendedPicture) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  Camera("A", 10, {0, 0, 0});
  StepFrame(0.0625f);
  Camera("B", 20, {16, 0, 0});
  // The first of the nine steps starts the blend at weight 0; the other eight make 0.5 s of 1 s.
  StepFrames(9, 0.0625f);  // half way: x = 8
  ASSERT_FLOAT_EQ(brain->outputState().position.x, 8.0f);
  Camera("C", 30, {8, 16, 0});
  StepFrame(0.0625f);
  // The new blend starts at the mixed picture (8, 0, 0), not at A or B. C shares that x, so only y
  // moves from here on.
  EXPECT_FLOAT_EQ(brain->outputState().position.x, 8.0f);
  EXPECT_FLOAT_EQ(brain->outputState().position.y, 0.0f);
  StepFrames(16, 0.0625f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->outputState().position, Vector3(8, 16, 0));
}

TEST_F(CameraTest, DestroyedLiveCameraHandsOverWithoutAJump) {
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  // Both cameras exist before the first step, so B goes live directly and no blend from A is
  // running when it is destroyed.
  Camera("A", 10, {0, 0, 0});
  VirtualCamera* b = Camera("B", 20, {16, 0, 0});
  StepFrame(0.0625f);
  ASSERT_EQ(brain->liveCamera(), b);
  Destroy(b->gameObject());
  StepFrame(0.0625f);  // B is gone from the candidates at once and freed at the frame's end
  EXPECT_EQ(Name(brain->liveCamera()), "A");
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->outputState().position.x, 16.0f);
  // Eight steps are half of the 1 s blend, so x is halfway from 16 to 0. The source has to be a
  // kept picture, since B itself no longer exists.
  StepFrames(8, 0.0625f);  // the blend goes on from B's last picture
  EXPECT_FLOAT_EQ(brain->outputState().position.x, 8.0f);
  StepFrames(8, 0.0625f);
  EXPECT_EQ(brain->outputState().position, Vector3(0, 0, 0));
}

TEST_F(CameraTest, AllCamerasOffHoldsThePictureAndTheNextOneCutsIn) {
  VirtualCamera* a = Camera("A", 10, {3, 0, 0});
  StepFrame();
  a->SetEnabled(false);
  StepFrames(3);
  EXPECT_EQ(brain->liveCamera(), nullptr);
  EXPECT_EQ(brain->outputState().position, Vector3(3, 0, 0));
  // The camera moves while it is off, so the held picture at x = 3 and the new one at x = 7 can be
  // told apart. With no live camera before it there is no blend, although the default blend is not
  // a cut.
  a->transform()->SetPosition({7, 0, 0});
  a->SetEnabled(true);
  StepFrame();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->outputState().position, Vector3(7, 0, 0));
}

TEST_F(CameraTest, OutputCarriesTheLensToTheRealCamera) {
  VirtualCamera* a = Camera("A", 10);
  a->lens.fieldOfView = 55;
  a->lens.farClip = 300;
  CameraState seen;
  int calls = 0;
  // The callback writes to locals by reference, so it is valid only as long as this test's frames
  // run. It is called once for the single step below.
  brain->SetOutput([&](const CameraState& s) {
    seen = s;
    ++calls;
  });
  StepFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(seen.fieldOfView, 55.0f);
  EXPECT_FLOAT_EQ(seen.farClip, 300.0f);
  a->lens.fieldOfView = 40;  // a zoom writes the lens every frame
  StepFrame();
  EXPECT_FLOAT_EQ(seen.fieldOfView, 40.0f);
}

}  // namespace
}  // namespace rs::testing
