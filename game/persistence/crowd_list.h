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
  // Far more than any formation holds; a saved text longer than this is damaged, and reading
  // it whole would only cost time and memory.
  static constexpr size_t MAX_UNITS = 1000;

  // The text with one more unit at the end.
  static std::string Append(std::string text, CharacterType type);
  // The units of a crowd list text. Pieces that are not the number of a unit kind (the game
  // never writes one) are skipped with one warning, so one damaged entry costs one unit; units
  // past MAX_UNITS are left out.
  static std::vector<CharacterType> Parse(std::string_view text);
  // The same, with what was wrong put into `problem` instead of the log.
  static std::vector<CharacterType> Parse(std::string_view text, std::string* problem);

  // The key of a level type's list ("SpawnedTechnique" for Technique, else "SpawnedCharacters").
  static const char* KeyFor(LevelType levelType);
  // The level type's saved units. A damaged text is kept aside (CustomPreferences::BrokenKey)
  // and replaced by the units that read, with one warning.
  static std::vector<CharacterType> Load(LevelType levelType);
  static void Add(LevelType levelType, CharacterType type);
  static void Clear(LevelType levelType);
};

}  // namespace roadsquad
