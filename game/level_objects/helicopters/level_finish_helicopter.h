#pragma once
// LevelFinishHelicopter: the helicopter that takes the crowd out of the level. It lands when the
// main boss has died and opens its boarding trigger. When the leader point enters it the level
// counts as won (OnHelicopterEnter), the crowd stops and boards one unit after another along
// the boarding path, and the helicopter flies off; when that flight ends it raises
// OnHelicopterFlyAway and the level asks for the next one.
//
// The boarding trigger is the collider on the helicopter's own object.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/level_objects/helicopters/helicopter.h"

namespace roadsquad {

class LevelFinishHelicopter : public Helicopter {
  RS_COMPONENT(LevelFinishHelicopter)

 public:
  rs::Event<> OnHelicopterEnter;
  rs::Event<> OnHelicopterFlyAway;

  rs::Ref<rs::Collider> collider;  // the boarding trigger; the collider on this object when not set
  std::vector<rs::Ref<rs::Transform>> transformToMove;  // the boarding path, in order
  float soldierMoveDelay = 0.2f;                        // seconds between two units setting off

  bool IsBoarding() const { return isBoarding; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter(rs::Collider* other) override;

 protected:
  void OnLandPathComplete() override;
  void OnFlyAwayPathComplete() override;

 private:
  void FlyAway();

  bool isBoarding = false;
};

}  // namespace roadsquad
