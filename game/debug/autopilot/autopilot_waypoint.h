#pragma once
// AutopilotWaypoint: one stop on a level's autopilot route. The pilot steers the leader point to
// `position` (in the route's own space, so the route moves with its level), then holds there
// until `waitFor` is met and `waitSeconds` have passed, or `timeout` runs out.

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace roadsquad {

enum class AutopilotWait {
  None,            // move on as soon as the point is reached
  GateOpen,        // every gate within `reach` of the point is open
  ChestDropped,    // every chest and building within `reach` has dropped
  EnemiesCleared,  // no living enemy within `reach`
  BossDead,        // no living boss in the level
  AmbushDone,      // every ambush within `reach` answered, its fighting bandits down
};

struct AutopilotWaypoint {
  rs::Vector3 position{0, 0, 0};
  float waitSeconds = 0;
  AutopilotWait waitFor = AutopilotWait::None;
  float reach = 12.0f;
  // Close enough to count as reached, measured on the ground plane.
  float radius = 1.5f;
  float timeout = 45.0f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("position", position);
    v.Field("waitSeconds", waitSeconds);
    v.Field("waitFor", waitFor);
    v.Field("reach", reach);
    v.Field("radius", radius);
    v.Field("timeout", timeout);
  }
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::AutopilotWait, "None", "GateOpen", "ChestDropped", "EnemiesCleared",
              "BossDead", "AmbushDone")
