/*
 * Hands both sprite paths to a field visitor, tagged as Sprite assets.
 */
#include "game/upgrades/sprite_set.h"

namespace roadsquad {

void SpriteSet::VisitFields(rs::FieldVisitor& v) {
  v.FieldAsset("defaultSprite", defaultSprite, "Sprite");
  v.FieldAsset("alternativeSprite", alternativeSprite, "Sprite");
}

}  // namespace roadsquad
