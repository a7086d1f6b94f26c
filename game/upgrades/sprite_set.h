#pragma once
// SpriteSet: a pair of icons — the usual one and the one shown with the alternative unit
// look. Sprites are resource paths of sprite assets.

#include <string>

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct SpriteSet {
  std::string defaultSprite;
  std::string alternativeSprite;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const SpriteSet&) const = default;
};

}  // namespace roadsquad
