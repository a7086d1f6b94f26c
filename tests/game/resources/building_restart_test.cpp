// A building's cooldown across restarts of the game: the drop time it saved comes back with
// the level and is judged against the wall clock when the leader point walks in again.

#include "game/level_objects/resources/chest_clock.h"
#include "game/level_objects/resources/resources_building.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

class BuildingRestartTest : public FlowTestWorld {
 protected:
  void TearDown() override {
    ChestClock::SetNowForTests(std::nullopt);
    FlowTestWorld::TearDown();
  }
  ResourcesBuilding* Building() const {
    return dynamic_cast<ResourcesBuilding*>(CurrentLevel()->resourcesBuildings[0].Get());
  }
  // Walks the leader point onto the building (chest 0 of the fixture level, 600 s cooldown).
  void EnterBuilding() {
    DriveLeaderAside();
    DriveLeaderTo(Building()->transform()->position());
  }
};

TEST_F(BuildingRestartTest, ACooldownOfTenMinutesHoldsAcrossRestartsByTheWallClock) {
  const DateTime dropped = DateTime::Now();
  ChestClock::SetNowForTests(dropped);
  Launch();
  WaitForLanding();
  EnterBuilding();
  StepSeconds(0.6);
  ASSERT_TRUE(Building()->HasEverDropped());

  struct Case {
    double secondsLater;
    bool opens;
  };
  for (const Case& c : {Case{300, false}, Case{601, true}}) {
    SCOPED_TRACE(c.secondsLater);
    ChestClock::SetNowForTests(dropped.AddSeconds(c.secondsLater));
    Restart();
    WaitForLanding();
    ASSERT_TRUE(Building()->HasEverDropped());
    EnterBuilding();
    EXPECT_EQ(Building()->IsOpening(), c.opens);
  }
  // The new drop is the one kept.
  StepSeconds(0.6);
  const LevelSavedInfo record = StoredRecord();
  const DateTime* stored = record.buildingsDropTime.Find(0);
  ASSERT_NE(stored, nullptr);
  EXPECT_NEAR(DateTime::SecondsBetween(dropped.AddSeconds(601), *stored), 0.0, 1.0);
}

}  // namespace
}  // namespace roadsquad::test
