#include "game/level_objects/helicopters/rotor.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace roadsquad {

void Rotor::Awake() {
  restRotation_ = transform()->localRotation();
}

void Rotor::Update() {
  const float dt = isNeedIgnoreTimeScale ? rs::Time::unscaledDeltaTime() : rs::Time::deltaTime();
  if (!std::isfinite(speed) || rs::math::SqrMagnitude(axis) < 1e-12f) return;
  // Kept as an angle on top of the rest pose, so the blades never drift off their hub.
  angle_ = rs::math::Repeat(angle_ + speed * dt, 360.0f);
  transform()->SetLocalRotation(restRotation_ *
                                rs::math::AngleAxis(angle_, rs::math::Normalized(axis)));
}

void Rotor::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("axis", axis);
  v.Field("speed", speed);
  v.Field("isNeedIgnoreTimeScale", isNeedIgnoreTimeScale);
}

}  // namespace roadsquad
