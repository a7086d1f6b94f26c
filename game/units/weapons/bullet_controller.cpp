/*
 * Turns one shot into one or more pooled bullets. Fire gets the list of turns from FanAngles and
 * runs FireBullet once per angle. There TurnedDirection normalises and turns the aim, the pool
 * supplies a bullet at the muzzle facing that way, and the bullet is initialised before it is
 * launched.
 */
#include "game/units/weapons/bullet_controller.h"

#include "engine/core/transform.h"
#include "engine/pool/pool.h"
#include "game/common/extensions.h"
#include "game/units/weapons/bullet.h"

namespace roadsquad {

namespace {
// At or below this length a direction counts as zero, which avoids dividing by a length close to
// zero.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
}  // namespace

std::vector<float> BulletController::FanAngles(int bulletsCount, float scatterAngle) {
  // Also covers zero and negative counts, and keeps the divisor bulletsCount - 1 below from being
  // zero.
  if (bulletsCount < 2) return {scatterAngle};
  const int half = bulletsCount / 2;
  std::vector<float> angles;
  angles.reserve(static_cast<size_t>(2 * half + 1));
  // Three bullets over 30 degrees give half = 1 and the angles -15, 0 and 15.
  for (int i = -half; i <= half; ++i)
    angles.push_back(scatterAngle * static_cast<float>(i) / static_cast<float>(bulletsCount - 1));
  return angles;
}

rs::Vector3 BulletController::TurnedDirection(rs::Vector3 direction, float degrees) {
  const float length = rs::math::Magnitude(direction);
  const rs::Vector3 unit = length > MIN_DIRECTION_LENGTH ? direction / length : rs::math::kZero;
  return Extensions::RotatePointByYAxis(unit, degrees * rs::math::kDeg2Rad);
}

void BulletController::Fire(rs::Vector3 direction, float bulletDamage, BaseUnit* character,
                            float bulletRange, bool isCritical) {
  for (float angle : FanAngles(bulletsCount, scatterAngle))
    FireBullet(direction, angle, bulletDamage, character, bulletRange, isCritical);
}

void BulletController::FireBullet(rs::Vector3 direction, float angle, float bulletDamage,
                                  BaseUnit* character, float bulletRange, bool isCritical) {
  const rs::Vector3 turned = TurnedDirection(direction, angle);
  // A zero aim leaves the bullet unturned (LookRotation gives the identity).
  Bullet* bullet = rs::Pool::SpawnAs<Bullet>(bulletTemplate, transform()->position(),
                                             rs::math::LookRotation(turned));
  // Without a bullet this angle is skipped, and the rest of the fan still fires.
  if (!bullet) return;
  bullet->Initialize(character, isCritical);
  bullet->Fire(rs::math::Normalized(turned), bulletDamage, character, bulletRange);
}

void BulletController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("scatterAngle", scatterAngle);
  v.Field("bulletsCount", bulletsCount);
}

}  // namespace roadsquad
