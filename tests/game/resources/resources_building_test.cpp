// Resource buildings: opening while the leader point stays, the progress image, the wall-clock
// cooldown (also for a drop time handed back after a restart), one-off buildings.

#include <vector>

#include "tests/game/resources/resources_test_support.h"

namespace roadsquad::testing {
namespace {

// Drives a building made in code by moving a leader point in and out of its trigger, and records
// every drop event in a shared list. Two clocks are at work: StepFor advances game time, which
// fills the opening progress, while the cooldown follows the wall clock, which stays at NOW until
// a test sets it. A closed building is judged when the leader comes in, so tests move the leader
// away, change the clock, and then bring it back.
class ResourcesBuildingTest : public ResourcesTest {
 protected:
  // The trigger is a 4 m box around this point, reaching from z = 8 to z = 12. The leader has a
  // radius of 0.3, so it is well outside when at AWAY.
  static constexpr rs::Vector3 AT{0, 0, 10};
  static constexpr rs::Vector3 AWAY{0, 0, 0};

  void SetUp() override {
    ResourcesTest::SetUp();
    leader = MakeLeader(AWAY);
  }
  // One drop throws 2 items worth 3 oil, so the stored balance grows by 6 each time.
  ResourcesBuilding* Building(float openTime, float rewardTimer, bool isOneOff = false) {
    ResourcesBuilding* building = MakeBuilding(AT, openTime, rewardTimer, isOneOff);
    ResourceToDrop entry;
    entry.resourceToDrop.Set(ItemTemplate(ResourceType::Oil));
    entry.resourceAmount = 3;
    entry.resourcesToDrop = 2;
    building->resourcesToDrop = {entry};
    building->OnResourcesDropped.AddListener(
        [this](int index, DateTime time) { drops.emplace_back(index, time); });
    return building;
  }
  static float Fill(const ResourcesBuilding* building) {
    return building->openProgressImage->fillAmount();
  }

