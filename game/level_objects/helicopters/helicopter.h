#pragma once
// Helicopter: the level's start helicopter. It flies in along its landing path, lands, tells
// the level where it landed (so the crowd steps out there), and flies away along its second
// path once the crowd has left it. LevelFinishHelicopter, the one that takes the crowd out,
// builds on it.
//
// The two flights are path tweens through designer-set waypoints, given in the helicopter's
// parent space (the level), so a level can be placed anywhere.

#include <functional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_path.h"

namespace roadsquad {

// One flight: from wherever the helicopter is through the waypoints, in `duration` seconds.
struct HelicopterPath {
  std::vector<rs::Vector3> waypoints;
  float duration = 2.0f;
  rs::PathType pathType = rs::PathType::CatmullRom;
  rs::Ease ease = rs::Ease::InOutSine;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("waypoints", waypoints);
    v.Field("duration", duration);
    v.Field("pathType", pathType);
    v.Field("ease", ease);
  }
};

class Helicopter : public rs::Component {
  RS_COMPONENT(Helicopter)

 public:
  static constexpr const char* PATH_TWEEN_ID = "Path";
  static constexpr const char* START_KEY = "Start";
  static constexpr const char* LAND_KEY = "Land";
  static constexpr const char* FINISH_KEY = "Finish";
  static int StartHashKey();
  static int LandHashKey();
  static int FinishHashKey();

  rs::Ref<rs::Animator> animator;
  // Seconds (game time) between the request to fly away and the take-off.
  float helicopterFlyDelay = 0.5f;
  HelicopterPath landPath;
  HelicopterPath flyAwayPath;

  // Flies in; `onHelicopterLand` (may be empty) gets the landing position.
  void LandHelicopter(std::function<void(rs::Vector3)> onHelicopterLand);
  // Flies off after helicopterFlyDelay, once landed; does nothing before that.
  void MoveHelicopterAway();

  bool CanMove() const { return canMove; }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 protected:
  virtual void OnLandPathComplete();
  virtual void OnFlyAwayPathComplete();
  void Trigger(int hash);

 private:
  void Fly(const HelicopterPath& path, void (Helicopter::*onComplete)());

  std::function<void(rs::Vector3)> onHelicopterLand;
  bool canMove = false;
};

}  // namespace roadsquad
