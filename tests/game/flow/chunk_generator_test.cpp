// The chunk generator's choices and what it keeps in the store: a level's chunks hold until
// another level is drawn (across restarts), recently used chunks stay out for the configured
// number of levels, the bonus spacing follows the remote switch with its special values, and
// the stored texts read back as they were written.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/flow/chunks/chunks_count_info.h"
#include "game/flow/chunks/generator.h"
#include "game/persistence/remote/quillo_default_config.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace roadsquad::test {
namespace {

using Paths = std::vector<std::string>;

class ChunkGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::Random::InitState(7);
    QuilloDefaultConfig::Config() = QuilloGameConfig();
  }
  void TearDown() override { QuilloDefaultConfig::Config() = QuilloGameConfig(); }

  // A generator as the data asset would be, with game chunks G0..G{count-1}, bonus chunks
  // B0..B{bonus-1}, one start and one end chunk.
  static std::unique_ptr<Generator> MakeGenerator(int gameChunks, int bonusChunks,
                                                  int notRepeatLevels, int chunksPerLevel) {
    auto made = std::make_unique<Generator>();
    Generator& generator = *made;
    for (int i = 0; i < gameChunks; ++i) generator.randomChunkPaths.push_back("G" + std::to_string(i));
    for (int i = 0; i < bonusChunks; ++i)
      generator.randomBonusChunkPaths.push_back("B" + std::to_string(i));
    generator.startChunks = {"Start"};
    generator.endChunks = {"End"};
    generator.levelsCountForNotRepeatChunks = notRepeatLevels;
    generator.chunksCountInfo.minChunksCount = chunksPerLevel;
    generator.chunksCountInfo.maxChunksCount = chunksPerLevel;
    generator.chunksCountInfo.isRandomChunksCount = true;
    generator.isBonusLevelAvailable = true;
    return made;
  }

  // The paths of level `number` as the game asks for them, with the chunks it used excluded
  // as loading them would (without loading).
  static Paths Draw(Generator& generator, int number, bool bonus = false) {
    bool withEnd = false, withStart = false, isPregenerated = false;
    Paths paths = generator.GetChunkPathsByLevelNumber(false, number, bonus, -1, withEnd,
                                                       withStart, isPregenerated);
    generator.ExcludePaths(paths, number);
    EXPECT_TRUE(withStart);
    EXPECT_TRUE(withEnd);
    EXPECT_EQ(paths.front(), "Start");
    EXPECT_EQ(paths.back(), "End");
    // Only the middle is drawn.
    return Paths(paths.begin() + 1, paths.end() - 1);
  }

  static std::set<std::string> AsSet(const Paths& paths) { return {paths.begin(), paths.end()}; }
  static bool Disjoint(const Paths& a, const Paths& b) {
    for (const auto& path : a)
      if (std::find(b.begin(), b.end(), path) != b.end()) return false;
    return true;
  }

  SaveFolder saves;
};

TEST_F(ChunkGeneratorTest, ALevelKeepsItsChunksUntilAnotherLevelIsDrawnAcrossRestarts) {
  auto generator = MakeGenerator(8, 0, 0, 3);
  const Paths first = Draw(*generator, 4);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(AsSet(first).size(), 3u);  // no chunk twice
  EXPECT_EQ(Draw(*generator, 4), first);

  saves.Restart();
  auto afterRestart = MakeGenerator(8, 0, 0, 3);
  EXPECT_EQ(Draw(*afterRestart, 4), first);
  EXPECT_EQ(Generator::GetSavedChunks(4), first);

  // Another level number draws anew and the old one's chunks are forgotten.
  Draw(*afterRestart, 5);
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt(Generator::LAST_SAVED_LEVEL_KEY, 0), 5);
  EXPECT_TRUE(Generator::GetSavedChunks(4).empty());
}

