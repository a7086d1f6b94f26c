#pragma once
// The testers' per-level helpers:
//   DebugLevelBehaviour (on a level): a level reached through the debug window's "go to level"
//     starts with the currencies set here (stored and shown), so each level can be tried with
//     the money it was balanced for. FillGateByDefaultCurve gives every gate below it one
//     stack curve (an editing aid).
//   DebugLevelController (in the game scene): desktop keys. Left Shift + 1..5 buys an upgrade
//     level of Soldier, Sniper, RocketBomber, Shotgun or Tank.

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace roadsquad {

class DebugLevelBehaviour : public rs::Component {
  RS_COMPONENT(DebugLevelBehaviour)

 public:
  int moneyCount = 0;
  int oilCount = 0;
  int steelCount = 0;
  rs::AnimationCurve gateCoefficientCurve;
  float gateMaxCoefficientDuration = 0.0f;

  void FillGateByDefaultCurve();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
};

class DebugLevelController : public rs::Component {
  RS_COMPONENT(DebugLevelController)

 public:
  void Update() override;
};

}  // namespace roadsquad
