/*
 * Chooses the chunk templates of a generated level and keeps the choice in the preferences.
 * GetChunkByLevelNumber obtains the paths, loads them and marks them as used; the paths come from
 * a fixed list, from the pick saved for that level, or from a fresh draw that avoids recently used
 * chunks where it can. LevelCompleted belongs at the end of a level: it settles whether a bonus
 * level is due, drops a finished bonus pick and lets old marks lapse.
 */
#include "game/flow/chunks/generator.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/common/template_loader.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/field_visit.h"
#include "game/persistence/json_helper.h"
#include "game/persistence/record_json.h"
#include "game/persistence/remote/ab_test_controller.h"

namespace roadsquad {
namespace {

// Empty parts are kept, so "a;b;" gives "a", "b" and "". The parts point into `text`, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The whole text has to be one number that fits: "12" passes, "12x" and "" do not. `value` may
// have changed even when the result is false.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty();
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Generator::VisitFields(rs::FieldVisitor& v) {
  v.Field("isTestLevel", isTestLevel);
  VisitField(v, "testPaths", testPaths);
  v.Field("levelChunks", levelChunks);
  v.Field("pregeneratedBonusChunksPaths", pregeneratedBonusChunksPaths);
  VisitField(v, "startChunks", startChunks);
  VisitField(v, "endChunks", endChunks);
  VisitField(v, "randomChunkPaths", randomChunkPaths);
  VisitField(v, "randomBonusChunkPaths", randomBonusChunkPaths);
  v.Field("levelsCountForNotRepeatChunks", levelsCountForNotRepeatChunks);
  v.Field("chunksCountInfo", chunksCountInfo);
  v.Field("isBonusLevelAvailable", isBonusLevelAvailable);
  v.Field("loadedString", loadedString);
  v.Field("chunkLevelTemplate", chunkLevelTemplate);
}

bool Generator::IsNeedBonusLevel() {
  return CustomPreferences::GetInt(IS_NEED_BONUSE_LEVEL_KEY, 0) == 1;
}

void Generator::SetIsNeedBonusLevel(bool value) {
  CustomPreferences::SetInt(IS_NEED_BONUSE_LEVEL_KEY, value ? 1 : 0);
}

std::vector<std::shared_ptr<rs::Template>> Generator::GetChunkByLevelNumber(
    int levelNumber, bool& withEndChunk, bool& withStartChunk, bool& isPregenerated,
    bool isForceBonusLevel, int bonusLevelIndex) {
  // Used when the caller passes -1. With a bonus every 3 levels, level 6 gives 6 / 3 - 1 = 1, the
  // second fixed bonus chunk. The settings 0 and -1 give a negative index for levels from 0 up,
  // which leads to the random pool. When a bonus is forced while none is due, the index stays 0.
  int automaticBonusIndex = 0;
  if (IsNeedBonusLevel()) {
    const int n = AbTestController::LevelsBetweenBonusLevel();
    if (n == 0)
      automaticBonusIndex = -1;
    else if (n == -1)
      automaticBonusIndex = -levelNumber - 1;
    else
      automaticBonusIndex = levelNumber / n - 1;
  }
  const std::vector<std::string> paths = GetChunkPathsByLevelNumber(
      false, levelNumber, isForceBonusLevel || IsNeedBonusLevel(),
      bonusLevelIndex != -1 ? bonusLevelIndex : automaticBonusIndex, withEndChunk, withStartChunk,
      isPregenerated);

  std::vector<std::shared_ptr<rs::Template>> templates;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::shared_ptr<rs::Template> chunk = TemplateLoader::LoadObject<rs::Template>(paths[i]);
    if (chunk) {
      templates.push_back(std::move(chunk));
      continue;
    }
    rs::Log::Error("Generator: chunk '", paths[i], "' of level ", levelNumber,
                   " cannot be loaded; it is left out");
    // A missing start or end chunk must not make its neighbour the start or the end.
    if (i == 0 && withStartChunk) withStartChunk = false;
    if (i + 1 == paths.size() && withEndChunk) withEndChunk = false;
  }
  // Marks every path chosen, including the start and end chunks and those that failed to load.
  ExcludePaths(paths, levelNumber);
  return templates;
}

std::vector<std::string> Generator::GetChunkPathsByLevelNumber(
    bool /*isTest*/, int levelNumber, bool isNeedBonusLevel, int bonusLevelIndex,
    bool& withEndChunk, bool& withStartCHunk, bool& isPregenerated) {
  withEndChunk = withStartCHunk = isPregenerated = false;
  const std::vector<ChunkPaths>& perLevel =
      GetPregeneratedChunkPaths(AbTestController::PregeneratedLevelPaths(), false);

  std::vector<std::string> result;
  // An empty random pool rules out bonus chunks altogether, fixed ones included; the level is then
  // made of game chunks.
  if (isNeedBonusLevel && !randomBonusChunkPaths.empty()) {
    const ChunkPaths& fixed = CurrentPregeneratedBonusLevels();
    // An index outside the fixed list, or an empty entry in it, leaves the choice to the random
    // pool.
    if (bonusLevelIndex >= 0 && bonusLevelIndex < static_cast<int>(fixed.paths.size()) &&
        !fixed.paths[bonusLevelIndex].empty()) {
      result.push_back(fixed.paths[bonusLevelIndex]);
      isPregenerated = true;
    } else {
      // Drawn once and kept until the bonus level is completed: its saved state numbers the
      // objects of this very chunk. A saved pick that is not in the pool (any more) is drawn
      // again.
      std::vector<std::string> saved = GetSavedChunks(levelNumber);
      // Game and bonus picks share the same preference keys, so a game pick saved under this
      // number can turn up here. The size and pool checks turn it away unless it is a single chunk
      // that the bonus pool also holds.
      if (saved.size() == 1 && Contains(randomBonusChunkPaths, saved.front())) {
        result = std::move(saved);
      } else {
        result = DrawPaths(randomBonusChunkPaths, 1, GetExcludedPaths());
        ClearSavedChunks();
        SaveLevels(result, levelNumber);
      }
    }
  } else {
    const int listIndex = levelNumber - 1;
    if (listIndex >= 0 && listIndex < static_cast<int>(perLevel.size()) &&
        !perLevel[listIndex].paths.empty()) {
      result = perLevel[listIndex].paths;
      isPregenerated = true;
    } else {
      // The curve starts at the first level past the fixed lists: with 10 lists, at level 11.
      const int count =
          chunksCountInfo.CountByLevelNumber(static_cast<int>(perLevel.size()) + 1, levelNumber);
      std::vector<std::string> saved = GetSavedChunks(levelNumber);
      // A saved pick wins over the count above; otherwise a random count could change the level's
      // length each time it is built.
      if (!saved.empty()) {
        result = std::move(saved);
      } else {
        result = DrawPaths(randomChunkPaths, count, GetExcludedPaths());
        // The old pick must go first: saving 3 chunks over 5 would leave the last two keys behind,
        // and the next read would return all 5.
        ClearSavedChunks();
        SaveLevels(result, levelNumber);
      }
    }
  }

  // Start and end chunks join after the pick is saved, so the saved list holds only what lies
  // between them, and each call draws them afresh.
  if (!endChunks.empty()) {
    result.push_back(RandomPath(endChunks));
    withEndChunk = true;
  }
  if (!startChunks.empty()) {
    result.insert(result.begin(), RandomPath(startChunks));
    withStartCHunk = true;
  }
  return result;
}

std::vector<std::string> Generator::DrawPaths(
    const std::vector<std::string>& pool, int count,
    const OrderedDictionary<std::string, int>& excluded) {
  // The draw works on a copy: the pools are the designers' lists and must not run dry over a
  // long session.
  std::vector<std::string> candidates;
  for (const std::string& path : pool)
    if (!excluded.ContainsKey(path)) candidates.push_back(path);
  // With too few chunks left, all exclusions are waived: a pool of 5 with 3 excluded cannot give
  // 3, so the draw is from all 5.
  if (static_cast<int>(candidates.size()) < count) candidates = pool;
  std::vector<std::string> drawn;
  // Each drawn entry leaves the candidates, so none is drawn twice. A pool smaller than `count`
  // gives a shorter result.
  while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
    const int at = rs::Random::Range(0, static_cast<int>(candidates.size()));
    drawn.push_back(std::move(candidates[at]));
    candidates.erase(candidates.begin() + at);
  }
  return drawn;
}

