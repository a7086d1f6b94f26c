#pragma once
// AutopilotRoute: the way through a level for the autopilot, authored in the level template next
// to its objects. It is a designer's tool only: in normal play nothing reads it.
//
// Waypoints are listed in road order; a pilot resuming at a later checkpoint starts from the
// waypoint nearest to the leader point. A level laid out of chunks has one route per chunk;
// the pilot follows them joined, in road order.

#include <vector>

#include "engine/core/component.h"
#include "game/debug/autopilot/autopilot_waypoint.h"

namespace roadsquad {

class Level;

class AutopilotRoute : public rs::Component {
  RS_COMPONENT(AutopilotRoute)

 public:
  std::vector<AutopilotWaypoint> waypoints;

  // The waypoint's position in the world.
  rs::Vector3 WorldPosition(int index) const;
  // The index to start from for a leader standing at `position`.
  int NearestWaypoint(rs::Vector3 position) const;
  // The road's length in metres: first waypoint to last, measured on the ground.
  float Length() const;

  // The way through `level`: its route, or the routes of its chunks joined into one (made
  // once, on the level); null when it has none.
  static AutopilotRoute* ForLevel(Level& level);

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
