/*
 * Runs a helicopter's arrival and departure as a state machine, checking each request against the
 * current state before acting on it. Route ends come back through PathAnimation's OnComplete into
 * virtual completion methods, where a subclass adds its own work. The state is set before a route
 * is played, because the handlers drop an end that arrives in any other state.
 */
#include "game/level_objects/helicopters/helicopter.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

int Helicopter::StartHashKey() {
  // The name is hashed on the first call only, and all helicopters share the result.
  static const int hash = rs::Animator::StringToHash(START_KEY);
  return hash;
}
int Helicopter::LandHashKey() {
  static const int hash = rs::Animator::StringToHash(LAND_KEY);
  return hash;
}
int Helicopter::FinishHashKey() {
  static const int hash = rs::Animator::StringToHash(FINISH_KEY);
  return hash;
}

void Helicopter::Trigger(int hash) {
  if (rs::Animator* a = animator.Get()) a->SetTrigger(hash);
}

void Helicopter::LandHelicopter(std::function<void(rs::Vector3)> onLand) {
  if (state != FlightState::Waiting) {
    rs::Log::Warning("Helicopter '" + gameObject()->name() + "' was asked to land again; ignored");
    return;
  }
  state = FlightState::Landing;
  onHelicopterLand = std::move(onLand);
  Trigger(StartHashKey());
  PathAnimation* path = landPath.Get();
  if (!path) {
    rs::Log::Warning("Helicopter '" + gameObject()->name() +
                     "' has no landing route; it lands where it is");
    OnLandPathComplete();
    return;
  }
  // Added once, when first needed: the route may be linked after this helicopter woke up.
  path->OnComplete.Remove(this, &Helicopter::LandPath_OnComplete);
  path->OnComplete.Add(this, &Helicopter::LandPath_OnComplete);
  path->Play();
}

void Helicopter::LandPath_OnComplete() {
  // One route may serve both flights: only the flight under way counts.
  if (state == FlightState::Landing) OnLandPathComplete();
}

void Helicopter::OnLandPathComplete() {
  Trigger(LandHashKey());
  // Set before the callback runs, so that a callback which calls MoveHelicopterAway at once is not
  // refused.
  state = FlightState::Landed;
  if (onHelicopterLand) {
    auto callback = onHelicopterLand;  // the callback may hand the helicopter a new one
    callback(transform()->position());
  }
}

void Helicopter::MoveHelicopterAway() {
  if (state != FlightState::Landed) return;
  // Leaving begins with the request, not with the take-off, so a second request during the delay
  // cannot schedule another take-off.
  state = FlightState::Leaving;
  rs::Ref<Helicopter> self(this);
  // The id lets OnDestroy kill the delayed call, and the Ref makes the call do nothing if the
  // helicopter no longer exists when it fires.
  rs::Tweens::DelayedCall(helicopterFlyDelay, [self] {
    if (Helicopter* helicopter = self.Get()) helicopter->TakeOff();
  }).SetId(this);
}

void Helicopter::TakeOff() {
  Trigger(FinishHashKey());
  OnTakeOff();
  PathAnimation* path = flyAwayPath.Get();
  if (!path) {
    rs::Log::Warning("Helicopter '" + gameObject()->name() +
                     "' has no route out; it leaves at once");
    OnFlyAwayPathComplete();
    return;
  }
  path->OnComplete.Remove(this, &Helicopter::FlyAwayPath_OnComplete);
  path->OnComplete.Add(this, &Helicopter::FlyAwayPath_OnComplete);
  path->Play();
}

void Helicopter::FlyAwayPath_OnComplete() {
  if (state == FlightState::Leaving) OnFlyAwayPathComplete();
}

void Helicopter::OnFlyAwayPathComplete() {
  gameObject()->SetActive(false);
  state = FlightState::Gone;
}

// Killing by this as the id ends every tween tagged with this helicopter, including those a
// subclass starts. The handlers come off before Stop, so nothing a route raises while stopping can
// reach an object being destroyed.
void Helicopter::OnDestroy() {
  rs::Tweens::Kill(this);
  for (rs::Ref<PathAnimation>* route : {&landPath, &flyAwayPath}) {
    if (PathAnimation* path = route->Get()) {
      path->OnComplete.RemoveAll(this);
      path->Stop();
    }
  }
}

void Helicopter::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animator", animator);
  v.Field("helicopterFlyDelay", helicopterFlyDelay);
  v.Field("landPath", landPath);
  v.Field("flyAwayPath", flyAwayPath);
}

}  // namespace roadsquad
