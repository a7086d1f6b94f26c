#pragma once
// LevelFinishHelicopter: the helicopter that takes the crowd out of the level. It waits with
// its boarding trigger off and its pointer arrow hidden, lands when the main boss has died,
// then opens the trigger and fades the arrow in. When the leader point enters the trigger the
// level counts as won (OnHelicopterEnter, before anybody boards), the leader point stops,
// respawning ends, and the living units walk the boarding path one after another,
// soldierMoveDelay apart, vanishing at its end. helicopterFlyDelay after the last one has set
// off the helicopter flies away; when that route ends it raises OnHelicopterFlyAway and the
// level asks for the next one.
//
// Units jostling at the door may not all reach the end of the path in time; whoever is still
// outside when the helicopter lifts off is taken aboard then, so nobody is left standing by
// the road. Boarding happens once. The trigger is `collider`: on this object, or on another object
// that carries a CollisionChecker to report it. The arrow is any renderer whose material blends
// alpha; its designed alpha is read on creation.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/level_objects/helicopters/helicopter.h"

namespace roadsquad {

class CollisionChecker;
class FollowerPlayer;

class LevelFinishHelicopter : public Helicopter {
  RS_COMPONENT(LevelFinishHelicopter)

 public:
  rs::Event<> OnHelicopterEnter;
  rs::Event<> OnHelicopterFlyAway;

  rs::Ref<rs::Collider> collider;  // the boarding trigger; the collider on this object when not set
  std::vector<rs::Ref<rs::Transform>> transformToMove;  // the boarding path, in order
  float soldierMoveDelay = 0.2f;                        // seconds between two units setting off
  rs::Ref<rs::Renderer> arrowSprite;                    // optional pointer arrow
  float arrowFadeDuration = 0.3f;

  // The arrow's designed alpha, read on creation (1 without an arrow).
  float StartArrowFade() const { return startArrowFade; }
  float ArrowAlpha() const;
  bool IsBoarding() const { return isBoarding; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(rs::Collider* other) override;

 protected:
  void OnLandPathComplete() override;
  void OnTakeOff() override;
  void OnFlyAwayPathComplete() override;

 private:
  void BoardingZone_OnTriggerEnterEvent(rs::Collider* other);
  void FlyAway();
  void FadeArrow(float alpha);
  void SetArrowAlpha(float alpha);

  float startArrowFade = 1.0f;
  bool isBoarding = false;
  rs::Tween arrowFade;
  rs::Ref<CollisionChecker> boardingZone;              // set when the trigger is on another object
  std::vector<rs::Ref<FollowerPlayer>> boardingUnits;  // those sent along the path so far
};

}  // namespace roadsquad