std::string Generator::RandomPath(const std::vector<std::string>& paths) {
  // The range leaves its maximum out, which keeps the index inside the list. `paths` must not be
  // empty; the callers check that.
  return paths[rs::Random::Range(0, static_cast<int>(paths.size()))];
}

void Generator::LevelCompleted(int levelNumber, ChunkType chunkType) {
  bool needBonus = false;
  if (chunkType == ChunkType::Game && isBonusLevelAvailable) {
    const int n = AbTestController::LevelsBetweenBonusLevel();
    // At 0 only level 0 brings a bonus, at -1 every game level does, and at 3 levels 3, 6, 9 and
    // so on do.
    if (n == 0)
      needBonus = levelNumber == 0;
    else if (n == -1)
      needBonus = true;
    else
      needBonus = levelNumber % n == 0;
  }
  // Written on every completion, so finishing a bonus level also clears the need for one.
  SetIsNeedBonusLevel(needBonus);
  // The bonus level is done: the next one is drawn anew (keeping this one's chunk out).
  if (chunkType == ChunkType::Bonus) ClearSavedChunks();
  CheckExcludedPaths(levelNumber);
}

const std::vector<ChunkPaths>& Generator::GetPregeneratedChunkPaths(const std::string& json,
                                                                    bool isForce) {
  // The first text read is kept; later calls ignore `json` unless they force a new read.
  if (!currentPregeneratedChunks || isForce) {
    // The same remote member carries the level order; a text without chunk lists keeps the
    // built-in ones.
    LevelChunks remote = JsonHelper::GetFromJson(json, LevelChunks());
    currentPregeneratedChunks = remote.chunks.empty() ? levelChunks.chunks : remote.chunks;
  }
  return *currentPregeneratedChunks;
}

