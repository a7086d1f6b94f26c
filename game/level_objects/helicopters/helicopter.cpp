#include "game/level_objects/helicopters/helicopter.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

int Helicopter::StartHashKey() {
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

void Helicopter::Fly(const HelicopterPath& path, void (Helicopter::*onComplete)()) {
  rs::Ref<Helicopter> self(this);
  auto complete = [self, onComplete] {
    if (Helicopter* helicopter = self.Get()) (helicopter->*onComplete)();
  };
  if (path.waypoints.empty()) {
    complete();
    return;
  }
  rs::PathOptions options;
  options.type = path.pathType;
  options.local = true;
  // The path tween dies with the helicopter's transform, its target.
  rs::Tweens::Path(transform(), path.waypoints, path.duration, options)
      .SetEase(path.ease)
      .SetId(PATH_TWEEN_ID)
      .OnComplete(std::move(complete));
}

void Helicopter::LandHelicopter(std::function<void(rs::Vector3)> onLand) {
  onHelicopterLand = std::move(onLand);
  Trigger(StartHashKey());
  Fly(landPath, &Helicopter::OnLandPathComplete);
}

void Helicopter::OnLandPathComplete() {
  Trigger(LandHashKey());
  canMove = true;
  if (onHelicopterLand) {
    auto callback = onHelicopterLand;
    callback(transform()->position());
  }
}

void Helicopter::MoveHelicopterAway() {
  if (!canMove) return;
  rs::Ref<Helicopter> self(this);
  rs::Tweens::DelayedCall(helicopterFlyDelay, [self] {
    Helicopter* helicopter = self.Get();
    if (!helicopter) return;
    helicopter->Trigger(FinishHashKey());
    helicopter->Fly(helicopter->flyAwayPath, &Helicopter::OnFlyAwayPathComplete);
  }).SetId(this);
}

void Helicopter::OnFlyAwayPathComplete() {
  gameObject()->SetActive(false);
  canMove = false;
}

void Helicopter::OnDestroy() {
  // Only this helicopter's own tweens: the path id is shared with the next level's helicopters,
  // which may already be flying when this level is freed.
  rs::Tweens::Kill(this);
}

void Helicopter::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animator", animator);
  v.Field("helicopterFlyDelay", helicopterFlyDelay);
  v.Field("landPath", landPath);
  v.Field("flyAwayPath", flyAwayPath);
}

}  // namespace roadsquad
