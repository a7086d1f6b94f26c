/*
 * Casts one physics ray from the eye toward the candidate and reports clear sight when nothing on
 * the blocking layers is hit.
 */
#include "game/units/line_of_sight.h"

#include "engine/physics/physics.h"
#include "game/units/base_unit.h"

namespace roadsquad {

bool LineOfSight::IsClear(rs::Vector3 eye, const BaseUnit& watcher, const BaseUnit& candidate,
                          int blockingLayers) {
  return IsClear(eye, watcher.Position(), candidate, blockingLayers);
}

bool LineOfSight::IsClear(rs::Vector3 eye, rs::Vector3 watcherAt, const BaseUnit& candidate,
                          int blockingLayers) {
  const rs::Vector3 target = candidate.Position();
  // Measured from the watcher, not the eye: with the eye 2 nearer to a candidate 10 away, the ray
  // reaches 2 past it.
  const float length = rs::math::Distance(watcherAt, target);
  return !rs::Physics::Raycast(eye, target - eye, length, blockingLayers);
}

}  // namespace roadsquad
