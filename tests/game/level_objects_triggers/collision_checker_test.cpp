// CollisionChecker: zones hear their collider's trigger and contact reports as events, with the
// engine's own arguments, and hear nothing while the checker is switched off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_objects/triggers/collision_checker.h"
#include "tests/game/level_objects_triggers/triggers_test_support.h"

namespace roadsquad::testing {
namespace {

// Turns the checker's four events into lines of text in one list, so a single comparison covers
// the kind of event, the other object, the order and any repeats. Each test puts a checker on a
// fixed object, lets a body meet it over some physics steps and compares the list.
class CollisionCheckerTest : public TriggersTest {
 protected:
  // Subscribes to all four events, writing "Kind:other object" lines.
  void Listen(CollisionChecker* checker) {
    checker->OnTriggerEnterEvent.AddListener(
        [this](rs::Collider* c) { lines.push_back("TriggerEnter:" + c->gameObject()->name()); });
    checker->OnTriggerExitEvent.AddListener(
        [this](rs::Collider* c) { lines.push_back("TriggerExit:" + c->gameObject()->name()); });
    checker->OnCollisionEnterEvent.AddListener([this](const rs::Collision& c) {
      lines.push_back("CollisionEnter:" + c.gameObject->name());
      // The count is copied inside the callback because the collision is only lent to it by
      // reference.
      enterContacts = c.contactCount();
    });
    checker->OnCollisionExitEvent.AddListener([this](const rs::Collision& c) {
      lines.push_back("CollisionExit:" + c.gameObject->name());
    });
  }
  std::vector<std::string> lines;
  int enterContacts = 0;
};

TEST_F(CollisionCheckerTest, ZoneHearsABodyComeAndGo) {
  rs::GameObject* zone = Make("Zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  Listen(zone->AddComponent<CollisionChecker>());

  // The zone spans x -1 to 1 and the leader starts at -5, so the first step must report nothing.
  rs::GameObject* leader = Make("Leader", {-5, 0, 0});
  AddBox(leader, {0.5f, 0.5f, 0.5f});
  AddBody(leader, true);
  Step();
  EXPECT_TRUE(lines.empty());

  leader->transform()->SetPosition({0, 0, 0});
  Step(2);
  leader->transform()->SetPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(lines, (std::vector<std::string>{"TriggerEnter:Leader", "TriggerExit:Leader"}));
}

TEST_F(CollisionCheckerTest, ContactReportsCarryTheCollision) {
  rs::GameObject* ground = Make("Ground", {0, -0.5f, 0});
  AddBox(ground, {10, 1, 10});
  Listen(ground->AddComponent<CollisionChecker>());

  // The crate's underside starts at y = 0.5 and the ground's top is at 0. At 9.81 that fall takes
  // about 0.32 s, which leaves most of the second for resting without a second enter.
  rs::GameObject* crate = Make("Crate", {0, 1, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate, false, true);
  StepSeconds(1.0);
  ASSERT_EQ(lines, (std::vector<std::string>{"CollisionEnter:Crate"}));
  EXPECT_GT(enterContacts, 0);

  // Switching the collider off ends the contact without moving the crate, and that must still be
  // reported as an exit.
  crate->GetComponent<rs::BoxCollider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"CollisionEnter:Crate", "CollisionExit:Crate"}));
}

TEST_F(CollisionCheckerTest, SwitchedOffCheckerRaisesNothing) {
  rs::GameObject* zone = Make("Zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  auto* checker = zone->AddComponent<CollisionChecker>();
  Listen(checker);
  // The listeners are attached before the switch-off and the leader appears inside the zone, so
  // the silence comes from the checker alone.
  checker->SetEnabled(false);

  rs::GameObject* leader = Make("Leader", {0, 0, 0});
  AddBox(leader, {0.5f, 0.5f, 0.5f});
  AddBody(leader, true);
  Step(2);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace roadsquad::testing
