#pragma once
// BulletController: a unit's muzzle. Its forward axis is the barrel; Fire takes bullets from
// the object pool at the muzzle and launches them along the aim, one bullet or a fan.
//
// The fan: with bulletsCount n below 2 one bullet leaves turned by the whole scatterAngle.
// From 2 on, h = n / 2 (whole part) and a bullet leaves at scatterAngle * i / (n - 1) for every
// i from -h to h: an odd count spreads n bullets over +-scatterAngle / 2, an even count fires
// n + 1 bullets (4 gives 5, the outer ones at +-2/3 of scatterAngle). Designers tuned the
// shotguns with this rule, so it stays.
//
// Angles turn about the vertical axis with the game's rule (x cos a - z sin a, y,
// x sin a + z cos a): a positive angle turns forward (+z) towards left (-x).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace roadsquad {

class BaseUnit;

class BulletController : public rs::Component {
  RS_COMPONENT(BulletController)

 public:
  rs::AssetRef<rs::Template> bulletTemplate;  // a Bullet template
  float scatterAngle = 0.0f;                  // degrees
  int bulletsCount = 0;

  // Fires the fan along `direction` (its vertical part is kept); each bullet carries
  // `bulletDamage` and the critical flag, and ends `bulletRange` from `character`.
  void Fire(rs::Vector3 direction, float bulletDamage, BaseUnit* character, float bulletRange,
            bool isCritical);

  // The angles, in degrees, that a muzzle with these settings fires at, in firing order.
  static std::vector<float> FanAngles(int bulletsCount, float scatterAngle);
  // `direction` normalised (zero when nearly zero) and turned by `degrees` about the vertical.
  static rs::Vector3 TurnedDirection(rs::Vector3 direction, float degrees);

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void FireBullet(rs::Vector3 direction, float angle, float bulletDamage, BaseUnit* character,
                  float bulletRange, bool isCritical);
};

}  // namespace roadsquad
