/*
 * Turns a key press into a lobbed shell. FixedUpdate calls Atack, which runs Shot and sets the
 * animation trigger; Shot places the marker, aims the shooter and barrel, and gets the speed from
 * LaunchSpeed. Launch then creates the shell, at once or after a wait. The aiming has to come
 * before Launch, which reads the barrel's position and direction when it runs.
 */
#include "game/enemies/tank_shoot_logic.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/common/custom_debug.h"

namespace roadsquad {

namespace {

// The marker sits just above the ground so it does not flicker into it.
constexpr float kMarkerHeight = 0.1f;

}  // namespace

int TankShootLogic::AtackHash() {
  static const int hash = rs::Animator::StringToHash(ATACK_KEY);
  return hash;
}

TankShootLogic::TankShootLogic() : g(rs::Physics::gravity().y) {}

void TankShootLogic::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("shootEffect", shootEffect);
  v.Field("delay", delay);
  v.Field("coef", coef);
  v.Field("bullet", bullet);
  v.Field("bulletPosition", bulletPosition);
  v.Field("animator", animator);
  v.Field("offset", offset);
  v.Field("power", power);
  v.Field("AngleInDegrees", AngleInDegrees);
}

void TankShootLogic::Awake() {
  // The project's physics settings are read by now; at construction they may not have been.
  g = rs::Physics::gravity().y;
}

void TankShootLogic::FixedUpdate() {
  if (!rs::Input::GetKeyDown(rs::KeyCode::Z)) return;
  const uint64_t frame = rs::Time::frameCount();
  if (frame == lastShotFrame) return;
  lastShotFrame = frame;
  Atack();
}

// The animation is triggered even when Shot finds no launch speed and fires nothing.
void TankShootLogic::Atack() {
  Shot();
  if (rs::Animator* shooter = animator.Get()) shooter->SetTrigger(AtackHash());
}

// Example: distance 10, height 0, 45 degrees and gravity -9.81 give a denominator of 0.5 * 2 * (0
// - 10) = -10, so the speed is sqrt(98.1), about 9.9.
float TankShootLogic::LaunchSpeed(float distance, float height, float angleDegrees, float gravity) {
  const float theta = angleDegrees * rs::math::kDeg2Rad;
  const float cosine = std::cos(theta);
  const float denominator = cosine * cosine * 2.0f * (height - distance * std::tan(theta));
  // Near zero the division would blow up; this happens when the spot lies on the straight line of
  // the barrel's angle.
  if (std::fabs(denominator) < 1e-6f) return 0;
  const float speed = std::sqrt(std::fabs(distance * distance * gravity / denominator));
  return std::isfinite(speed) ? speed : 0.0f;
}

void TankShootLogic::Shot() {
  const rs::Vector3 own = transform()->position();
  // Only x and z of the offset count, along world axes whatever way the shooter faces; the spot's
  // height is fixed.
  const rs::Vector3 spot{own.x + offset.x, kMarkerHeight, own.z + offset.z};
  if (shootEffect.IsSet()) rs::Instantiate(shootEffect, spot, rs::math::kIdentity);
  const rs::Vector3 flat{spot.x - own.x, 0, spot.z - own.z};
  if (rs::math::SqrMagnitude(flat) > 1e-10f)
    transform()->SetRotation(rs::math::LookRotation(rs::math::Normalized(flat), rs::math::kUp));

  const float distance = rs::math::Magnitude(flat);
  CustomDebug::Log("TankShootLogic: distance ", distance);
  // Negative when the shooter stands above the marker: at y = 1.6 it is 0.1 - 1.6 = -1.5.
  const float height = spot.y - own.y;
  const float speed = LaunchSpeed(distance, height, AngleInDegrees, g);
  if (rs::Transform* barrel = bulletPosition.Get())
    barrel->SetLocalEulerAngles({-AngleInDegrees, 0, 0});
  // A zero horizontal offset also ends here, since distance 0 gives speed 0.
  if (!(speed > 0)) {
    CustomDebug::LogWarning("TankShootLogic: no launch speed reaches the spot at ", AngleInDegrees,
                            " degrees");
    return;
  }

  // With delay 2 and coef 0.1, a spot 15 away waits 0.5 seconds; at 25 the result is -0.5 and the
  // shell leaves at once.
  const float wait = delay - distance * coef;
  // The shooter may be destroyed during the wait, so the delayed call goes through a handle.
  rs::Ref<TankShootLogic> self(this);
  auto launch = [self, speed] {
    if (TankShootLogic* shooter = self.Get()) shooter->Launch(speed);
  };
  if (wait > 0)
    rs::Tweens::DelayedCall(wait, launch, /*ignoreTimeScale=*/true).SetId(this);
  else
    launch();
}

void TankShootLogic::Launch(float speed) {
  rs::Transform* barrel = bulletPosition.Get();
  if (!barrel || !bullet.IsSet()) return;
  rs::GameObject* shell = rs::Instantiate(bullet, barrel->position(), rs::math::kIdentity);
  if (!shell) return;
  // A power of 1 keeps the computed speed; other values make the shell miss the marked spot.
  if (auto* body = shell->GetComponent<rs::Rigidbody>())
    body->SetVelocity(barrel->forward() * speed * power);
}

}  // namespace roadsquad
