// The camera's view box: objects behind DisabledByCameraObject start off, come on while the
// box covers them and go off when it has passed; listeners below a body are found through it.

#include <gtest/gtest.h>

#include <vector>

#include "game/level_objects/triggers/camera_bounds.h"
#include "game/level_objects/triggers/disabled_by_camera_object.h"
#include "game/level_objects/triggers/i_triggered_by_camera_bounds.h"
#include "tests/game/level_objects_triggers/triggers_test_support.h"

namespace roadsquad::testing {
namespace {

// An enemy stand-in: counts how often the view box woke it and put it to sleep.
class SleepyEnemy : public rs::Component, public ITriggeredByCameraBounds {
  RS_COMPONENT(SleepyEnemy)

 public:
  int entered = 0;
  int exited = 0;
  void Enter() override { ++entered; }
  void Exit() override { ++exited; }
};

class CameraBoundsTest : public TriggersTest {
 protected:
  void SetUp() override {
    TriggersTest::SetUp();
    view = Make("CameraBounds", {0, 0, 0});
    AddBox(view, {10, 7, 15}, true);
    view->AddComponent<CameraBounds>();
  }
  void MoveView(float z) {
    view->transform()->SetPosition({0, 0, z});
    Step(2);
  }
  rs::GameObject* view = nullptr;
};

TEST_F(CameraBoundsTest, SwitchedObjectsStartOffAndFollowTheViewBox) {
  rs::GameObject* decorA = Make("DecorA", {0, 0, 40});
  rs::GameObject* decorB = Make("DecorB", {2, 0, 40});
  rs::GameObject* prop = nullptr;
  {
    rs::CreationBatch batch;  // fields are set before the component wakes, as a template does
    prop = Make("Prop", {0, 0, 40});
    AddBox(prop, {1, 1, 1});
    auto* switcher = prop->AddComponent<DisabledByCameraObject>();
    switcher->triggeredObjects = {decorA, decorB};
  }
  EXPECT_FALSE(decorA->activeSelf());
  EXPECT_FALSE(decorB->activeSelf());

  MoveView(10);  // box spans z 2.5..17.5: not there yet
  EXPECT_FALSE(decorA->activeSelf());
  MoveView(38);
  EXPECT_TRUE(decorA->activeSelf());
  EXPECT_TRUE(decorB->activeSelf());
  MoveView(70);
  EXPECT_FALSE(decorA->activeSelf());
  EXPECT_FALSE(decorB->activeSelf());
  EXPECT_TRUE(prop->activeSelf()) << "the switch itself stays to meet the box again";
}

TEST_F(CameraBoundsTest, AnEntryHoldingTheSwitchIsLeftAlone) {
  rs::GameObject* group = Make("Group", {0, 0, 40});
  rs::GameObject* prop = nullptr;
  {
    rs::CreationBatch batch;
    prop = Make("Prop", {0, 0, 40}, group->transform());
    AddBox(prop, {1, 1, 1});
    prop->AddComponent<DisabledByCameraObject>()->triggeredObjects = {group, prop};
  }
  EXPECT_TRUE(group->activeSelf());
  EXPECT_TRUE(prop->activeInHierarchy());
  MoveView(40);
  MoveView(80);
  EXPECT_TRUE(prop->activeInHierarchy());
}

TEST_F(CameraBoundsTest, ListenerOnABodyIsFoundFromItsChildCollider) {
  rs::GameObject* enemy = Make("Enemy", {0, 0, 40});
  AddBody(enemy, true);
  auto* listener = enemy->AddComponent<SleepyEnemy>();
  rs::GameObject* hitBox = Make("HitBox", {0, 0, 40}, enemy->transform());
  AddBox(hitBox, {1, 2, 1});
  // A collider that carries nothing is ignored.
  rs::GameObject* rock = Make("Rock", {3, 0, 40});
  AddBox(rock, {1, 1, 1});

  MoveView(40);
  EXPECT_EQ(listener->entered, 1);
  EXPECT_EQ(listener->exited, 0);
  MoveView(90);
  EXPECT_EQ(listener->entered, 1);
  EXPECT_EQ(listener->exited, 1);
}

TEST_F(CameraBoundsTest, TemplatePropStartsWithItsObjectsOff) {
  auto tree = MakeTemplate(R"({"root": {"name": "Village", "children": [
      {"name": "Trigger", "components": [
        {"type": "Transform", "localPosition": [0, 0, 40]},
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "DisabledByCameraObject", "triggeredObjects": ["Smoke", "Flags"]}]},
      {"name": "Smoke"}, {"name": "Flags"}]}})",
                           "Village");
  rs::GameObject* village = rs::Instantiate(*tree);
  rs::GameObject* smoke = village->transform()->Find("Smoke")->gameObject();
  rs::GameObject* flags = village->transform()->Find("Flags")->gameObject();
  EXPECT_FALSE(smoke->activeSelf());
  EXPECT_FALSE(flags->activeSelf());
  MoveView(40);
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_TRUE(flags->activeSelf());
}

}  // namespace
}  // namespace roadsquad::testing
