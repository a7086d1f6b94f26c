/*
 * Checks the transform hierarchy: world values derived from parents, reparenting, sibling order,
 * path lookup and refusal of loops. It also checks that a seeded simulation repeats itself, by
 * comparing digests of the scene, and that a singleton component finds, creates and forgets its
 * instance. Expected positions follow from simple parent poses, so they can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing::TestWorld {};

TEST_F(TransformTest, WorldValuesFollowTheParent) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent)->transform();
  // The local position is set before the parent moves, so the world position has to follow the
  // parent's later changes.
  child->SetLocalPosition({0, 0, 2});
  parent->SetPosition({1, 0, 0});
  parent->SetRotation(math::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  ExpectNear(child->position(), {5, 0, 0});  // 2 forward, scaled by 2, turned right
  ExpectNear(child->forward(), math::kRight);
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
  // The inverse undoes the parent's steps in reverse: (5, 0, 0) less the position is (4, 0, 0),
  // turned back it is (0, 0, 4), and divided by the scale it is (0, 0, 2).
  ExpectNear(parent->InverseTransformPoint({5, 0, 0}), {0, 0, 2});
  const uint64_t before = child->version();
  parent->Translate({0, 1, 0}, Space::World);
  EXPECT_GT(child->version(), before);  // a parent's move moves the child
  ExpectNear(child->position(), {5, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPositionAndRotation({10, 0, 0}, math::Euler(0, 180, 0));
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({11, 0, 0});
  // With true the world pose stays and the local values are worked out anew: one unit to the right
  // of a parent turned by 180 degrees is local x -1.
  a->SetParent(parent, true);
  ExpectNear(a->position(), {11, 0, 0});
  ExpectNear(a->localPosition(), {-1, 0, 0});
  ExpectNear(a->forward(), math::kForward);

  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({1, 0, 0});
  // With false the local values stay and the object moves: local x 1 under the turned parent is
  // world 10 - 1 = 9.
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  ExpectNear(b->position(), {9, 0, 0});

  a->SetParent(nullptr, true);
  ExpectNear(a->position(), {11, 0, 0});
  // An object that loses its parent joins the scene's root objects at the end.
  EXPECT_EQ(scene->rootObjects().back(), a->gameObject());
}

TEST_F(TransformTest, SiblingOrderFindAndLoopPrevention) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  Transform* muzzle = GameObject::Create("muzzle", b)->transform();
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("b/muzzle"), muzzle);
  EXPECT_EQ(root->Find("a/muzzle"), nullptr);
  root->SetParent(muzzle);  // would make a loop: ignored
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(muzzle->IsChildOf(root));
}

class Spawner : public Component {
  RS_COMPONENT(Spawner)
 public:
  void Update() override {
    // Spread objects with the seeded random, destroy some: a small deterministic world.
    GameObject* object = GameObject::Create("item");
    // Braces evaluate their items from left to right, so x is drawn before z. As plain function
    // arguments the two draws could swap between compilers and change the digest.
    object->transform()->SetPosition({Random::Range(-5.0f, 5.0f), 0, Random::Range(0.0f, 20.0f)});
    // About one item in four is destroyed, after a delay of up to half a second. The delay is
    // drawn only for those, so the random sequence itself depends on earlier results.
    if (Random::Range(0, 4) == 0) Destroy(object, Random::Range(0.0f, 0.5f));
  }
};

// Runs two seconds of the spawner in a fresh scene and returns the digest. The seed is set before
// the first tick, so all of Spawner's draws follow from it.
uint64_t RunSeeded(uint32_t seed) {
  Engine::Reset();
  SceneManager::CreateScene("Digest");
  Random::InitState(seed);
  GameObject::Create("spawner")->AddComponent<Spawner>();
  for (int i = 0; i < 120; ++i) Engine::Tick(1.0f / 60.0f);
  return SceneDigest();
}

TEST_F(TransformTest, SeededRunsGiveTheSameDigest) {
  uint64_t a = RunSeeded(7);
  uint64_t b = RunSeeded(7);
  uint64_t c = RunSeeded(8);
  EXPECT_EQ(a, b);
  // A different seed must change the digest; otherwise a digest that ignored the scene would pass
  // too.
  EXPECT_NE(a, c);
}

class Manager : public Singleton<Manager> {
  RS_COMPONENT(Manager)
};

TEST_F(TransformTest, SingletonFindsOrCreatesItsInstance) {
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Manager(create automatics)");
  // A second call must return the same object and not create another.
  EXPECT_EQ(Manager::Instance(), made);
  Destroy(made->gameObject());
  StepFrame();
  EXPECT_FALSE(Manager::HasInstance());
  Manager* placed = GameObject::Create("placed")->AddComponent<Manager>();
  // InstanceIfExists does not create, so a match proves that the placed component registered
  // itself.
  EXPECT_EQ(Manager::InstanceIfExists(), placed);  // enabling sets the instance
}

}  // namespace
}  // namespace rs
