/*
 * Names a kind by using its number as an index into the name table, after a range check that keeps
 * the index valid.
 */
#include "game/common/character_type.h"

namespace roadsquad {

std::string CharacterTypeName(CharacterType type) {
  const int value = static_cast<int>(type);
  if (!IsKnownCharacterType(value)) return std::to_string(value);
  return rs::EnumNames<CharacterType>::names[value];
}

bool IsKnownCharacterType(int value) {
  return value >= 0 && value < rs::EnumNames<CharacterType>::count;
}

}  // namespace roadsquad
