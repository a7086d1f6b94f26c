#pragma once
// CoinAnimationInfo: how a flight of coins looks and feels: how many coins at most, how they
// burst out, wait, bend and fly, how long after the last arrival the flight reports its end,
// and how much faster everything goes after a touch.

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

struct CoinAnimationInfo {
  // The most coins one flight shows; a smaller amount flies one coin per unit.
  int animationsCoinsCount = 10;
  // Range of the random bend of each coin's path, added to the path's midpoint.
  rs::Vector3 minBezieOffset{0.0f};
  rs::Vector3 maxBezieOffset{0.0f};
  // The flight: its duration and progress curve.
  AnimationInfo moveAnimationInfo;
  // The burst out of the start point.
  AnimationInfo startMoveAnimationInfo;
  // From the last coin's arrival to the end callback (real time).
  float delayAfterAnimation = 0.0f;
  // From a coin's creation to its flight (real time).
  float delayForStartFly = 0.4f;
  // Between two coins' creations (game time).
  float delayBetweenCoins = 0.0f;
  // The coin's scale once it has popped up.
  float normalScale = 1.0f;
  // Depth given to the render camera during a world-space flight.
  int cameraDepth = 0;
  // Speed factor after the player touches the screen.
  float coinsFlySpeedMultiply = 4.0f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("animationsCoinsCount", animationsCoinsCount);
    v.Field("minBezieOffset", minBezieOffset);
    v.Field("maxBezieOffset", maxBezieOffset);
    v.Field("moveAnimationInfo", moveAnimationInfo);
    v.Field("startMoveAnimationInfo", startMoveAnimationInfo);
    v.Field("delayAfterAnimation", delayAfterAnimation);
    v.Field("delayForStartFly", delayForStartFly);
    v.Field("delayBetweenCoins", delayBetweenCoins);
    v.Field("normalScale", normalScale);
    v.Field("cameraDepth", cameraDepth);
    v.Field("coinsFlySpeedMultiply", coinsFlySpeedMultiply);
  }
};

}  // namespace roadsquad
