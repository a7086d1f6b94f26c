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

// Moves from above stop at a subtree nobody has looked at since it last moved. Whoever looks
// next, at the version or at the world values, must still see every move.
struct UnseenMoveCase {
  const char* name;
  bool readVersionBetween;  // the child's version is read (not its place) after the first move
  bool readPlaceBetween;    // the child's world place is read after the first move
  bool reparentBetween;     // a fresh object is put under the child after the first move
};

class TransformUnseenMoveTest : public testing::TestWorld,
                                public ::testing::WithParamInterface<UnseenMoveCase> {};

TEST_P(TransformUnseenMoveTest, EveryMoveReachesWhoeverLooksNext) {
  const UnseenMoveCase& c = GetParam();
  Transform* root = GameObject::Create("root")->transform();
  Transform* body = GameObject::Create("body", root)->transform();
  Transform* part = GameObject::Create("part", body)->transform();
  part->SetLocalPosition({0, 0, 1});
  const uint64_t partSeen = part->version();
  const uint64_t bodySeen = body->version();

  root->SetLocalPosition({1, 0, 0});  // the first move: nobody looks at body or part
  uint64_t partAfterFirst = partSeen;
  if (c.readVersionBetween) {
    partAfterFirst = part->version();
    EXPECT_GT(partAfterFirst, partSeen);
  }
  if (c.readPlaceBetween) ExpectNear(part->position(), {1, 0, 1});
  Transform* late = nullptr;
  if (c.reparentBetween) {
    late = GameObject::Create("late")->transform();
    late->SetParent(part, false);
    late->SetLocalPosition({0, 2, 0});
  }
  const uint64_t lateSeen = late ? late->version() : 0;

  root->SetLocalPosition({3, 0, 0});              // the second move
  body->SetLocalRotation(math::Euler(0, 90, 0));  // and one of the middle object itself
  if (c.readVersionBetween) EXPECT_GT(part->version(), partAfterFirst);
  EXPECT_GT(part->version(), partSeen);
  EXPECT_GT(body->version(), bodySeen);
  ExpectNear(part->position(), {4, 0, 0});
  if (late) {
    EXPECT_GT(late->version(), lateSeen);
    ExpectNear(late->position(), {4, 2, 0});
  }
  // Once looked at, the next move from above is seen again.
  const uint64_t partNow = part->version();
  root->SetLocalPosition({0, 0, 0});
  EXPECT_GT(part->version(), partNow);
  ExpectNear(part->position(), {1, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Transform, TransformUnseenMoveTest,
                         ::testing::Values(UnseenMoveCase{"nobodyLooks", false, false, false},
                                           UnseenMoveCase{"versionRead", true, false, false},
                                           UnseenMoveCase{"placeRead", false, true, false},
                                           UnseenMoveCase{"childAdded", false, false, true},
                                           UnseenMoveCase{"everything", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transform that hears every move of an ancestor (as UI rectangles do) is told of each one,
// even when nobody reads anything in between.
class HearingTransform : public Transform {
  RS_COMPONENT(HearingTransform)

 public:
  HearingTransform() { hearsAncestorMoves_ = true; }
  int heard = 0;

 protected:
  void OnTransformChanged() override { ++heard; }
};

TEST_F(TransformTest, ATransformThatHearsMovesIsToldOfEveryAncestorMove) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* body = GameObject::Create("body", root)->transform();
  GameObject* bar = GameObject::Create("bar", body);
  auto* hearing =
      static_cast<HearingTransform*>(bar->AddComponent(std::make_unique<HearingTransform>()));
  const int before = hearing->heard;
  for (int i = 1; i <= 3; ++i) root->SetLocalPosition({static_cast<float>(i), 0, 0});
  EXPECT_EQ(hearing->heard - before, 3);
  ExpectNear(hearing->position(), {3, 0, 0});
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
