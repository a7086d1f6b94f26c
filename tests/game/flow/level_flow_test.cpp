// The level flow end to end: the real game scene creates fixture levels, saves every change
// of progress at once and reports levels and checkpoints to analytics, across restarts.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/in_game_flag.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/level_objects/resources/resources_building.h"
#include "game/persistence/record_json.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/end_windows_components.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

using LevelFlowTest = FlowTestWorld;

bool Contains(const std::vector<int>& list, int value) {
  for (int item : list)
    if (item == value) return true;
  return false;
}

TEST_F(LevelFlowTest, FreshInstallCreatesTheFirstLevelAsNewAndStoresItsRecordAtOnce) {
  Launch();

  EXPECT_EQ(CurrentLevel()->gameObject()->name(), "FlowLevelA(Clone)");
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_a");
  EXPECT_EQ(levelsCreated, std::vector<bool>{true});
  // Stored before the level start put checkpoint 0 among the counted ones (in memory only).
  EXPECT_EQ(StoredRecordText(), RecordJson::Write(LevelSavedInfo("flow_level_a")));
  EXPECT_EQ(Manager()->CurrentLevelSavedInfo().activatedCheckPointIndexes, std::vector<int>{0});
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 0);
  EXPECT_TRUE(FlowEventsAre(
      {{{"event", "level_started"}, {"level", 1}, {"tag", ""}}, ChunkStarted("check_point_0", 1)}));
  EXPECT_TRUE(CheckPointAt(0)->IsCheckPointActive());
  EXPECT_FALSE(CheckPointAt(1)->IsCheckPointActive());
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(LevelFlowTest, AtTheLevelStartTheCrowdLandsFromTheStartHelicopter) {
  Launch();
  Helicopter* helicopter = CurrentLevel()->levelStartHelicopter.Get();
  ASSERT_NE(helicopter, nullptr);
  ASSERT_NE(Leader(), nullptr);
  EXPECT_EQ(Crowd()->GetLevelType(), LevelType::Default);
  EXPECT_FALSE(Leader()->CanMove());
  EXPECT_FALSE(helicopter->CanMove());
  const rs::Vector3 start = CheckPointAt(0)->StartPosition();
  EXPECT_LT(rs::math::Distance(Leader()->Position(), start), 1e-3f);

  // The path takes 2 s; then the two soldiers of the starting crowd step out 0.2 s apart.
  StepSeconds(1.9);
  EXPECT_FALSE(helicopter->CanMove());
  StepSeconds(0.2);
  EXPECT_TRUE(helicopter->CanMove());
  EXPECT_FALSE(Leader()->CanMove());
  StepSeconds(0.5);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_EQ(Crowd()->AliveCharacters(), 2);

  // Once the crowd is out the helicopter waits 0.5 s and flies off (1.5 s), then it is gone.
  StepSeconds(2.2);
  EXPECT_FALSE(helicopter->gameObject()->activeSelf());
}

TEST_F(LevelFlowTest, ReachingCheckPointOneStoresTheRecordAndStartsTheNextChunk) {
  Launch();
  WaitForLanding();

  DriveLeaderToCheckPoint(1);
  LevelSavedInfo stored = StoredRecord();
  EXPECT_EQ(stored.levelName, "flow_level_a");
  EXPECT_EQ(stored.checkPointIndex, 1);
  EXPECT_EQ(stored.checkPointAnalyticsIndex, 1);
  EXPECT_EQ(stored.activatedCheckPointIndexes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(FlowEventsAre({Event("level_started"), ChunkStarted("check_point_0", 1),
                             Event("chunk_completed"), ChunkStarted("check_point_1", 2)}));
  EXPECT_TRUE(CheckPointAt(1)->IsCheckPointActive());
  EXPECT_FALSE(CheckPointAt(0)->IsCheckPointActive());
  EXPECT_TRUE(CheckPointAt(1)->inGameFlag->IsRaised());
  EXPECT_FALSE(CheckPointAt(0)->inGameFlag->IsRaised());

  // Touching the saved checkpoint again changes nothing.
  const std::string text = StoredRecordText();
  DriveLeaderAside();
  DriveLeaderToCheckPoint(1);
  EXPECT_EQ(StoredRecordText(), text);
  EXPECT_EQ(FlowEvents().size(), 4u);
}

TEST_F(LevelFlowTest, ARestartResumesAtTheSavedCheckPointWithoutANewLevelStart) {
  Launch();
  WaitForLanding();
  DriveLeaderToCheckPoint(1);
  const std::string text = StoredRecordText();

  Restart();

  EXPECT_EQ(levelsCreated, std::vector<bool>{false});
  EXPECT_EQ(StoredRecordText(), text);
  EXPECT_EQ(Manager()->CurrentLevelSavedInfo().checkPointIndex, 1);
  // The crowd starts at checkpoint 1, ready at once: nobody lands.
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(1)->StartPosition()), 1e-3f);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_TRUE(CheckPointAt(1)->IsCheckPointActive());
  EXPECT_FALSE(CheckPointAt(0)->IsCheckPointActive());
  EXPECT_TRUE(FlowEventsAre({Event("level_started"), ChunkStarted("check_point_0", 1),
                             Event("chunk_completed"), ChunkStarted("check_point_1", 2),
                             ChunkStarted("check_point_1", 2)}));
  // Standing in the saved checkpoint after the restart reports nothing new.
  StepFrames(5);
  EXPECT_EQ(StoredRecordText(), text);
  EXPECT_EQ(FlowEvents().size(), 5u);
}

