#pragma once
// UnitReplaceParameters: an enemy's patrol and ambush settings, handed to the enemy that
// replaces it so the replacement patrols and waits the same way.

#include <utility>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

class CollisionChecker;

struct UnitReplaceParameters {
  std::vector<rs::Ref<rs::Transform>> patrolPoints;
  float patrolDelay = 0;
  bool respawnOnlyIfVisible = false;
  bool isAmbush = false;
  rs::Ref<CollisionChecker> ambushChecker;
  rs::AnimationCurve flyCurve;

  UnitReplaceParameters() = default;
  UnitReplaceParameters(std::vector<rs::Ref<rs::Transform>> patrolPointsIn, float patrolDelayIn,
                        bool respawnOnlyIfVisibleIn, bool isAmbushIn,
                        rs::Ref<CollisionChecker> ambushCheckerIn, rs::AnimationCurve flyCurveIn)
      : patrolPoints(std::move(patrolPointsIn)),
        patrolDelay(patrolDelayIn),
        respawnOnlyIfVisible(respawnOnlyIfVisibleIn),
        isAmbush(isAmbushIn),
        ambushChecker(std::move(ambushCheckerIn)),
        flyCurve(std::move(flyCurveIn)) {}
};

}  // namespace roadsquad
