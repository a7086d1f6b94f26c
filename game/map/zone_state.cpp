#include "game/map/zone_state.h"

#include <algorithm>

namespace roadsquad {

int CurrentMapZoneIndex(int savedLevelIndex, int zoneCount) {
  // std::clamp with max < min is undefined; fewer than three zones conquer the first.
  return std::max(0, std::min(savedLevelIndex - 1, zoneCount - 3));
}

std::vector<ZoneState> MapZoneStates(int savedLevelIndex, int zoneCount) {
  std::vector<ZoneState> states;
  const int current = CurrentMapZoneIndex(savedLevelIndex, zoneCount);
  for (int k = 0; k < zoneCount; ++k) {
    if (k < current)
      states.push_back(ZoneState::FullyOpen);
    else if (k == current)
      states.push_back(ZoneState::RecentlyOpen);
    else if (k == current + 1)
      states.push_back(ZoneState::Enemy);
    else
      states.push_back(ZoneState::Closed);
  }
  return states;
}

}  // namespace roadsquad
