#pragma once
// MinMaxVector3: a designer-set box of positions or offsets, with a random point inside it.

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace roadsquad {

struct MinMaxVector3 {
  rs::Vector3 minValue{0, 0, 0};
  rs::Vector3 maxValue{0, 0, 0};

  MinMaxVector3() = default;
  MinMaxVector3(rs::Vector3 min, rs::Vector3 max) : minValue(min), maxValue(max) {}

  // Every axis drawn uniformly between the two bounds.
  rs::Vector3 RandomValue() const;
  // min + (max - min) * clamp(factor, 0, 1).
  rs::Vector3 ValueBetween(float factor) const;
  float Distance() const;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
  }
  bool operator==(const MinMaxVector3&) const = default;
};

}  // namespace roadsquad
