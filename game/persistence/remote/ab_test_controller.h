#pragma once
// AbTestController: the game's typed reading of the remote switches and texts. Every read goes
// to the current record (QuilloDefaultConfig::Config()); a switch is on only when its value is
// exactly 1, so 2 counts as off.
//
//   if (AbTestController::IsStoriesAvailable()) StartAmbush();

#include <string>

namespace roadsquad {

class AbTestController {
 public:
  // JSON of the level order, or empty (the level manager keeps its built-in list).
  static std::string PregeneratedLevelPaths();
  static bool IsAlternativeCharacters();
  // The debug window's switch: writes 1 or 0 into the record in memory only.
  static void SetIsAlternativeCharacters(bool value);
  static bool IsStoriesAvailable();
  static bool IsRewardTruckAvailable();
  static std::string DisabledChunks();
  static int LevelsBetweenBonusLevel();
  static std::string PregeneratedBonusLevels();
};

}  // namespace roadsquad
