#pragma once
// IAffectedByBullet: what a bullet or a blast looks for on the object it touches. Units answer
// with a hit and a push; breakable obstacles answer in their own way. Bullets find it with
// GetComponent<IAffectedByBullet>() on the touched object.

#include "engine/core/math.h"

namespace roadsquad {

class IAffectedByBullet {
 public:
  virtual ~IAffectedByBullet() = default;

  // A bullet carrying `damage` hit the object; `isCritical` marks a critical shot.
  virtual void BulletCollided(float damage, bool isCritical) = 0;
  // A blast at `explosivePosition` with this force and radius caught the object.
  virtual void Explode(float explosionForce, rs::Vector3 explosivePosition,
                       float explosiveRadius) = 0;
};

}  // namespace roadsquad