const ChunkPaths& Generator::CurrentPregeneratedBonusLevels() {
  // Read once and kept. An empty list sends bonus levels to the random pool.
  if (!currentPregeneratedBonusChunkPaths)
    currentPregeneratedBonusChunkPaths =
        JsonHelper::GetFromJson(AbTestController::PregeneratedBonusLevels(), ChunkPaths());
  return *currentPregeneratedBonusChunkPaths;
}

std::vector<std::shared_ptr<rs::Template>> Generator::ChunksByPaths(
    const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<rs::Template>> chunks;
  // Paths that do not load are skipped, so positions in the result may differ from those in
  // `paths`.
  for (const std::string& path : paths)
    if (auto chunk = TemplateLoader::LoadObject<rs::Template>(path)) chunks.push_back(chunk);
  return chunks;
}

void Generator::ExcludePaths(const std::vector<std::string>& paths, int levelNumber) {
  OrderedDictionary<std::string, int> excluded = GetExcludedPaths();
  // A path used again takes the newer level number, which restarts its waiting time.
  for (const std::string& path : paths) excluded.Set(path, levelNumber);
  SetExcludedPaths(excluded);
}

OrderedDictionary<std::string, int> Generator::GetExcludedPaths() {
  OrderedDictionary<std::string, int> excluded;
  // Held in a local because the split parts point into it. The form is "Chunks/A,4;Chunks/B,5;",
  // so a path may contain neither separator; malformed entries, like the empty one after the last
  // semicolon, are passed over.
  const std::string text = CustomPreferences::GetString(EXCLUDED_LEVEL_PATHS);
  for (std::string_view entry : Split(text, ';')) {
    const std::vector<std::string_view> parts = Split(entry, ',');
    int level = 0;
    if (parts.size() != 2 || !ParseInt(parts[1], level)) continue;
    excluded.Set(std::string(parts[0]), level);
  }
  return excluded;
}

void Generator::SetExcludedPaths(const OrderedDictionary<std::string, int>& excludedPaths) {
  std::string text;
  for (const auto& [path, level] : excludedPaths) text += path + "," + std::to_string(level) + ";";
  CustomPreferences::SetString(EXCLUDED_LEVEL_PATHS, text);
}

std::vector<std::string> Generator::GetSavedChunks(int levelNumber) {
  std::vector<std::string> chunks;
  // A missing number reads as 0, so level 0 gets past this check with nothing saved; the loop then
  // finds no key and the list stays empty.
  if (CustomPreferences::GetInt(LAST_SAVED_LEVEL_KEY, 0) != levelNumber) return chunks;
  // Keys count up from 0 without gaps; the first missing one ends the list.
  for (int i = 0;; ++i) {
    const std::string key = CHUNK_KEY + std::to_string(i);
    if (!CustomPreferences::HasKey(key)) break;
    chunks.push_back(CustomPreferences::GetString(key));
  }
  return chunks;
}

// Overwrites only as many keys as there are chunks, so callers clear the old pick beforehand.
void Generator::SaveLevels(const std::vector<std::string>& chunks, int levelNumber) {
  for (size_t i = 0; i < chunks.size(); ++i)
    CustomPreferences::SetString(CHUNK_KEY + std::to_string(i), chunks[i]);
  CustomPreferences::SetInt(LAST_SAVED_LEVEL_KEY, levelNumber);
}

void Generator::ClearSavedChunks() {
  for (int i = 0;; ++i) {
    const std::string key = CHUNK_KEY + std::to_string(i);
    if (!CustomPreferences::HasKey(key)) break;
    CustomPreferences::DeleteKey(key);
  }
  CustomPreferences::DeleteKey(LAST_SAVED_LEVEL_KEY);
}

void Generator::CheckExcludedPaths(int levelNumber) {
  OrderedDictionary<std::string, int> kept;
  // With a span of 3, a chunk used in level 4 stays excluded when levels 4, 5 and 6 are completed
  // and is released at 7. Marks from levels above the completed one are dropped as well.
  for (const auto& [path, level] : GetExcludedPaths())
    if (level <= levelNumber && levelNumber < level + levelsCountForNotRepeatChunks)
      kept.Set(path, level);
  SetExcludedPaths(kept);
}

std::string Generator::LogPregeneratedLevelsString() const {
  // Writes the built-in lists, not the remote ones that may be in use instead.
  const std::string text = RecordJson::Write(levelChunks);
  rs::Log::Info("Generator: pregenerated levels ", text);
  return text;
}

std::string Generator::LogPregeneratedBonusLevels() const {
  const std::string text = RecordJson::Write(pregeneratedBonusChunksPaths);
  rs::Log::Info("Generator: pregenerated bonus levels ", text);
  return text;
}

}  // namespace roadsquad
