// Bonus levels in the real game scene: after the remote spacing's number of completed levels
// the next level is laid out of the shipped chunks (start, one bonus chunk, end), kept across
// a restart until it is completed, and the level list then goes on where it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/chunks/base_chunk.h"
#include "game/flow/chunks/generator.h"
#include "game/flow/in_game_flag.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

class BonusLevelFlowTest : public FlowTestWorld {
 protected:
  void SetBonusSpacing(int spacing) {
    nlohmann::json levels = nlohmann::json::array();
    for (const char* path : {LEVEL_A, LEVEL_B}) levels.push_back({{"path", path}});
    WriteFile(userDir / "remote_config.json",
              nlohmann::json{{"pregenerated_levels", nlohmann::json{{"levels", levels}}.dump()},
                             {"levels_between_bonus_level", spacing}}
                  .dump());
  }

  // Kills the level's main boss, waits for the finish helicopter and boards it; returns once
  // the next level has been created.
  void CompleteCurrentLevel() {
    Level* level = CurrentLevel();
    ASSERT_NE(level->mainBossForWin.Get(), nullptr);
    level->mainBossForWin->Kill();
    LevelFinishHelicopter* finish = level->levelFinishLevelFinishHelicopter.Get();
    ASSERT_NE(finish, nullptr);
    for (int i = 0; i < 900 && !finish->collider->enabled(); ++i) StepFrame();
    ASSERT_TRUE(finish->collider->enabled());
    const size_t created = levelsCreated.size();
    DriveLeaderTo(finish->transform()->position());
    for (int i = 0; i < 900 && levelsCreated.size() == created; ++i) StepFrame();
    ASSERT_GT(levelsCreated.size(), created);
  }

  // The names of the chunks laid into the current level, in road order.
  std::vector<std::string> ChunkNames() const {
    std::vector<BaseChunk*> chunks;
    CurrentLevel()->gameObject()->GetComponentsInChildren(chunks, true);
    std::vector<std::string> names;
    for (BaseChunk* chunk : chunks) names.push_back(chunk->gameObject()->name());
    return names;
  }
};

TEST_F(BonusLevelFlowTest, AfterTheSpacingABonusLevelOfChunksComesBetweenTheListsLevels) {
  SetBonusSpacing(1);
  SaveManager::SetWasRateUsShown(true);
  Launch();
  KeepLevelsInOneScene();
  ASSERT_EQ(CurrentLevel()->LevelKey(), "flow_level_a");
  WaitForLanding();
  CompleteCurrentLevel();

  // The bonus level follows level 1 and leaves the list's index where completion put it.
  Level* bonus = CurrentLevel();
  EXPECT_EQ(bonus->LevelKey(), "bonus_level_1");
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 1);
  EXPECT_EQ(StoredRecord().levelName, "bonus_level_1");
  const std::vector<std::string> chunks = ChunkNames();
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks.front(), "StartChunk(Clone)");
  EXPECT_EQ(chunks[1].rfind("Bonus", 0), 0u) << chunks[1];
  EXPECT_EQ(chunks.back(), "EndChunk(Clone)");

  // Laid end to end: each chunk starts where the one before ends.
  std::vector<BaseChunk*> laid;
  bonus->gameObject()->GetComponentsInChildren(laid, true);
  for (size_t i = 1; i < laid.size(); ++i)
    EXPECT_NEAR(laid[i]->transform()->position().z,
                laid[i - 1]->transform()->position().z + laid[i - 1]->RightUpPosition().z, 1e-3f);

  // The level's lists and parts come from its chunks, in road order.
  EXPECT_GE(bonus->CheckPointsCount(), 3);
  EXPECT_TRUE(bonus->GetCheckPoint(0)->transform()->IsChildOf(laid.front()->transform()));
  EXPECT_FALSE(bonus->gates.empty());
  EXPECT_FALSE(bonus->resourcesBuildings.empty());
  ASSERT_NE(bonus->mainBossForWin.Get(), nullptr);
  EXPECT_TRUE(bonus->mainBossForWin->transform()->IsChildOf(laid.back()->transform()));
  ASSERT_NE(bonus->levelStartHelicopter.Get(), nullptr);
  EXPECT_TRUE(bonus->levelStartHelicopter->transform()->IsChildOf(laid.front()->transform()));
  EXPECT_NE(bonus->levelFinishLevelFinishHelicopter.Get(), nullptr);
  ASSERT_NE(bonus->killedBossFlag.Get(), nullptr);
  EXPECT_EQ(bonus->killedBossFlag->gameObject()->name(), "KilledBossFlag");

  auto events = FlowEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_TRUE(Matches(events[events.size() - 2],
                      {{"event", "level_started"}, {"level", 1}, {"tag", "bonus"}}));

  // A restart in the middle finds the same bonus level where it was left.
  WaitForLanding();
  DriveLeaderToCheckPoint(1);
  ASSERT_EQ(StoredRecord().checkPointIndex, 1);
  Restart();
  KeepLevelsInOneScene();
  EXPECT_EQ(CurrentLevel()->LevelKey(), "bonus_level_1");
  EXPECT_EQ(ChunkNames(), chunks);
  EXPECT_EQ(levelsCreated, std::vector<bool>{false});

  // Completed, it gives way to the list's next level.
  CompleteCurrentLevel();
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 1);
  EXPECT_FALSE(Generator::IsNeedBonusLevel());
  bool bonusCompleted = false;
  for (const auto& line : EventsNamed("level_completed"))
    if (Matches(line, {{"level", 1}, {"tag", "bonus_level_1"}})) bonusCompleted = true;
  EXPECT_TRUE(bonusCompleted);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(BonusLevelFlowTest, WithTheSwitchOffTheListsLevelsFollowEachOther) {
  SetBonusSpacing(0);
  SaveManager::SetWasRateUsShown(true);
  Launch();
  KeepLevelsInOneScene();
  WaitForLanding();
  CompleteCurrentLevel();
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_FALSE(Generator::IsNeedBonusLevel());
}

}  // namespace
}  // namespace roadsquad::test
