#pragma once
// ZoneState: how a zone of the world map looks, derived from the saved level index each time
// the map starts (the map saves nothing). MapZoneStates gives every zone's state:
//
//   c = clamp(savedLevelIndex - 1, 0, zoneCount - 3)     the zone just conquered
//   zone k < c: FullyOpen, k == c: RecentlyOpen, k == c + 1: Enemy, k > c + 1: Closed
//
// so the last two zones never become the zone just conquered. Zone k belongs to the level of
// index k + 1. With fewer than three zones, c is 0.

#include <vector>

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class ZoneState { Closed = 0, RecentlyOpen = 1, FullyOpen = 2, Enemy = 3 };
enum class MapDetailType { None = 0, Boss = 1 };

// The index of the zone just conquered for a saved level index.
int CurrentMapZoneIndex(int savedLevelIndex, int zoneCount);
std::vector<ZoneState> MapZoneStates(int savedLevelIndex, int zoneCount);

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::ZoneState, "Closed", "RecentlyOpen", "FullyOpen", "Enemy")
RS_ENUM_NAMES(roadsquad::MapDetailType, "None", "Boss")
