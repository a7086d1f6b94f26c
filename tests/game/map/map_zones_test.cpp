// The zones of the world map take their states from the saved level index alone: the zone just
// conquered is the one of the level before the saved index, clamped so the last two zones are
// never it; it shows the defeated boss dying away, the next one the enemy, the rest as won or
// still closed. Every level that ships has its zone.
#include "game/map/zone_state.h"
#include <gtest/gtest.h>

#include <vector>

namespace roadsquad::test {
namespace {

using S = ZoneState;

struct StateCase {
  int savedLevelIndex;
  int zoneCount;
  std::vector<ZoneState> states;
};

TEST(MapZoneStates, FollowFromTheSavedIndexAlone) {
  const StateCase cases[] = {
      {0, 5, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed, S::Closed}},
      {1, 5, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed, S::Closed}},
      {2, 5, {S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed, S::Closed}},
      {3, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      // The last level and past it: the last two zones never become the zone just won.
      {4, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      {5, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      {5, 6, {S::FullyOpen, S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      // A damaged store's negative index, and maps too small for the rule.
      {-7, 4, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed}},
      {3, 2, {S::RecentlyOpen, S::Enemy}},
      {3, 1, {S::RecentlyOpen}},
      {3, 0, {}},
  };
  for (const StateCase& c : cases)
    EXPECT_EQ(MapZoneStates(c.savedLevelIndex, c.zoneCount), c.states)
        << "saved index " << c.savedLevelIndex << ", " << c.zoneCount << " zones";
}

}  // namespace
}  // namespace roadsquad::test
