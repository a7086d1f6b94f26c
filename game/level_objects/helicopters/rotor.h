#pragma once
// Rotor: turns its object about a local axis at a steady rate, on top of the pose it had at
// creation (a helicopter's main and tail rotors). Game time by default, so a paused game
// stops the blades too.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace roadsquad {

class Rotor : public rs::Component {
  RS_COMPONENT(Rotor)

 public:
  rs::Vector3 axis{0, 1, 0};
  // Degrees per second; negative turns the other way.
  float speed = 900.0f;
  bool isNeedIgnoreTimeScale = false;

  // Degrees turned so far, within [0, 360).
  float Angle() const { return angle_; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  rs::Quaternion restRotation_ = rs::math::kIdentity;
  float angle_ = 0.0f;
};

}  // namespace roadsquad
