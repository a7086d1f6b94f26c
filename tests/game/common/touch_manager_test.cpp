// The input blocker: several owners, one dispatcher.

#include "game/common/touch_manager.h"

#include "engine/data/component_registry.h"
#include "game/common/common_components.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

// A scene component standing in for the UI input dispatcher; remembers every switch.
class FakeDispatcher : public rs::Component, public InputSwitch {
  RS_COMPONENT(FakeDispatcher)

 public:
  // Every call is recorded, even one that repeats the current state, so the tests can tell a
  // repeated switch from none.
  void SetEnabled(bool enabled) override { calls.push_back(enabled); }
  std::vector<bool> calls;
};

// Builds a scene with one dispatcher and one manager. The window fields serve only as distinct
// addresses to identify owners; their values are never read.
class TouchManagerTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The dispatcher is created first so that it is already in the scene when the manager looks
    // for it.
    dispatcher = rs::GameObject::Create("EventSystem")->AddComponent<FakeDispatcher>();
    manager = rs::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  }
  FakeDispatcher* dispatcher = nullptr;
  TouchManager* manager = nullptr;
  int windowA = 0;
  int windowB = 0;
};

TEST_F(TouchManagerTest, FindsTheDispatcherOfTheScene) {
  EXPECT_EQ(manager->mainEventSystem(), dispatcher);
}

TEST_F(TouchManagerTest, InputReturnsOnlyWhenTheLastOwnerReleasesIt) {
  // Each block sends its own "off", so two owners produce two entries. Releasing one sends nothing
  // while the other is still listed.
  TouchManager::DisableInput(&windowA);
  TouchManager::DisableInput(&windowB);
  EXPECT_EQ(TouchManager::disableObjects().size(), 2u);
  EXPECT_EQ(dispatcher->calls, (std::vector<bool>{false, false}));

  TouchManager::EnableInput(&windowA);
  EXPECT_EQ(dispatcher->calls, (std::vector<bool>{false, false}));  // still blocked by B
  TouchManager::EnableInput(&windowB);
  EXPECT_EQ(dispatcher->calls, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(manager->localDisableObject().empty());
}

TEST_F(TouchManagerTest, AnOwnerIsListedOnceAndStrangersChangeNothing) {
  TouchManager::DisableInput(&windowA);
  // The owner is not added twice, so a single release below is enough to restore input.
  TouchManager::DisableInput(&windowA);
  EXPECT_EQ(TouchManager::disableObjects().size(), 1u);
  EXPECT_EQ(dispatcher->calls, (std::vector<bool>{false, false}));  // switched off again anyway

  // The release of an unknown owner must not switch input on while the first window still blocks
  // it.
  TouchManager::EnableInput(&windowB);  // never blocked
  EXPECT_EQ(dispatcher->calls.size(), 2u);
  TouchManager::EnableInput(&windowA);
  EXPECT_EQ(dispatcher->calls.back(), true);
  TouchManager::EnableInput(&windowA);  // already released
  EXPECT_EQ(dispatcher->calls.size(), 3u);
}

TEST_F(TouchManagerTest, WithoutADispatcherNothingHappens) {
  // The owner list must still balance when there is nothing left to switch.
  rs::DestroyImmediate(dispatcher->gameObject());
  TouchManager::DisableInput(&windowA);
  TouchManager::EnableInput(&windowA);
  EXPECT_TRUE(TouchManager::disableObjects().empty());
}

TEST_F(TouchManagerTest, WithoutATouchManagerNothingHappens) {
  // The static calls have to tolerate a missing manager, and must not create one or reach the
  // dispatcher.
  rs::DestroyImmediate(manager->gameObject());
  TouchManager::DisableInput(&windowA);
  EXPECT_TRUE(dispatcher->calls.empty());
  EXPECT_FALSE(TouchManager::HasInstance());
}

TEST_F(TouchManagerTest, ANewManagerStartsWithoutOwners) {
  // This block is deliberately never released: the owner list must go with its manager, or input
  // in the next scene would stay blocked.
  TouchManager::DisableInput(&windowA);
  rs::DestroyImmediate(manager->gameObject());
  auto* again = rs::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  EXPECT_TRUE(again->localDisableObject().empty());
  EXPECT_EQ(again->mainEventSystem(), dispatcher);
}

TEST_F(TouchManagerTest, SceneFilesCanNameIt) {
  // Creation by name depends on this registration having run first.
  RegisterCommonComponents();
  auto created = rs::ComponentRegistry::Create("TouchManager");
  ASSERT_TRUE(created);
  // The cast confirms that the name produced the right type, not merely some component.
  EXPECT_NE(dynamic_cast<TouchManager*>(created.get()), nullptr);
}

}  // namespace
}  // namespace roadsquad
