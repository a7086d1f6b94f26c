#pragma once
// Coordinate: a cell of a grid (map zones, chunk layout) as two integers.

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct Coordinate {
  int x = 0;
  int y = 0;

  Coordinate() = default;
  Coordinate(int xValue, int yValue) : x(xValue), y(yValue) {}

  // True when there is another coordinate and both values match.
  bool IsEquals(const Coordinate* other) const { return other && other->x == x && other->y == y; }
  bool IsEquals(const Coordinate& other) const { return IsEquals(&other); }

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
  }
  bool operator==(const Coordinate&) const = default;
};

}  // namespace roadsquad