// Checkpoint 2 is not a saved one: the flag and the analytics move on, the respawn point and
// the resume point stay at checkpoint 1.
TEST_F(LevelFlowTest, ANonSavedCheckPointMovesTheFlagAndAnalyticsButNotTheRespawnPoint) {
  Launch();
  WaitForLanding();
  DriveLeaderToCheckPoint(1);
  DriveLeaderToCheckPoint(2);

  LevelSavedInfo stored = StoredRecord();
  EXPECT_EQ(stored.checkPointIndex, 1);
  EXPECT_EQ(stored.checkPointAnalyticsIndex, 2);
  EXPECT_EQ(stored.activatedCheckPointIndexes, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(CheckPointAt(2)->IsCheckPointActive());
  EXPECT_FALSE(CheckPointAt(1)->IsCheckPointActive());
  EXPECT_EQ(CurrentLevel()->CurrentCheckPointInGameIndex(), 2);
  EXPECT_TRUE(Matches(FlowEvents().back(), ChunkStarted("check_point_2", 3)));

  // The crowd dies: the chunk fails and starts again under the same number, the crowd freezes,
  // and after the respawn delay it is back at the saved checkpoint 1.
  KillWholeCrowd();
  EXPECT_FALSE(Leader()->CanMove());
  auto events = FlowEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_TRUE(Matches(events[events.size() - 2], Event("chunk_failed")));
  EXPECT_TRUE(Matches(events.back(), ChunkStarted("check_point_2", 3)));
  const auto deaths = EventsNamed("custom");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["name"], "player_die");
  EXPECT_EQ(deaths[0]["str1"], R"({"position":{"x":0,"y":40},"levelKey":"flow_level_a"})");

  StepSeconds(2.9);
  EXPECT_FALSE(Leader()->CanMove());
  StepSeconds(0.2);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(1)->StartPosition()), 1e-3f);
  EXPECT_EQ(Crowd()->AliveCharacters(), 2);
  // Back in checkpoint 1, which is the saved one: nothing is reported or stored.
  StepFrames(3);
  EXPECT_EQ(StoredRecord().checkPointIndex, 1);
  EXPECT_TRUE(Matches(FlowEvents().back(), ChunkStarted("check_point_2", 3)));
  EXPECT_TRUE(CheckPointAt(2)->IsCheckPointActive());

  // Checkpoint 2 again: active again, without analytics, since it was counted already.
  DriveLeaderToCheckPoint(2);
  EXPECT_EQ(FlowEvents().size(), events.size());
  EXPECT_EQ(StoredRecord().checkPointAnalyticsIndex, 2);
}

// After a non-saved checkpoint the restart resumes at the saved one, but the chunk it reports
// is the one the analytics counted last (the analytics index names it).
TEST_F(LevelFlowTest, ARestartAfterANonSavedCheckPointReportsTheLastCountedChunk) {
  Launch();
  WaitForLanding();
  DriveLeaderToCheckPoint(1);
  DriveLeaderToCheckPoint(2);

  Restart();

  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(1)->StartPosition()), 1e-3f);
  EXPECT_TRUE(CheckPointAt(1)->IsCheckPointActive());
  EXPECT_EQ(EventsNamed("level_started").size(), 1u);
  EXPECT_TRUE(Matches(FlowEvents().back(), ChunkStarted("check_point_2", 3)));
}