  PointToFollow* leader = nullptr;
  std::vector<std::pair<int, DateTime>> drops;
};

TEST_F(ResourcesBuildingTest, TheCooldownIsJudgedByTheWallClockWhenTheLeaderComesIn) {
  struct Case {
    const char* name;
    std::optional<double> droppedSecondsAgo;  // none: never dropped
    bool opens;
  };
  const Case cases[] = {
      {"never dropped", std::nullopt, true},
      {"5 minutes ago", 300, false},
      {"a moment too soon", 599, false},
      {"10 minutes and a second ago", 601, true},
      {"yesterday", 86400, true},
      // A clock put back below the drop time waits for it to come round again.
      {"in the future", -60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cooldown is 600 s, so 599 and 601 lie on either side of the limit. The future case
    // passes NOW plus 60 s, which makes the elapsed time -60 and keeps the building shut.
    ResourcesBuilding* building = Building(0.5f, 600);
    // As the level hands it back after a restart.
    building->Initialize(
        2, c.droppedSecondsAgo ? NOW.AddSeconds(-*c.droppedSecondsAgo) : DateTime::MinValue());
    // The buildings of all cases append to the same list, so the previous case's drop has to go.
    drops.clear();
    MoveLeader(leader, AT);
    // Checked before the opening time has run: the cooldown is decided on entry, not at the moment
    // of the drop.
    EXPECT_EQ(building->IsOpening(), c.opens);
    StepFor(0.7f);
    EXPECT_EQ(drops.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      // The event carries the index given to Initialize and the pinned clock's time, so exact
      // equality is possible.
      EXPECT_EQ(drops[0], std::make_pair(2, NOW));
    }
    MoveLeader(leader, AWAY);
    rs::Destroy(building->gameObject());
    Step();
  }
}

TEST_F(ResourcesBuildingTest, ItRefillsOnlyAfterItsCooldownHasPassed) {
  ResourcesBuilding* building = Building(0.3f, 600);
  building->Initialize(0, DateTime::MinValue());
  MoveLeader(leader, AT);
  StepFor(0.5f);
  ASSERT_EQ(drops.size(), 1u);
  // Staying does not open it again, and nor does coming back five minutes later.
  StepFor(1);
  MoveLeader(leader, AWAY);
  // 300 s is half the cooldown. The seconds stepped so far do not count towards it, as they leave
  // the wall clock alone.
  ChestClock::SetNowForTests(NOW.AddSeconds(300));
  MoveLeader(leader, AT);
  StepFor(0.5f);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_FALSE(building->IsOpening());

  MoveLeader(leader, AWAY);
  // Counted from the first drop at NOW. The refused visit at 300 s must not have restarted the
  // cooldown, or 601 would still be too early.
  ChestClock::SetNowForTests(NOW.AddSeconds(601));
  MoveLeader(leader, AT);
  StepFor(0.5f);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1].second, NOW.AddSeconds(601));
  // Two drops of 2 items worth 3 each.
  EXPECT_EQ(StoredBalance(ResourceType::Oil), 12);
}

TEST_F(ResourcesBuildingTest, TheProgressFillsWhileTheLeaderStaysAndEmptiesWhenItLeaves) {
  ResourcesBuilding* building = Building(1.0f, 0);
  // MakeChest sets the fill to 0.7 before the building wakes, so zero here shows that waking
  // emptied it.
  EXPECT_FLOAT_EQ(Fill(building), 0);
  MoveLeader(leader, AT);
  StepFor(0.5f);
  EXPECT_NEAR(building->OpenProgress(), 0.5f, 0.05f);
  EXPECT_NEAR(Fill(building), 0.5f, 0.05f);

  MoveLeader(leader, AWAY);
  EXPECT_FALSE(building->IsOpening());
  EXPECT_FLOAT_EQ(building->OpenProgress(), 0);
  EXPECT_FLOAT_EQ(Fill(building), 0);

  // Back in, it starts again from nothing.
  MoveLeader(leader, AT);
  // If the first 0.5 s had been kept, the total would be 1.2 s and the building would have
  // dropped. From nothing, 0.7 s is short of the 1 s needed and the next 0.4 s completes it.
  StepFor(0.7f);
  EXPECT_TRUE(drops.empty());
  StepFor(0.4f);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_FLOAT_EQ(Fill(building), 1);  // full until the leader walks off
  MoveLeader(leader, AWAY);
  EXPECT_FLOAT_EQ(Fill(building), 0);
}

TEST_F(ResourcesBuildingTest, CrowdMembersDoNotOpenIt) {
  ResourcesBuilding* building = Building(0.2f, 0);
  // Stands in the trigger for five times the opening time, with no cooldown that could be the
  // reason for staying shut.
  MakeUnit<ProbeFollower>("Unit", AT);
  StepFor(1);
  EXPECT_FALSE(building->IsOpening());
  EXPECT_TRUE(drops.empty());
}

TEST_F(ResourcesBuildingTest, AOneOffBuildingWithASavedDropIsShownOpenedAndNeverRefills) {
  ResourcesBuilding* building = Building(0.2f, 0, /*isOneOff=*/true);
  // Dropped thirty days ago with a cooldown of zero, so being one-off is the sole thing that keeps
  // it closed.
  building->Initialize(0, NOW.AddSeconds(-86400 * 30));
  // Gives the animator a step to reach the Opened state.
  Step();
  EXPECT_TRUE(IsOpened(building));
  MoveLeader(leader, AT);
  StepFor(1);
  EXPECT_FALSE(building->IsOpening());
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(StoredBalance(ResourceType::Oil), 0);
}

TEST_F(ResourcesBuildingTest, AOneOffBuildingDropsOnceInASession) {
  ResourcesBuilding* building = Building(0.2f, 0, /*isOneOff=*/true);
  building->Initialize(0, DateTime::MinValue());
  EXPECT_FALSE(IsOpened(building));
  MoveLeader(leader, AT);
  StepFor(0.4f);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_TRUE(IsOpened(building));
  MoveLeader(leader, AWAY);
  // A day later and with no cooldown, an ordinary building would open again.
  ChestClock::SetNowForTests(NOW.AddSeconds(86400));
  MoveLeader(leader, AT);
  StepFor(1);
  EXPECT_EQ(drops.size(), 1u);
}

TEST_F(ResourcesBuildingTest, ComingBackWhileTheItemsAreOnTheirWayDoesNotOpenItAgain) {
  ResourcesBuilding* building = Building(0.2f, 600);
  // Opening takes 0.2 s and the items follow a second later, so at 0.3 s the drop is still
  // pending.
  building->resourcesDropDelay = 1;
  MoveLeader(leader, AT);
  StepFor(0.3f);
  ASSERT_TRUE(building->IsDropPending());
  MoveLeader(leader, AWAY);
  MoveLeader(leader, AT);
  EXPECT_FALSE(building->IsOpening());
  // Long enough for the pending drop to arrive and for a wrongly started second opening to show up
  // as another drop.
  StepFor(2);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(StoredBalance(ResourceType::Oil), 6);
}

}  // namespace
}  // namespace roadsquad::testing
