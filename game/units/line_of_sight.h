#pragma once
// LineOfSight: the clear-sight test of the detection triggers. A ray leaves the trigger's own
// position toward the candidate's position, as long as the distance between the two units;
// sight is clear when it meets no collider of the blocking layers.

#include "engine/core/math.h"

namespace roadsquad {

class BaseUnit;

struct LineOfSight {
  // `eye` is where the ray starts (the trigger), `watcher` the unit whose distance to
  // `candidate` sets the ray's length.
  static bool IsClear(rs::Vector3 eye, const BaseUnit& watcher, const BaseUnit& candidate,
                      int blockingLayers);
  // The same, with the watcher's position already read (`watcherAt`), for a trigger that
  // tests many candidates in one go.
  static bool IsClear(rs::Vector3 eye, rs::Vector3 watcherAt, const BaseUnit& candidate,
                      int blockingLayers);
};

}  // namespace roadsquad