TEST_F(LevelFlowTest, AOneOffCheckPointIsSwitchedOffWhenItBecomesActive) {
  Launch();
  WaitForLanding();
  CheckPoint* oneOff = CheckPointAt(3);
  ASSERT_TRUE(oneOff->isOneOffCheckPoint);
  EXPECT_TRUE(oneOff->gameObject()->activeSelf());

  DriveLeaderToCheckPoint(3);
  EXPECT_FALSE(oneOff->gameObject()->activeSelf());
  EXPECT_EQ(StoredRecord().checkPointIndex, 3);
  // A restart resumes there, still switched off.
  Restart();
  EXPECT_FALSE(CheckPointAt(3)->gameObject()->activeSelf());
  EXPECT_LT(rs::math::Distance(Leader()->Position(), CheckPointAt(3)->StartPosition()), 1e-3f);
}

// The main boss (boss 1) was killed before the restart: during the level's creation it is
// removed at once and reports its death, so the way to the finish opens at once.
TEST_F(LevelFlowTest, ADeadMainBossAtResumeOpensTheWayWhileTheLevelIsCreated) {
  LevelSavedInfo saved("flow_level_a");
  saved.checkPointIndex = 1;
  saved.checkPointAnalyticsIndex = 1;
  saved.activatedCheckPointIndexes = {0, 1};
  saved.bossLives.Set(1, false);
  SaveManager::SetLevelSavedInfo(saved);
  rs::PreferenceStore::Instance().SetInt("is_ads_available", 1);
  const std::string text = StoredRecordText();

  Launch();

  Level* level = CurrentLevel();
  BossUnit* mainBoss = level->mainBossForWin.Get();
  BossUnit* miniBoss = level->bossUnits[0].Get();
  EXPECT_FALSE(mainBoss->IsAlive());
  EXPECT_FALSE(mainBoss->gameObject()->activeSelf());
  EXPECT_TRUE(miniBoss->IsAlive());
  EXPECT_TRUE(level->killedBossFlag->IsRaised());
  EXPECT_TRUE(level->bossChests[0]->IsActive());
  const auto interstitials = EventsNamed("interstitial");
  ASSERT_EQ(interstitials.size(), 1u);
  EXPECT_EQ(interstitials[0]["place"], "ad_interstitial_boss_win");
  // The level manager was not listening yet: nothing was stored for the death.
  EXPECT_EQ(StoredRecordText(), text);
  EXPECT_EQ(levelsCreated, std::vector<bool>{false});

  // The finish helicopter is on its way down and opens its trigger when it has landed.
  LevelFinishHelicopter* finish = level->levelFinishLevelFinishHelicopter.Get();
  EXPECT_FALSE(finish->collider->enabled());
  StepSeconds(2.1);
  EXPECT_TRUE(finish->CanMove());
  EXPECT_TRUE(finish->collider->enabled());
}

TEST_F(LevelFlowTest, KilledBossesAndDropsAreStoredUnderTheirNumbers) {
  Launch();
  WaitForLanding();
  Level* level = CurrentLevel();
  EXPECT_TRUE(level->banditAmbushes[0]->IsArmed());

  level->bossUnits[0]->Kill();
  EXPECT_EQ(StoredRecord().bossLives, (OrderedDictionary<int, bool>{{0, false}}));
  // Killing the mini boss opens nothing.
  EXPECT_FALSE(level->killedBossFlag->IsRaised());

  // The building (chest 0) opens while the leader point stays 0.5 s in it.
  ResourcesBuilding* building =
      dynamic_cast<ResourcesBuilding*>(level->resourcesBuildings[0].Get());
  ASSERT_NE(building, nullptr);
  const DateTime before = DateTime::Now();
  DriveLeaderTo(building->transform()->position());
  StepSeconds(0.6);
  const LevelSavedInfo afterDrop = StoredRecord();
  const DateTime* dropTime = afterDrop.buildingsDropTime.Find(0);
  ASSERT_NE(dropTime, nullptr);
  EXPECT_GE(DateTime::SecondsBetween(before, *dropTime), -1.0);
  EXPECT_LE(DateTime::SecondsBetween(*dropTime, DateTime::Now()), 5.0);
  EXPECT_EQ(afterDrop.buildingsDropTime.size(), 1u);

  // The ambush answered: stored as finished; after a restart it never starts again.
  level->banditAmbushes[0]->FightButton_OnClick();
  EXPECT_EQ(StoredRecord().banditAmbushes, (OrderedDictionary<int, bool>{{0, true}}));

  // A gate payment stores the gate's totals.
  Gate* gate = level->gates[0].Get();
  gate->OnResourcesCollected(0, OrderedDictionary<ResourceType, int>{{ResourceType::Money, 4}});
  const LevelSavedInfo afterPayment = StoredRecord();
  const auto* paid = afterPayment.gateResources.Find(0);
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(*paid, (OrderedDictionary<ResourceType, int>{{ResourceType::Money, 4}}));

  Restart();
  level = CurrentLevel();
  EXPECT_FALSE(level->bossUnits[0]->IsAlive());
  EXPECT_TRUE(level->bossUnits[1]->IsAlive());
  EXPECT_FALSE(level->killedBossFlag->IsRaised());
  EXPECT_FALSE(level->banditAmbushes[0]->IsArmed());
  EXPECT_TRUE(level->resourcesBuildings[0]->HasEverDropped());
  EXPECT_TRUE(level->gates[0]->IsClosed());  // 4 of 10 Money paid
  EXPECT_EQ(level->gates[0]->CurrentResourceAmount(),
            (OrderedDictionary<ResourceType, int>{{ResourceType::Money, 4}}));
}

