#include "game/level_objects/helicopters/level_finish_helicopter.h"

#include "engine/tween/tween.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

void LevelFinishHelicopter::Awake() {
  if (!collider) collider = GetComponent<rs::Collider>();
  if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
}

void LevelFinishHelicopter::OnLandPathComplete() {
  Helicopter::OnLandPathComplete();
  if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(true);
}

void LevelFinishHelicopter::OnTriggerEnter(rs::Collider* other) {
  if (isBoarding || !PointToFollow::FromCollider(other)) return;
  FlyAway();
}

void LevelFinishHelicopter::FlyAway() {
  isBoarding = true;
  OnHelicopterEnter();
  PlayerController* crowd = PlayerController::Current();
  if (crowd) {
    if (PointToFollow* leader = crowd->MainPointToFollow()) leader->SetCanMove(false);
    crowd->SetFriendlyRespawnEnabled(false);
  }
  // One unit sets off along transformToMove every soldierMoveDelay, the first after one delay;
  // the helicopter leaves once the last one is on its way.
  rs::Sequence boarding = rs::Tweens::CreateSequence().SetId(this);
  const int units = crowd ? crowd->AliveCharacters() : 0;
  for (int i = 0; i < units; ++i) boarding.AppendInterval(soldierMoveDelay);
  rs::Ref<LevelFinishHelicopter> self(this);
  boarding.AppendCallback([self] {
    if (self) self->MoveHelicopterAway();
  });
}

void LevelFinishHelicopter::OnFlyAwayPathComplete() {
  Helicopter::OnFlyAwayPathComplete();
  OnHelicopterFlyAway();
}

void LevelFinishHelicopter::VisitFields(rs::FieldVisitor& v) {
  Helicopter::VisitFields(v);
  v.Field("collider", collider);
  v.Field("transformToMove", transformToMove);
  v.Field("soldierMoveDelay", soldierMoveDelay);
}

}  // namespace roadsquad
