#pragma once
// Generator: decides which chunk templates make up generated level number n (numbers count
// from 1). Its data asset (resources/Generator.json) holds the chunk pools; remote
// configuration may give fixed chunk lists per level (`pregenerated_levels`, read as
// LevelChunks) and fixed bonus chunks per bonus level (`pregenerated_bonus_levels`, read as
// ChunkPaths).
//
// What it keeps in the preference store:
//   "is_need_bonus_level"   int 1/0: the next level is a bonus level (set when a game level
//                           completes, by the remote spacing `levels_between_bonus_level`)
//   "last_saved_level"      int: the level number whose drawn chunks are saved
//   "chunk_key_0", "_1" ... the drawn chunk paths of that level, without gaps
//   "excluded_level_paths"  "path,level;path,level;...": chunks used recently, kept out of
//                           the draws for `levelsCountForNotRepeatChunks` levels
//
// A drawn level stays the same until another level number is drawn, so a restart in the
// middle of a level finds the same chunks (and the saved state of its gates and buildings
// keeps meaning the same objects). A bonus level keeps its drawn chunk until it is completed.
//
// Bonus spacing n: after every n-th completed game level the next level is a bonus level;
// n = -1 puts one after every level; n = 0 is off for the game's levels, which count from 1.
//
//   bool withEnd, withStart, isPregenerated;
//   auto chunks = Generator::Instance()->GetChunkByLevelNumber(number, withEnd, withStart,
//                                                              isPregenerated, true, -1);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/data/template.h"
#include "game/flow/chunks/chunk_paths.h"
#include "game/flow/chunks/chunk_type.h"
#include "game/flow/chunks/chunks_count_info.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

class Generator : public rs::DataAssetSingleton<Generator> {
 public:
  static constexpr const char* kTypeName = "Generator";
  const char* GetTypeName() const override { return kTypeName; }

  static constexpr const char* CHUNK_KEY = "chunk_key_";
  static constexpr const char* LAST_SAVED_LEVEL_KEY = "last_saved_level";
  static constexpr const char* IS_NEED_BONUSE_LEVEL_KEY = "is_need_bonus_level";
  static constexpr const char* EXCLUDED_LEVEL_PATHS = "excluded_level_paths";

  bool isTestLevel = false;
  std::vector<std::string> testPaths;
  // Built-in chunk lists per level number (entry 0 is level 1); remote lists replace them.
  LevelChunks levelChunks;
  ChunkPaths pregeneratedBonusChunksPaths;
  std::vector<std::string> startChunks;
  std::vector<std::string> endChunks;
  std::vector<std::string> randomChunkPaths;
  std::vector<std::string> randomBonusChunkPaths;
  int levelsCountForNotRepeatChunks = 0;
  ChunksCountInfo chunksCountInfo;
  bool isBonusLevelAvailable = false;
  std::string loadedString;
  // The level template the chunks of a generated level are laid into (a Level with a
  // LevelByChunkGenerator).
  std::string chunkLevelTemplate = "Chunks/ChunkLevel";

  bool IsTestLevel() const { return isTestLevel; }
  static bool IsNeedBonusLevel();
  static void SetIsNeedBonusLevel(bool value);

  // The chunk templates of level `levelNumber`, start chunk first and end chunk last when
  // the flags say so. Paths that do not load are left out (with a log line).
  std::vector<std::shared_ptr<rs::Template>> GetChunkByLevelNumber(int levelNumber,
                                                                  bool& withEndChunk,
                                                                  bool& withStartChunk,
                                                                  bool& isPregenerated,
                                                                  bool isForceBonusLevel,
                                                                  int bonusLevelIndex);
  std::vector<std::string> GetChunkPathsByLevelNumber(bool isTest, int levelNumber,
                                                      bool isNeedBonusLevel, int bonusLevelIndex,
                                                      bool& withEndChunk, bool& withStartCHunk,
                                                      bool& isPregenerated);
  // A level number was completed: decides whether a bonus level comes next and forgets the
  // exclusions that ran out.
  void LevelCompleted(int levelNumber, ChunkType chunkType);

  // The per-level chunk lists: the remote ones when they read and list any, else the
  // built-in ones. Parsed once; isForce parses again.
  const std::vector<ChunkPaths>& GetPregeneratedChunkPaths(const std::string& json, bool isForce);
  // The remote bonus chunk per bonus level index (parsed once).
  const ChunkPaths& CurrentPregeneratedBonusLevels();
  std::vector<std::shared_ptr<rs::Template>> ChunksByPaths(const std::vector<std::string>& paths);

  void ExcludePaths(const std::vector<std::string>& paths, int levelNumber);
  static OrderedDictionary<std::string, int> GetExcludedPaths();
  static void SetExcludedPaths(const OrderedDictionary<std::string, int>& excludedPaths);
  static std::vector<std::string> GetSavedChunks(int levelNumber);
  static void SaveLevels(const std::vector<std::string>& chunks, int levelNumber);
  static void ClearSavedChunks();
  void CheckExcludedPaths(int levelNumber);

  // Designers' aids: the JSON of the built-in lists, as remote configuration takes it (also
  // written to the debug log).
  std::string LogPregeneratedLevelsString() const;
  std::string LogPregeneratedBonusLevels() const;

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  // `count` paths drawn from `pool` without repetition, leaving out the excluded ones unless
  // that leaves too few.
  static std::vector<std::string> DrawPaths(const std::vector<std::string>& pool, int count,
                                            const OrderedDictionary<std::string, int>& excluded);
  static std::string RandomPath(const std::vector<std::string>& paths);

  std::optional<ChunkPaths> currentPregeneratedBonusChunkPaths;
  std::optional<std::vector<ChunkPaths>> currentPregeneratedChunks;
};

}  // namespace roadsquad
