#pragma once
// CharacterType: the friendly unit kinds. The numbers are stored in saves (crowd lists,
// opened upgrades) and the names form the upgrade keys ("UnitUpgradeLevelSoldier").

#include <string>

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class CharacterType : int {
  None = 0,
  Soldier = 1,
  Sniper = 2,
  Shotgun = 3,
  RocketBomber = 4,
  Tank = 5
};

// Every kind, None included, in value order.
inline constexpr CharacterType ALL_CHARACTER_TYPES[] = {
    CharacterType::None,    CharacterType::Soldier,      CharacterType::Sniper,
    CharacterType::Shotgun, CharacterType::RocketBomber, CharacterType::Tank};

// The kind's enumeration name ("RocketBomber"); the decimal value for a value outside the list.
std::string CharacterTypeName(CharacterType type);
// True for the values listed above.
bool IsKnownCharacterType(int value);

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::CharacterType, "None", "Soldier", "Sniper", "Shotgun", "RocketBomber",
              "Tank")
