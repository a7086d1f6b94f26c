// ParticleSystem and TrailRenderer on scene objects: when they play, what they draw, and how
// they behave across enabling, children and moves.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

// Runs particle bursts and trails through whole frames of a test world and checks them from two
// sides. SetUp places a camera, AddBurst or the test itself builds an effect, and stepping the
// world advances it. The tests then read the component's own state (playing, alive, particle or
// point counts) and what the render system collected for the last frame. Drawn items are therefore
// only meaningful after a step.
class EffectComponentsTest : public testing::TestWorld {
 protected:
  // Looks the render system up on each call, because one test calls this again after
  // Engine::Reset().
  void SetUp() override {
    TestWorld::SetUp();
    rendering = &Engine::RequireSystem<RenderSystem>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 6, -10});
    cam->transform()->SetRotation(math::LookRotation(Vector3(0, -6, 10)));
    // A solid clear draws no sky, so the draw call count in the burst test is the effect's alone.
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
  }

  // Configured before it wakes, as a template instance would be.
  ParticleSystem* AddBurst(const std::string& name, Transform* parent = nullptr,
                           bool playOnAwake = true) {
    CreationBatch batch;
    GameObject* o = GameObject::Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->settings().looping = false;
    ps->settings().duration = 0.5f;
    // With no steady emission the burst at time 0 is the only source, which makes the count
    // exactly 30.
    ps->settings().rateOverTime = 0;
    ps->settings().bursts = {{0.0f, 30}};
    // The range straddles the 0.5 s duration, so some particles can outlive the playing phase.
    ps->settings().startLifetime = {0.4f, 0.6f};
    return ps;
  }

  // Counts items, not particles: a burst of 30 is one item.
  int TransparentItems() const {
    int n = 0;
    for (const DrawItem& item : rendering->FrameItems())
      if (item.material->IsTransparent()) ++n;
    return n;
  }

  RenderSystem* rendering = nullptr;
};

TEST_F(EffectComponentsTest, ABurstPlaysOnAwakeDrawsWhileAliveAndThenStops) {
  ParticleSystem* boom = AddBurst("Boom");
  EXPECT_TRUE(boom->IsPlaying());
  StepFrame();
  EXPECT_EQ(boom->particleCount(), 30);
  EXPECT_EQ(TransparentItems(), 1);
  EXPECT_EQ(rendering->LastFrameStats().drawCalls, 1);
  EXPECT_EQ(rendering->LastFrameStats().triangles, 60) << "one quad per particle";
  // Past the 0.5 s duration but short of the longest lifetime, 0.6 s; it relies on at least one of
  // the 30 particles living nearly that long.
  StepSeconds(0.55);
  EXPECT_FALSE(boom->IsPlaying()) << "a non-looping system stops after its duration";
  EXPECT_TRUE(boom->IsAlive()) << "while its last particles live on";
  StepSeconds(0.3);
  EXPECT_FALSE(boom->IsAlive());
  EXPECT_EQ(TransparentItems(), 0);
}

TEST_F(EffectComponentsTest, AHeadlessRunThatDrawsNothingAdvancesEffectsAlike) {
  // The same two effects, frame by frame, once drawn and once not: the particles alive and
  // the moment each effect ends must match, only the meshes are left unbuilt.
  std::vector<std::vector<int>> counts[2];
  for (int drawing = 0; drawing < 2; ++drawing) {
    // Calls the base version, not this fixture's, so the camera has to be made by hand below.
    testing::TestWorld::SetUp();
    rendering->SetHeadlessDrawing(drawing == 1);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 6, -10});
    cam->AddComponent<Camera>();
    ParticleSystem* boom = AddBurst("Boom");
    ParticleSystem* smoke = AddBurst("Smoke", nullptr, false);
    smoke->settings().rateOverTime = 40;
    smoke->settings().looping = true;
    for (int frame = 0; frame < 90; ++frame) {
      if (frame == 20) smoke->Play();
      if (frame == 60) smoke->Stop();
      boom->transform()->SetPosition({frame * 0.1f, 0, 0});
      StepFrame();
      counts[drawing].push_back({boom->particleCount(), smoke->particleCount(),
                                 boom->IsAlive() ? 1 : 0, smoke->IsAlive() ? 1 : 0});
      // Without this, equal counts could also come from two passes that both drew.
      if (drawing == 0) EXPECT_EQ(TransparentItems(), 0);
    }
  }
  rendering->SetHeadlessDrawing(true);
  EXPECT_EQ(counts[0], counts[1]);
}

