#pragma once
// Helicopter: the level's start helicopter. It flies in along its landing route, lands, tells
// the level where it landed (so the crowd steps out there), and flies off along its second
// route once the crowd has left it. LevelFinishHelicopter, the one that takes the crowd out,
// builds on it.
//
//   helicopter->LandHelicopter([](rs::Vector3 landedAt) { ... });  // "Start", the landing route
//   ...                                                            // route ends: "Land"
//   helicopter->MoveHelicopterAway();  // helicopterFlyDelay later: "Finish", the route out
//
// Life: waiting -> landing -> landed (CanMove) -> leaving (still CanMove) -> gone (its object
// switched off). Each step happens once: a second landing or departure request is ignored, and
// a departure before the landing does nothing. A missing route is flown at once, so the level
// never waits for a flight that cannot happen.
//
// The routes are PathAnimation components (tween id "Path"). Destroying the helicopter ends
// its own delayed take-off and its own routes only: the next level's helicopters, already
// flying while this level is freed, share the route id and must fly on.

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/common/animation/path_animation.h"

namespace roadsquad {

class Helicopter : public rs::Component {
  RS_COMPONENT(Helicopter)

 public:
  static constexpr const char* PATH_TWEEN_ID = PathAnimation::DEFAULT_TWEEN_ID;
  static constexpr const char* START_KEY = "Start";
  static constexpr const char* LAND_KEY = "Land";
  static constexpr const char* FINISH_KEY = "Finish";
  static int StartHashKey();
  static int LandHashKey();
  static int FinishHashKey();

  enum class FlightState { Waiting, Landing, Landed, Leaving, Gone };

  rs::Ref<rs::Animator> animator;  // optional; gets "Start", "Land" and "Finish"
  // Seconds (game time) between the request to fly away and the take-off.
  float helicopterFlyDelay = 0.5f;
  rs::Ref<PathAnimation> landPath;
  rs::Ref<PathAnimation> flyAwayPath;

  // Flies in; `onHelicopterLand` (may be empty) gets the landing position (world space).
  void LandHelicopter(std::function<void(rs::Vector3)> onHelicopterLand);
  // Flies off helicopterFlyDelay seconds later, once landed; does nothing before that.
  void MoveHelicopterAway();

  // Landed and allowed to fly away (true until the route out has ended).
  bool CanMove() const { return state == FlightState::Landed || state == FlightState::Leaving; }
  FlightState State() const { return state; }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 protected:
  virtual void OnLandPathComplete();
  // The fly delay is over: "Finish" has been fired and the route out is about to start.
  virtual void OnTakeOff() {}
  virtual void OnFlyAwayPathComplete();
  void Trigger(int hash);

 private:
  void LandPath_OnComplete();
  void FlyAwayPath_OnComplete();
  void TakeOff();

  std::function<void(rs::Vector3)> onHelicopterLand;
  FlightState state = FlightState::Waiting;
};

}  // namespace roadsquad