// Three levels' worth of chunks fit in the pool: with chunks kept out for two levels, level 3
// must take the two nobody used, and level 4 gets level 1's back (their exclusion ran out when
// level 3 was completed).
TEST_F(ChunkGeneratorTest, RecentlyUsedChunksStayOutForTheConfiguredNumberOfLevels) {
  auto generator = MakeGenerator(6, 0, 2, 2);
  const Paths level1 = Draw(*generator, 1);
  generator->LevelCompleted(1, ChunkType::Game);
  const Paths level2 = Draw(*generator, 2);
  EXPECT_TRUE(Disjoint(level1, level2));
  generator->LevelCompleted(2, ChunkType::Game);
  const Paths level3 = Draw(*generator, 3);
  EXPECT_TRUE(Disjoint(level3, level1));
  EXPECT_TRUE(Disjoint(level3, level2));
  generator->LevelCompleted(3, ChunkType::Game);
  EXPECT_EQ(AsSet(Draw(*generator, 4)), AsSet(level1));
}

TEST_F(ChunkGeneratorTest, TooFewChunksLeftTakesTheWholePoolAndThePoolNeverRunsDry) {
  auto generator = MakeGenerator(3, 0, 100, 2);
  for (int level = 1; level <= 40; ++level) {
    const Paths drawn = Draw(*generator, level);
    ASSERT_EQ(drawn.size(), 2u) << "level " << level;
    EXPECT_EQ(AsSet(drawn).size(), 2u);
    generator->LevelCompleted(level, ChunkType::Game);
  }
  EXPECT_EQ(generator->randomChunkPaths.size(), 3u);
}

