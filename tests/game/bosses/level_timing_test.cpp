// The level clock as the score of a completed level: it survives a pause and a restart of the
// application, and a level created in the same scene starts from 0. TimeManager's stored
// moments.

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/flow/level_timing_controller.h"
#include "game/flow/time_manager.h"
#include "game/persistence/custom_preferences.h"
#include "tests/game/bosses/boss_fight_world.h"

namespace roadsquad::test {
namespace {

class LevelTimingTest : public BossFightWorld {
 protected:
  // The score the level manager sent with the last completed level.
  int LastScore() const {
    const auto completed = EventsNamed("level_completed");
    if (completed.empty()) return -1;
    return completed.back().value("score", -1);
  }
  static LevelTimingController* Clock() { return rs::FindObjectOfType<LevelTimingController>(); }
};

// 40 s played, the application paused (and killed there), started again: 20 s more and the
// level is completed with a score of 60.
TEST_F(LevelTimingTest, ALevelPlayedAcrossAPauseAndARestartScoresItsWholeTime) {
  LaunchArena();
  StepSeconds(40.0);
  rs::Engine::SetApplicationPaused(true);
  EXPECT_NEAR(SaveManager::GetSavedLevelTime(), 40.0f, 0.1f);

  RestartArena();
  EXPECT_EQ(levelsCreated, std::vector<bool>{false}) << "the level resumes";
  EXPECT_NEAR(Clock()->LevelTime(), 40.0f, 0.15f) << "the stored time counts from the start";
  StepSeconds(20.0);
  CurrentLevel()->OnLevelEnded();
  EXPECT_EQ(LastScore(), 60);
}

// A level created in the same scene after a completed one does not inherit its time.
TEST_F(LevelTimingTest, TheNextLevelInTheSameSceneStartsItsClockAtZero) {
  SaveManager::SetWasRateUsShown(true);
  LaunchArena();
  KeepLevelsInOneScene();
  StepSeconds(30.0);
  CurrentLevel()->OnLevelEnded();
  EXPECT_EQ(LastScore(), 30);
  Manager()->ChangeLevel(false);
  ASSERT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(levelsCreated, (std::vector<bool>{true, true}));
  EXPECT_LT(Clock()->LevelTime(), 0.1f);
  StepSeconds(10.0);
  CurrentLevel()->OnLevelEnded();
  EXPECT_EQ(LastScore(), 10);
}

TEST_F(LevelTimingTest, TimeManagerKeepsWholeUnixSecondsAndAnswersMinusOneWhenAbsent) {
  LaunchArena();
  EXPECT_EQ(TimeManager::GetTime("bonus_time"), -1);
  const DateTime moment = *DateTime::FromParts(2024, 3, 1, 12, 30, 15, DateTimeKind::Utc);
  TimeManager::SaveTime("bonus_time", moment);
  EXPECT_EQ(CustomPreferences::GetString("bonus_time"), "1709296215");
  EXPECT_EQ(TimeManager::GetTime("bonus_time"), 1709296215);

  struct Case {
    const char* stored;
    long long read;
  };
  for (Case c :
       {Case{"-1", -1}, Case{"", -1}, Case{"12abc", -1}, Case{"0", 0}, Case{"-86400", -86400}}) {
    SCOPED_TRACE(c.stored);
    CustomPreferences::SetString("bonus_time", c.stored);
    EXPECT_EQ(TimeManager::GetTime("bonus_time"), c.read);
  }
  // Before 1970 the seconds round down, as the moment lies before the whole second.
  EXPECT_EQ(TimeManager::ToUnixSeconds(DateTime(DateTime::UNIX_EPOCH_TICKS - 1, DateTimeKind::Utc)),
            -1);
  const long long before = TimeManager::ToUnixSeconds(DateTime::UtcNow());
  TimeManager::SaveCurrentTime("now_time");
  const long long saved = TimeManager::GetTime("now_time");
  EXPECT_GE(saved, before);
  EXPECT_LE(saved, before + 2);
}

}  // namespace
}  // namespace roadsquad::test
