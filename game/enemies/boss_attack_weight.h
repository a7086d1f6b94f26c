#pragma once
// BossAtackType and BossAttackWeight: the boss tank's attack patterns and how likely each is.
// The tank sums the weights of the first three entries (the first four when a special attack
// is switched on) and draws a pattern in proportion to them, so the list is laid out with the
// three pattern weights first and the special attack's weight fourth.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class BossAtackType {
  VerticalAtack = 0,    // a line of shells from the tank toward the crowd
  HorizontalAtack = 1,  // a line of shells across the crowd
  RectangleAtack = 2,   // random points in a box around the tank
  SpecialAtack = 3,     // the small turret: the forward fan or the bomb
};

struct BossAttackWeight {
  BossAtackType bossAtackType = BossAtackType::VerticalAtack;
  float weight = 0.0f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("bossAtackType", bossAtackType);
    v.Field("weight", weight);
  }
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::BossAtackType, "VerticalAtack", "HorizontalAtack", "RectangleAtack",
              "SpecialAtack")
