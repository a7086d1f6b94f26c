/*
 * Places a route's waypoints in the world and finds the one nearest to a point on the ground.
 */
#include "game/debug/autopilot/autopilot_route.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace roadsquad {

rs::Vector3 AutopilotRoute::WorldPosition(int index) const {
  // at() throws for an index outside the list, and a negative one turns into a huge size_t and
  // throws too.
  return transform()->TransformPoint(waypoints.at(static_cast<size_t>(index)).position);
}

int AutopilotRoute::NearestWaypoint(rs::Vector3 position) const {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
    rs::Vector3 offset = WorldPosition(i) - position;
    offset.y = 0;
    const float distance = glm::length(offset);
    // On a tie the earlier waypoint wins. An empty route returns 0, so callers must check for
    // waypoints first.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void AutopilotRoute::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("waypoints", waypoints);
}

}  // namespace roadsquad