TEST_F(LevelFlowTest, AGateWhoseSavedPaymentsCoverItsPriceIsOpenFromTheStart) {
  LevelSavedInfo saved("flow_level_a");
  saved.gateResources.Set(0, {{ResourceType::Money, 10}});
  SaveManager::SetLevelSavedInfo(saved);

  Launch();

  Gate* gate = CurrentLevel()->gates[0].Get();
  EXPECT_FALSE(gate->IsClosed());
  rs::Transform* sash = gate->gateSashes[0].gateSashTransform.Get();
  EXPECT_LT(rs::math::Distance(sash->position(), rs::Vector3(0, 0, 13)), 1e-4f);
}

// Completing the last level (index 1 of 2): the index goes past the end, the level flies off
// and the next creation clamps the index and starts the last level anew.
TEST_F(LevelFlowTest, CompletingTheLastLevelClampsTheIndexAndStartsThatLevelAnew) {
  SaveManager::SetSavedLevelIndex(1);
  Launch();
  KeepLevelsInOneScene();
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(Crowd()->GetLevelType(), LevelType::Technique);
  EXPECT_EQ(Crowd()->gameObject()->name(), "TechniquePlayerController(Clone)");
  WaitForLanding();
  DriveLeaderToCheckPoint(1);

  Level* level = CurrentLevel();
  level->mainBossForWin->Kill();
  EXPECT_EQ(StoredRecord().bossLives, (OrderedDictionary<int, bool>{{0, false}}));
  LevelFinishHelicopter* finish = level->levelFinishLevelFinishHelicopter.Get();
  StepSeconds(2.1);
  ASSERT_TRUE(finish->collider->enabled());

  std::vector<bool> ended;
  const rs::ListenerId listener =
      LevelManager::OnLevelEnded.AddListener([&](bool completed) { ended.push_back(completed); });
  DriveLeaderTo(finish->transform()->position());
  LevelManager::OnLevelEnded.RemoveListener(listener);

  // Boarding: the level is won before anybody boards.
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 2);
  EXPECT_FALSE(Leader()->CanMove());
  auto events = FlowEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_TRUE(Matches(events[events.size() - 2], Event("chunk_completed")));
  EXPECT_TRUE(Matches(events.back(),
                      {{"event", "level_completed"}, {"level", 2}, {"tag", "flow_level_b"}}));
  EXPECT_GE(events.back()["score"].get<int>(), 4);

  // The one tank sets off after 0.2 s, the helicopter waits 0.5 s and flies 1.5 s: then the
  // next level is created in the same scene.
  const rs::ObjectId oldLevel = level->id();
  StepSeconds(2.0);
  EXPECT_EQ(levelsCreated, std::vector<bool>{true});
  StepSeconds(0.4);
  ASSERT_EQ(levelsCreated, (std::vector<bool>{true, true}));
  EXPECT_EQ(rs::ObjectRegistry::Find(oldLevel), nullptr);
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 1);
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(StoredRecordText(), RecordJson::Write(LevelSavedInfo("flow_level_b")));
  EXPECT_TRUE(CurrentLevel()->mainBossForWin->IsAlive());
  // Exactly one crowd: the old controller and its leader point went with the old level.
  EXPECT_EQ(rs::FindObjectsOfType<PlayerController>().size(), 1u);
  EXPECT_EQ(rs::FindObjectsOfType<PointToFollow>().size(), 1u);
  EXPECT_FALSE(Leader()->CanMove());  // landing again from the start helicopter
  events = FlowEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_TRUE(
      Matches(events[events.size() - 2], {{"event", "level_started"}, {"level", 2}, {"tag", ""}}));
  EXPECT_TRUE(Matches(events.back(), ChunkStarted("check_point_0", 1)));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Completing level 0 reaches the rate-us level (1): the rate-us window comes first, and the
