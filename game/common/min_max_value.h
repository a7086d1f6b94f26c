#pragma once
// MinMaxValue: a designer-set float range (delays, zoom limits, pitch spread) with a random
// pick and clamping.

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct MinMaxValue {
  float minValue = 0;
  float maxValue = 0;

  MinMaxValue() = default;
  MinMaxValue(float min, float max) : minValue(min), maxValue(max) {}

  float Delta() const { return maxValue - minValue; }
  // Where v lies in the range, clamped to 0..1; 0 for an empty range.
  float GetFactor(float v) const;
  float ValueBetween(float factor) const;
  float Clamp(float v) const;
  bool IsContain(float v) const { return v >= minValue && v <= maxValue; }
  void Add(float v) {
    minValue += v;
    maxValue += v;
  }
  // A uniform float in [min, max]; with isInt a uniform integer from the truncated min up to
  // but not including the truncated max.
  float RandomValue(bool isInt = false) const;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
  }
  bool operator==(const MinMaxValue&) const = default;
};

}  // namespace roadsquad