// Completed game level numbers 1..12 against the remote spacing: which of them call a bonus
// level next. 0 is off for levels counted from 1 (only a level 0 would), -1 is every level.
TEST_F(ChunkGeneratorTest, BonusSpacingFollowsTheRemoteSwitch) {
  struct Case {
    int spacing;
    std::vector<int> bonusAfter;
  };
  const Case cases[] = {
      {3, {3, 6, 9, 12}},
      {5, {5, 10}},
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {0, {}},
      {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    QuilloDefaultConfig::Config().levels_between_bonus_level = c.spacing;
    auto generator = MakeGenerator(4, 2, 0, 1);
    std::vector<int> bonusAfter;
    for (int level = 1; level <= 12; ++level) {
      generator->LevelCompleted(level, ChunkType::Game);
      if (Generator::IsNeedBonusLevel()) bonusAfter.push_back(level);
    }
    EXPECT_EQ(bonusAfter, c.bonusAfter) << "spacing " << c.spacing;
  }
  // The special value 0 still answers for a level numbered 0.
  QuilloDefaultConfig::Config().levels_between_bonus_level = 0;
  auto generator = MakeGenerator(4, 2, 0, 1);
  generator->LevelCompleted(0, ChunkType::Game);
  EXPECT_TRUE(Generator::IsNeedBonusLevel());
}

TEST_F(ChunkGeneratorTest, ABonusLevelOrAGeneratorWithoutBonusLevelsCallsNoBonusLevel) {
  QuilloDefaultConfig::Config().levels_between_bonus_level = 1;
  auto generator = MakeGenerator(4, 2, 0, 1);
  generator->LevelCompleted(4, ChunkType::Game);
  ASSERT_TRUE(Generator::IsNeedBonusLevel());
  generator->LevelCompleted(4, ChunkType::Bonus);
  EXPECT_FALSE(Generator::IsNeedBonusLevel());
  generator->isBonusLevelAvailable = false;
  generator->LevelCompleted(5, ChunkType::Game);
  EXPECT_FALSE(Generator::IsNeedBonusLevel());
}

// The remote bonus list names the chunk of bonus level k (the one after game level
// (k + 1) * spacing); past its end, or with every-level spacing, a chunk is drawn.
TEST_F(ChunkGeneratorTest, RemoteBonusChunksGoByTheBonusLevelsIndex) {
  QuilloDefaultConfig::Config().levels_between_bonus_level = 3;
  QuilloDefaultConfig::Config().pregenerated_bonus_levels = R"({"paths":["B2","B0"]})";
  auto generator = MakeGenerator(4, 3, 0, 1);
  struct Case {
    int completedLevel;
    std::string chunk;  // empty: drawn from the pool
  };
  for (const Case& c : {Case{3, "B2"}, Case{6, "B0"}, Case{9, ""}}) {
    generator->LevelCompleted(c.completedLevel, ChunkType::Game);
    ASSERT_TRUE(Generator::IsNeedBonusLevel());
    bool withEnd = false, withStart = false, isPregenerated = false;
    // The chunk level the game makes calls this through GetChunkByLevelNumber; here the
    // paths alone, with the same index rule.
    const int index = c.completedLevel / 3 - 1;
    Paths paths = generator->GetChunkPathsByLevelNumber(false, c.completedLevel, true, index,
                                                       withEnd, withStart, isPregenerated);
    ASSERT_EQ(paths.size(), 3u);
    if (c.chunk.empty()) {
      EXPECT_FALSE(isPregenerated);
      EXPECT_EQ(paths[1].front(), 'B');
    } else {
      EXPECT_TRUE(isPregenerated);
      EXPECT_EQ(paths[1], c.chunk);
    }
    generator->LevelCompleted(c.completedLevel, ChunkType::Bonus);
  }
}

// With seven levels kept out and a bonus level every three, the bonus levels after 3, 6 and 9
// take all three bonus chunks; by 12 the first one's exclusion has run out.
TEST_F(ChunkGeneratorTest, BonusLevelsKeepTheirChunkUntilCompletedAndAvoidTheLastOnes) {
  QuilloDefaultConfig::Config().levels_between_bonus_level = 3;
  auto generator = MakeGenerator(4, 3, 7, 1);
  std::vector<std::string> bonusChunks;
  for (int level = 1; level <= 12; ++level) {
    generator->LevelCompleted(level, ChunkType::Game);
    if (!Generator::IsNeedBonusLevel()) continue;
    const Paths chunk = Draw(*generator, level, true);
    ASSERT_EQ(chunk.size(), 1u);
    // A restart before the bonus level is done finds the same chunk.
    saves.Restart();
    auto again = MakeGenerator(4, 3, 7, 1);
    EXPECT_EQ(Draw(*again, level, true), chunk);
    bonusChunks.push_back(chunk.front());
    generator->LevelCompleted(level, ChunkType::Bonus);
  }
  ASSERT_EQ(bonusChunks.size(), 4u);
  EXPECT_EQ(AsSet({bonusChunks[0], bonusChunks[1], bonusChunks[2]}).size(), 3u);
  EXPECT_EQ(bonusChunks[3], bonusChunks[0]);
}

TEST_F(ChunkGeneratorTest, ASavedBonusChunkThatLeftThePoolIsDrawnAgain) {
  auto generator = MakeGenerator(4, 2, 0, 1);
  Generator::SaveLevels({"Chunks/Gone"}, 3);
  const Paths chunk = Draw(*generator, 3, true);
  ASSERT_EQ(chunk.size(), 1u);
  EXPECT_NE(chunk.front(), "Chunks/Gone");
  EXPECT_EQ(Generator::GetSavedChunks(3), chunk);
}

TEST_F(ChunkGeneratorTest, StoredKeysReadBackAfterARestart) {
  auto generator = MakeGenerator(4, 2, 5, 1);
  Generator::SetIsNeedBonusLevel(true);
  Generator::SaveLevels({"Chunks/A", "Chunks/B"}, 6);
  generator->ExcludePaths({"Chunks/A", "Chunks/B"}, 6);
  generator->ExcludePaths({"Chunks/A"}, 7);

  saves.Restart();
  auto& store = rs::PreferenceStore::Instance();
  EXPECT_EQ(store.GetInt("is_need_bonus_level", -1), 1);
  EXPECT_TRUE(Generator::IsNeedBonusLevel());
  EXPECT_EQ(store.GetInt("last_saved_level", -1), 6);
  EXPECT_EQ(store.GetString("chunk_key_0"), "Chunks/A");
  EXPECT_EQ(store.GetString("chunk_key_1"), "Chunks/B");
  EXPECT_FALSE(store.HasKey("chunk_key_2"));
  // Entries keep their first place and take the latest level.
  EXPECT_EQ(store.GetString("excluded_level_paths"), "Chunks/A,7;Chunks/B,6;");
  EXPECT_EQ(Generator::GetSavedChunks(6), (Paths{"Chunks/A", "Chunks/B"}));
  EXPECT_TRUE(Generator::GetSavedChunks(5).empty());

  Generator::ClearSavedChunks();
  EXPECT_FALSE(store.HasKey("chunk_key_0"));
  EXPECT_FALSE(store.HasKey("chunk_key_1"));
  EXPECT_FALSE(store.HasKey("last_saved_level"));
}

TEST_F(ChunkGeneratorTest, AnExcludedPathsTextOnlyKeepsWellFormedEntries) {
  rs::PreferenceStore::Instance().SetString(
      "excluded_level_paths", "junk;Chunks/A,x;Chunks/B,2;Chunks/C,3,4;;Chunks/D,-1;,5");
  const OrderedDictionary<std::string, int> excluded = Generator::GetExcludedPaths();
  EXPECT_EQ(excluded, (OrderedDictionary<std::string, int>{{"Chunks/B", 2}, {"Chunks/D", -1},
                                                           {"", 5}}));
}

// Level 3 with three built-in lists uses the third and says it was not drawn; a remote text
// holding the level order (no chunk lists) keeps the built-in lists.
TEST_F(ChunkGeneratorTest, APerLevelListIsUsedAsItStands) {
  QuilloDefaultConfig::Config().pregenerated_levels = R"({"levels":[{"path":"Levels/Level1"}]})";
  auto generator = MakeGenerator(4, 0, 0, 1);
  generator->levelChunks.chunks = {{{"L1a"}}, {{"L2a", "L2b"}}, {{"L3a", "L3b", "L3c"}}};
  bool withEnd = false, withStart = false, isPregenerated = false;
  const Paths paths =
      generator->GetChunkPathsByLevelNumber(false, 3, false, 0, withEnd, withStart, isPregenerated);
  EXPECT_TRUE(isPregenerated);
  EXPECT_EQ(paths, (Paths{"Start", "L3a", "L3b", "L3c", "End"}));

  // Remote chunk lists replace them.
  QuilloDefaultConfig::Config().pregenerated_levels = R"({"chunks":[{"paths":["R1"]}]})";
  generator->GetPregeneratedChunkPaths(QuilloDefaultConfig::Config().pregenerated_levels, true);
  const Paths remote =
      generator->GetChunkPathsByLevelNumber(false, 1, false, 0, withEnd, withStart, isPregenerated);
  EXPECT_EQ(remote, (Paths{"Start", "R1", "End"}));
}

TEST(ChunksCountInfoTest, CountGrowsAlongTheCurveOrIsDrawnWithBothEndsIncluded) {
  ChunksCountInfo info;
  info.minChunksCount = 2;
  info.maxChunksCount = 6;
  info.maxLevelNumber = 11;
  info.countCurve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    int level, count;
  };
  for (const Case& c : {Case{1, 2}, Case{6, 4}, Case{11, 6}, Case{30, 6}, Case{-5, 2}})
    EXPECT_EQ(info.CountByLevelNumber(1, c.level), c.count) << "level " << c.level;
  EXPECT_EQ(info.CountByLevelNumber(11, 20), 2);  // start at the last level: the minimum

  info.isRandomChunksCount = true;
  rs::Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(info.CountByLevelNumber(1, 1));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace roadsquad::test