// next level is created when it has hidden.
TEST_F(LevelFlowTest, CompletingTheRateUsLevelShowsTheRateUsWindowBeforeTheNextLevel) {
  Launch();
  KeepLevelsInOneScene();
  WaitForLanding();
  Level* level = CurrentLevel();
  level->mainBossForWin->Kill();
  StepSeconds(2.1);
  DriveLeaderTo(level->levelFinishLevelFinishHelicopter->transform()->position());
  EXPECT_FALSE(SaveManager::GetWasRateUsShown());
  StepSeconds(2.8);
  // The next level waits for the player's answer.
  EXPECT_EQ(levelsCreated, (std::vector<bool>{true}));
  RateUsWindow* rateUs = rs::FindObjectOfType<RateUsWindow>();
  ASSERT_NE(rateUs, nullptr);
  rateUs->closeButton->Press();
  StepSeconds(1.5);

  const auto& requested = WindowManager::Instance()->RequestedWindows();
  // The game screen comes with every created level; rate-us sits between the two levels.
  EXPECT_EQ(requested, (std::vector<WindowType>{WindowType::GameScreen, WindowType::RateUs,
                                                 WindowType::GameScreen}));
  EXPECT_TRUE(SaveManager::GetWasRateUsShown());
  EXPECT_EQ(levelsCreated, (std::vector<bool>{true, true}));
  EXPECT_EQ(CurrentLevel()->LevelKey(), "flow_level_b");
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 1);
}

TEST_F(LevelFlowTest, CrowdDeathInABossFightOpensTheReviveWindowInsteadOfRespawning) {
  RegisterEndWindowsComponents();
  Launch();
  WindowManager::Instance()->windowTemplatePaths.push_back(
      {"UI/Windows/ReviveWindow", WindowType::ReviveScreen});
  WaitForLanding();
  BossUnit* boss = CurrentLevel()->mainBossForWin.Get();
  Manager()->SetBossFightEnabled(boss, true);
  const size_t flowEvents = FlowEvents().size();

  KillWholeCrowd();
  EXPECT_EQ(WindowManager::Instance()->RequestedWindows(),
            (std::vector<WindowType>{WindowType::GameScreen, WindowType::ReviveScreen}));
  StepSeconds(3.5);
  EXPECT_FALSE(Leader()->CanMove());
  EXPECT_EQ(FlowEvents().size(), flowEvents);

  // The revive was watched: the crowd is back where it fell, the boss fights on.
  const rs::Vector3 fell = Leader()->Position();
  Manager()->ResetBossFight(true);
  EXPECT_TRUE(Leader()->CanMove());
  EXPECT_LT(rs::math::Distance(Leader()->Position(), fell), 1e-3f);
  EXPECT_TRUE(boss->IsActive());
  EXPECT_TRUE(Matches(FlowEvents().back(), ChunkStarted("check_point_0", 1)));
}

// Remote level paths are outside input: a list naming a file outside the resources folder is
// refused whole and the scene's built-in list (the content level) is played.
TEST_F(LevelFlowTest, ARemoteLevelListLeavingTheResourcesFolderKeepsTheBuiltInList) {
  SetRemoteLevelsText(R"({"levels":[{"path":"../../../../etc/passwd"}]})");
  Launch();
  // The scene's built-in list: the ten levels, in order.
  EXPECT_EQ(Manager()->LevelsCount(), 10);
  EXPECT_EQ(Manager()->GetLevelPathByIndex(0), "Levels/Level1");
  EXPECT_EQ(Manager()->GetLevelPathByIndex(9), "Levels/Level10");
  EXPECT_EQ(CurrentLevel()->LevelKey(), "level_1");
  EXPECT_EQ(StoredRecord().levelName, "level_1");
}

TEST_F(LevelFlowTest, ARemoteLevelListThatDoesNotReadKeepsTheBuiltInList) {
  for (const char* text : {"not json", R"({"levels":[]})", R"({"levels":"Levels/Level1"})"}) {
    SCOPED_TRACE(text);
    SetRemoteLevelsText(text);
    Restart();
    EXPECT_EQ(Manager()->LevelsCount(), 10);
    EXPECT_EQ(CurrentLevel()->LevelKey(), "level_1");
  }
}

}  // namespace
}  // namespace roadsquad::test
