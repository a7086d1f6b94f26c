#pragma once
// MinMaxInt: a designer-set integer range (counts, spawn numbers) with a random pick.

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct MinMaxInt {
  int minValue = 0;
  int maxValue = 0;

  MinMaxInt() = default;
  MinMaxInt(int min, int max) : minValue(min), maxValue(max) {}

  // A uniform integer from min up to but not including max (min when the range is empty).
  int RandomValue() const;
  int Delta() const { return maxValue - minValue; }
  int Clamp(int v) const;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
  }
  bool operator==(const MinMaxInt&) const = default;
};

}  // namespace roadsquad
