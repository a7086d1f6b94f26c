#pragma once
// CrowdList: the saved list of units a crowd gained by spawn upgrades. The text holds, for
// each unit in order, a comma and the unit kind's number: three Soldiers and a Shotgun are
// ",1,1,1,3"; the empty text is no units. Default levels keep theirs under
// "SpawnedCharacters", Technique levels under "SpawnedTechnique". The crowd adds these units
// after its designer-set starting units.

#include <string>
#include <string_view>
#include <vector>

#include "game/common/character_type.h"
#include "game/common/level_type.h"

namespace roadsquad {

class CrowdList {
 public:
  // The text with one more unit at the end.
  static std::string Append(std::string text, CharacterType type);
  // The units of a crowd list text. Pieces that are not the number of a unit kind (the game
  // never writes one) are skipped with a warning, so one damaged entry costs one unit.
  static std::vector<CharacterType> Parse(std::string_view text);

  // The key of a level type's list ("SpawnedTechnique" for Technique, else "SpawnedCharacters").
  static const char* KeyFor(LevelType levelType);
  static std::vector<CharacterType> Load(LevelType levelType);
  static void Add(LevelType levelType, CharacterType type);
  static void Clear(LevelType levelType);
};

}  // namespace roadsquad
