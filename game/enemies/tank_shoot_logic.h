#pragma once
// TankShootLogic: a small ballistic shooter for trying out lobbed shells. Pressing Z marks a
// spot on the ground at `offset` from the shooter, turns the shooter toward it, tilts the
// barrel up by AngleInDegrees and, after a delay that shortens with the distance, lobs a copy
// of `bullet` with the launch speed that reaches the spot at that angle under gravity:
//
//   v = sqrt(|a² g / (cos²θ · 2 · (h − a tan θ))|)
//
// with a the horizontal distance, h the spot's height over the shooter and g the vertical
// gravity. A spot that no speed can reach at that angle (h = a tan θ) fires nothing.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace rs {
class Animator;
class Transform;
}  // namespace rs

namespace roadsquad {

class TankShootLogic : public rs::Component {
  RS_COMPONENT(TankShootLogic)

 public:
  static constexpr const char* ATACK_KEY = "Atack";
  static int AtackHash();

  rs::AssetRef<rs::Template> shootEffect;  // the marker on the ground
  float delay = 0;
  float coef = 0;                         // seconds of delay taken off per metre of distance
  rs::AssetRef<rs::Template> bullet;      // a template with a rigid body
  rs::Ref<rs::Transform> bulletPosition;  // the barrel
  rs::Ref<rs::Animator> animator;
  rs::Vector3 offset{0.0f};  // where the spot lies from the shooter
  float power = 1;
  float AngleInDegrees = 50;
  float g = 0;  // vertical gravity, taken when the shooter is created

  TankShootLogic();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  void Atack();
  void Shot();
  // The launch speed reaching a spot `distance` away and `height` up at `angleDegrees` under
  // `gravity` (negative down); 0 when no speed reaches it.
  static float LaunchSpeed(float distance, float height, float angleDegrees, float gravity);

 private:
  void Launch(float speed);

  // A press is one shot even when a slow frame runs several physics steps.
  uint64_t lastShotFrame = UINT64_MAX;
};

}  // namespace roadsquad
