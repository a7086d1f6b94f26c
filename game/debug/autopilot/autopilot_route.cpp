/*
 * Turns waypoints kept in a route's own space into world positions, and builds the road length,
 * the nearest-waypoint search and the joined route on them. ForLevel yields the route that the
 * other methods are then called on. Distances are taken with y set to zero, so slopes do not
 * change them.
 */
#include "game/debug/autopilot/autopilot_route.h"

#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/flow/level.h"

namespace roadsquad {

rs::Vector3 AutopilotRoute::WorldPosition(int index) const {
  return transform()->TransformPoint(waypoints.at(static_cast<size_t>(index)).position);
}

float AutopilotRoute::Length() const {
  float length = 0;
  for (int i = 1; i < static_cast<int>(waypoints.size()); ++i) {
    rs::Vector3 step = WorldPosition(i) - WorldPosition(i - 1);
    step.y = 0;
    length += glm::length(step);
  }
  return length;
}

// On a tie the lower index wins, because the comparison is strict. An empty route also gives 0, an
// index WorldPosition throws on.
int AutopilotRoute::NearestWaypoint(rs::Vector3 position) const {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
    rs::Vector3 offset = WorldPosition(i) - position;
    offset.y = 0;
    const float distance = glm::length(offset);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

AutopilotRoute* AutopilotRoute::ForLevel(Level& level) {
  static constexpr const char* JOINED_NAME = "JoinedAutopilotRoute";
  rs::GameObject* root = level.gameObject();
  std::vector<AutopilotRoute*> routes;
  root->GetComponentsInChildren(routes, true);
  // A joined route from an earlier call is returned as it is; without this check it would be
  // merged again with its own sources, doubling the waypoints.
  for (AutopilotRoute* route : routes)
    if (route->gameObject()->name() == JOINED_NAME) return route;
  if (routes.size() <= 1) return routes.empty() ? nullptr : routes.front();
  rs::GameObject* holder = rs::GameObject::Create(JOINED_NAME, root->transform());
  auto* joined = holder->AddComponent<AutopilotRoute>();
  // Hierarchy order is road order: chunks are laid one after another.
  for (AutopilotRoute* route : routes)
    for (int i = 0; i < static_cast<int>(route->waypoints.size()); ++i) {
      AutopilotWaypoint waypoint = route->waypoints[static_cast<size_t>(i)];
      waypoint.position = holder->transform()->InverseTransformPoint(route->WorldPosition(i));
      joined->waypoints.push_back(waypoint);
    }
  return joined;
}

void AutopilotRoute::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("waypoints", waypoints);
}

}  // namespace roadsquad
