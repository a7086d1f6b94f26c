// What code does in the player's place is reported once, with a path that finds the same
// object again; what input or an outer action caused is not.
#include "engine/core/scripted_action.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

// Collects what ScriptedActions reports while buttons are pressed from code or clicked through a
// pointer event. The fixture adds a listener that copies each reported action into a list, and
// removes it before the world goes, because the listener holds a pointer to the fixture. The tests
// then look at the length of that list and turn the reported path back into an object.
class ScriptedActionsTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    listener = ScriptedActions::OnPerformed.AddListener(
        [this](const ScriptedAction& action) { reported.push_back(action); });
  }
  void TearDown() override {
    ScriptedActions::OnPerformed.RemoveListener(listener);
    TestWorld::TearDown();
  }
  ListenerId listener = 0;
  std::vector<ScriptedAction> reported;
};

TEST_F(ScriptedActionsTest, APathFindsTheSameObjectAmongNamesakes) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject::Create("Item", canvas->transform());
  GameObject* second = GameObject::Create("Item", canvas->transform());
  const std::string path = ScriptedActions::PathOf(second);
  // Scene name, a bar, then each object's name with its index among siblings of that name, counted
  // from 0: the second Item is #1.
  EXPECT_EQ(path, "Test|Canvas#0/Item#1");
  EXPECT_EQ(ScriptedActions::Find(path), second);
  // An index past the end, a wrong name, another scene, a bad number and an incomplete path all
  // give null, not a near match.
  for (const char* stale : {"Test|Canvas#0/Item#2", "Test|Canvas#0/Other#1", "Elsewhere|Canvas#0",
                            "Test|Canvas#x", "no bar", "Test|"})
    EXPECT_EQ(ScriptedActions::Find(stale), nullptr) << stale;
}

TEST_F(ScriptedActionsTest, APressFromCodeIsReportedOnceAndItsConsequencesNot) {
  GameObject* outer = GameObject::Create("Outer");
  GameObject* inner = GameObject::Create("Inner");
  Button* innerButton = inner->AddComponent<Button>();
  Button* outerButton = outer->AddComponent<Button>();
  // The inner press runs while the outer one is still being performed, so replaying the outer
  // press alone brings it about again.
  outerButton->onClick.AddListener([innerButton] { innerButton->Press(); });
  outerButton->Press();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].kind, ScriptedAction::Kind::PressButton);
  EXPECT_EQ(ScriptedActions::Find(reported[0].target), outer);
}

TEST_F(ScriptedActionsTest, AClickFromInputIsNotReported) {
  Button* button = GameObject::Create("Button")->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  PointerEventData data;
  button->OnPointerClick(data);
  // Shows that the click did reach the listener, so the empty list below means unreported, not
  // ignored.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace rs
