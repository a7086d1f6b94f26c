/*
 * Reads and rewrites the saved text that lists the units a crowd has gained. A level type picks
 * one of two stored texts, Technique having its own and other types sharing the second. Adding a
 * unit extends the stored text without parsing it, so checking is left to loading. Loading parses
 * the text, rebuilds it from the units that were accepted and compares the two, and a difference
 * makes it keep the old text aside and store the rebuilt one.
 */
#include "game/persistence/crowd_list.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/prefs_keys.h"
#include "game/persistence/save_manager.h"

namespace roadsquad {

std::string CrowdList::Append(std::string text, CharacterType type) {
  text += ',';
  text += std::to_string(static_cast<int>(type));
  return text;
}

std::vector<CharacterType> CrowdList::Parse(std::string_view text) {
  return Parse(text, nullptr);
}

std::vector<CharacterType> CrowdList::Parse(std::string_view text, std::string* problem) {
  auto report = [problem](const std::string& line) {
    if (problem)
      *problem = line;
    else
      rs::Log::Warning("crowd list: ", line);
  };
  std::vector<CharacterType> units;
  if (text.empty()) return units;
  // The first piece is the empty text before the leading comma.
  size_t start = text.find(',');
  if (start == std::string_view::npos) {
    report("\"" + std::string(text.substr(0, 32)) + "\" does not start with a comma; ignored");
    return units;
  }
  // Bad pieces are counted and the first is remembered, so a text with many of them gives one
  // summary line. They do not count towards MAX_UNITS, which is compared with accepted units.
  int skipped = 0;
  std::string_view firstSkipped;
  while (start != std::string_view::npos) {
    if (units.size() >= MAX_UNITS) {
      report("more than " + std::to_string(MAX_UNITS) + " units; the rest are left out");
      break;
    }
    // For ",1,x,3" the pieces are "1", "x" and "3": the first two end before the next comma, and
    // the last has no comma after it, so npos makes substr run to the end. The result is units 1
    // and 3, with "x" skipped.
    const size_t end = text.find(',', start + 1);
    const std::string_view piece =
        text.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    int value = 0;
    auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must fill the whole piece, so "3x" is refused although from_chars reads its 3. An
    // empty piece, as after a trailing comma, fails too.
    if (error == std::errc() && last == piece.data() + piece.size() && IsKnownCharacterType(value))
      units.push_back(static_cast<CharacterType>(value));
    else if (skipped++ == 0)
      firstSkipped = piece;
    start = end;
  }
  if (skipped > 0) {
    report(std::to_string(skipped) + " entries are not unit kinds (the first is \"" +
           std::string(firstSkipped.substr(0, 32)) + "\"); skipped");
  }
  return units;
}

const char* CrowdList::KeyFor(LevelType levelType) {
  return levelType == LevelType::Technique ? Keys::PrefsKeys::SPAWNED_TECHNIQUE
                                           : Keys::PrefsKeys::SPAWNED_CHARACTERS;
}

std::vector<CharacterType> CrowdList::Load(LevelType levelType) {
  const std::string text = levelType == LevelType::Technique ? SaveManager::GetSpawnedTechnique()
                                                             : SaveManager::GetSpawnedCharacters();
  std::string problem;
  std::vector<CharacterType> units = Parse(text, &problem);
  std::string repaired;
  for (CharacterType unit : units) repaired = Append(std::move(repaired), unit);
  // Comparing texts also catches a list whose units all read but which Append would write
  // differently: ",01" gives unit 1 and is rebuilt as ",1".
  if (repaired != text) {
    // The damaged text is kept aside and the units that did read are stored, so the next
    // start reads a clean list (and says nothing).
    CustomPreferences::KeepUnreadable(KeyFor(levelType), text, "crowd list: " + problem,
                                      "keeping the " + std::to_string(units.size()) +
                                          " units that read");
    if (levelType == LevelType::Technique)
      SaveManager::SetSpawnedTechnique(repaired);
    else
      SaveManager::SetSpawnedCharacters(repaired);
  }
  return units;
}

void CrowdList::Add(LevelType levelType, CharacterType type) {
  if (levelType == LevelType::Technique)
    SaveManager::SetSpawnedTechnique(Append(SaveManager::GetSpawnedTechnique(), type));
  else
    SaveManager::SetSpawnedCharacters(Append(SaveManager::GetSpawnedCharacters(), type));
}

void CrowdList::Clear(LevelType levelType) {
  if (levelType == LevelType::Technique)
    SaveManager::SetSpawnedTechnique(std::string());
  else
    SaveManager::SetSpawnedCharacters(std::string());
}

}  // namespace roadsquad