TEST_F(EffectComponentsTest, PlayStopAndClearReachTheChildrenUnlessToldNot) {
  ParticleSystem* root = AddBurst("Explosion", nullptr, false);
  ParticleSystem* smoke = AddBurst("Smoke", root->transform(), false);
  root->Play(false);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_FALSE(smoke->IsPlaying());
  // Asked with children, one idle child is enough to make the answer false.
  EXPECT_FALSE(root->IsPlaying(true));
  root->Play();
  EXPECT_TRUE(root->IsPlaying(true));
  StepFrame();
  EXPECT_EQ(smoke->particleCount(), 30);
  root->Stop();
  EXPECT_FALSE(smoke->IsPlaying());
  EXPECT_TRUE(root->IsAlive()) << "stopping lets live particles finish";
  root->Clear();
  EXPECT_EQ(smoke->particleCount(), 0);
  EXPECT_FALSE(root->IsAlive());
}

TEST_F(EffectComponentsTest, APooledEffectReplaysWhenEnabledAgain) {
  ParticleSystem* flash = AddBurst("Flash");
  StepFrame();
  EXPECT_EQ(flash->particleCount(), 30);
  flash->gameObject()->SetActive(false);
  EXPECT_EQ(flash->particleCount(), 0) << "disabling clears";
  // Longer than the 0.5 s duration: a clock that ran on while disabled would be past the burst,
  // and no 30 particles would appear.
  StepSeconds(1.0);
  flash->gameObject()->SetActive(true);
  StepFrame();
  EXPECT_EQ(flash->particleCount(), 30);
}

TEST_F(EffectComponentsTest, SystemsWithoutASeedDifferAndRepeatPerRun) {
  auto positions = [&] {
    ParticleSystem* a = AddBurst("A");
    ParticleSystem* b = AddBurst("B");
    // Set before the first step, so the burst is emitted with these speeds.
    a->settings().startSpeed = {1, 5};
    b->settings().startSpeed = {1, 5};
    StepFrame();
    return std::make_pair(a->emitter().Particles()[0].velocity,
                          b->emitter().Particles()[0].velocity);
  };
  const auto first = positions();
  EXPECT_NE(first.first, first.second);
  Engine::Reset();
  // The fixture's scene must be replaced before SetUp creates the camera again.
  scene = SceneManager::CreateScene("Test");
  SetUp();
  const auto again = positions();
  // The same creation order in a fresh engine gives the same velocities.
  EXPECT_EQ(first, again);
}

TEST_F(EffectComponentsTest, ATrailFollowsItsObjectAndClearForgetsThePath) {
  GameObject* rocket = GameObject::Create("Rocket");
  auto* trail = rocket->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  StepFrame();
  EXPECT_EQ(TransparentItems(), 0) << "a trail that has not moved draws nothing";
  for (int i = 1; i <= 10; ++i) {
    // Each move of 0.3 exceeds the 0.1 minimum distance, so ten moves leave at least ten points,
    // from near z = 0 to z = 3.
    rocket->transform()->SetPosition({0, 0, i * 0.3f});
    StepFrame();
  }
  EXPECT_GE(trail->positionCount(), 10);
  EXPECT_EQ(TransparentItems(), 1);
  const Bounds drawn = trail->bounds();
  EXPECT_LT(drawn.min.z, 0.5f);
  EXPECT_GT(drawn.max.z, 2.9f);

  trail->SetEmitting(false);
  StepSeconds(0.6);
  EXPECT_EQ(TransparentItems(), 0) << "points age out once it stops emitting";

  trail->SetEmitting(true);
  for (int i = 1; i <= 5; ++i) {
    rocket->transform()->SetPosition({0, 0, 3 + i * 0.3f});
    StepFrame();
  }
  // Clearing comes before the jump; otherwise the old path near x = 0 would be joined to x = 50.
  trail->Clear();
  rocket->transform()->SetPosition({50, 0, 0});  // reused far away: no streak across
  StepFrame();
  EXPECT_LE(trail->positionCount(), 2);
  // Empty bounds count as 50 and pass; a leftover point of the old path would pull min.x down to
  // about 0.
  EXPECT_GT(trail->bounds().IsEmpty() ? 50.0f : trail->bounds().min.x, 49.0f);
}

}  // namespace
}  // namespace rs
