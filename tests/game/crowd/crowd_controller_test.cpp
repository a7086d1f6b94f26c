// The crowd controller: the crowd a level starts with, its formations, growth by Spawn
// upgrades, the cameras by crowd size, death counting and the respawn of the whole crowd.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/persistence/crowd_list.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::testing {
namespace {

using CrowdControllerTest = CrowdTest;
using Kind = CharacterType;

// The slot offset of unit k in the test formation of n units.
rs::Vector3 Slot(int k, int n) {
  // Encodes both numbers in the offset: unit 2 of 3 gets (2, 0, -3). As z holds the crowd size, a
  // unit left in the formation of another size is caught, and x catches units in the wrong order.
  // k counts from 0.
  return {static_cast<float>(k), 0, -static_cast<float>(n)};
}

// One row of the table below: the saved text, the units the level starts with, and the crowd
// expected from the two.
struct SavedCrowdCase {
  // Each kind is written as a comma and its number, so a filled list starts with a comma. In these
  // tests 1 is a Soldier, 2 a Sniper, 3 a Shotgun and 5 a Tank.
  const char* saved;
  std::vector<Kind> start;
  std::vector<Kind> crowd;
};

// GoogleTest finds this by its name and prints the saved text for a failing case, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const SavedCrowdCase& c, std::ostream* out) {
  *out << '"' << c.saved << '"';
}

class SavedCrowdTest : public CrowdTest, public ::testing::WithParamInterface<SavedCrowdCase> {};

TEST_P(SavedCrowdTest, TheCrowdIsTheStartingUnitsThenTheSavedListInOrder) {
  const SavedCrowdCase& c = GetParam();
  // Has to be saved before StartCrowd, which reads the list while it builds the crowd.
  SaveManager::SetSpawnedCharacters(c.saved);
  const rs::Vector3 start{3, 0, 7};
  PlayerController* crowd = StartCrowd(6, c.start, start);

  EXPECT_EQ(Kinds(*crowd), c.crowd);
  EXPECT_EQ(crowd->AliveCharacters(), static_cast<int>(c.crowd.size()));
  // The formation size is that of the expected crowd, so a kind that was left out must not take up
  // a slot or widen the formation.
  const int n = static_cast<int>(c.crowd.size());
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  for (int k = 0; k < n; ++k) {
    // Each stands in its slot of the formation for the whole crowd, around the leader point.
    EXPECT_EQ(units[k]->FollowOffset(), Slot(k, n)) << k;
    // Unit 1 of a crowd of 3 stands at (3, 0, 7) + (1, 0, -3) = (4, 0, 4).
    EXPECT_LT(rs::math::Distance(units[k]->Position(), start + Slot(k, n)), 1e-3f) << k;
    EXPECT_EQ(units[k]->FollowPoint(), crowd->MainPointToFollow()->transform());
  }
  EXPECT_TRUE(crowd->MainPointToFollow()->CanMove());
}

// In the last row one starting unit and seven saved ones make 8, of which the formation table
// leaves 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedCrowdTest,
    ::testing::Values(
        SavedCrowdCase{"", {Kind::Soldier, Kind::Shotgun}, {Kind::Soldier, Kind::Shotgun}},
        SavedCrowdCase{",3,1", {Kind::Soldier}, {Kind::Soldier, Kind::Shotgun, Kind::Soldier}},
        // A kind without a template (Sniper) is left out, not counted.
        SavedCrowdCase{",2,3", {Kind::Soldier}, {Kind::Soldier, Kind::Shotgun}},
        // Beyond the largest formation (6) the list is cut.
        SavedCrowdCase{",1,1,1,1,1,1,1", {Kind::Soldier}, std::vector<Kind>(6, Kind::Soldier)}));

TEST_F(CrowdControllerTest, ATechniqueCrowdReadsOnlyTheTechniqueList) {
  // Both lists are filled, so reading the wrong one, or both, would show up as Soldiers in the
  // crowd.
  SaveManager::SetSpawnedCharacters(",1,1");
  SaveManager::SetSpawnedTechnique(",5");
  PlayerController* crowd = StartCrowd(4, {Kind::Tank}, {0, 0, 0}, LevelType::Technique);
  EXPECT_EQ(Kinds(*crowd), (std::vector<Kind>{Kind::Tank, Kind::Tank}));
}

TEST_F(CrowdControllerTest, AGrownCrowdTakesTheNextFormationAndTheNewUnitStandsInItsSlot) {
  PlayerController* crowd = StartCrowd(4, {Kind::Soldier, Kind::Soldier}, {10, 0, 0});
  ASSERT_TRUE(crowd->TrySpawnCharacter(Kind::Shotgun));

  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  ASSERT_EQ(units.size(), 3u);
  // The two old units move as well: their offsets go from z = -2 to z = -3 when the formation for
  // three takes over.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(units[k]->FollowOffset(), Slot(k, 3)) << k;
  EXPECT_EQ(units[2]->GetCharacterType(), Kind::Shotgun);
  // Checked without a step after the spawn, so the new unit must be placed straight into its slot,
  // here (12, 0, -3), and not walk there.
  EXPECT_LT(rs::math::Distance(units[2]->Position(), rs::Vector3(10, 0, 0) + Slot(2, 3)), 1e-3f);
  EXPECT_EQ(crowd->AliveCharacters(), 3);
}

TEST_F(CrowdControllerTest, AFullFormationTableRefusesTheSpawnAndTheUpgradeSavesNothing) {
  UpgradeSettings spawn;
  spawn.upgradeType = UpgradeType::Spawn;
  // Two Spawn levels are set up for the kind, so the refusal below cannot come from a lack of
  // upgrades.
  CharacterUpgrades::Instance()->upgradesSettingsByCharacterType.Set(
      Kind::Shotgun, CharacterUpgradesList{{spawn, spawn}});
  PlayerController* crowd = StartCrowd(5, std::vector<Kind>(5, Kind::Soldier));

  EXPECT_FALSE(crowd->TrySpawnCharacter(Kind::Soldier));
  // Passed by reference: Upgrade writes the new level into it, and does so even when the spawn
  // itself is refused.
  int level = 0;
  crowd->Upgrade(Kind::Shotgun, level);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(SaveManager::GetSpawnedCharacters(), "");
  EXPECT_EQ(crowd->AllCharacters().size(), 5u);
  // The bought level itself is kept.
  EXPECT_EQ(SaveManager::GetCharacterUpgradeInfo(Kind::Shotgun).upgradeLevelNumber, 1);

  // A kind without a template is refused even with room.
  PlayerController* small = StartCrowd(5, {Kind::Soldier});
  // One unit in a table for five leaves four free slots, so the missing template is the reason for
  // the refusal.
  EXPECT_FALSE(small->TrySpawnCharacter(Kind::Sniper));
}

TEST_F(CrowdControllerTest, ASpawnUpgradeGrowsTheCrowdAndSavesTheKindUnderItsLevelType) {
  UpgradeSettings spawn;
  spawn.upgradeType = UpgradeType::Spawn;
  CharacterUpgrades::Instance()->upgradesSettingsByCharacterType.Set(
      Kind::Tank, CharacterUpgradesList{{spawn}});
  PlayerController* crowd = StartCrowd(4, {Kind::Tank}, {0, 0, 0}, LevelType::Technique);
  int level = 0;
  crowd->Upgrade(Kind::Tank, level);

  EXPECT_EQ(Kinds(*crowd), (std::vector<Kind>{Kind::Tank, Kind::Tank}));
  // Starting from an empty list, the one tank bought is saved as ",5"; the tank the level starts
  // with is not written.
  EXPECT_EQ(SaveManager::GetSpawnedTechnique(), ",5");
  EXPECT_EQ(SaveManager::GetSpawnedCharacters(), "");
}

TEST_F(CrowdControllerTest, ACharacterLevelUpgradeRaisesThatKindAndItsSavedRecordOnly) {
  UpgradeSettings stronger;
  stronger.upgradeType = UpgradeType::CharacterLevel;
  UpgradedParameterInfo damage;
  damage.characterParameterType = CharacterParameterType::Damage;
  damage.newDamage = 42;
  stronger.upgradedParametersInfos.infos = {damage};
  CharacterUpgrades::Instance()->upgradesSettingsByCharacterType.Set(
      Kind::Soldier, CharacterUpgradesList{{stronger}});
  PlayerController* crowd = StartCrowd(4, {Kind::Soldier, Kind::Shotgun, Kind::Soldier});

  int level = 0;
  crowd->Upgrade(Kind::Soldier, level);
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  EXPECT_EQ(units[0]->Damage(), 42);
  EXPECT_EQ(units[2]->Damage(), 42);
  // Also shows that 42 is not simply the damage units start with, at least for this kind.
  EXPECT_NE(units[1]->Damage(), 42);
  const SavedCharacterParametersInfo saved = SaveManager::GetCharacterUpgradeInfo(Kind::Soldier);
  EXPECT_EQ(saved.upgradeLevelNumber, 1);
  ASSERT_TRUE(saved.characterParametersInfos.has_value());
  // The saved record is a list of parameters in no assumed order, so the Damage entry is searched
  // for by type.
  bool found = false;
  for (const CharacterParameterInfo& p : *saved.characterParametersInfos)
    if (p.type == CharacterParameterType::Damage) found = p.value == 42;
  EXPECT_TRUE(found);
  EXPECT_EQ(crowd->AllCharacters().size(), 3u);
}

// Pairs a crowd size with the smaller or equal size whose cameras it should get.
struct CameraCase {
  int crowdSize;
  int mainFrom;  // the size whose cameras are in use (0: the scene's)
};

TEST_F(CrowdControllerTest, EachCrowdSizeUsesTheCamerasOfTheNearestSizeAtOrBelowIt) {
  // The first list holds the crowd sizes with a main camera of their own, the second those with a
  // boss camera. Sizes 1 and 3 therefore use the cameras for 1, and sizes 4 and 6 those for 4.
  const CameraOverrides overrides{{1, 4}, {1, 4}};
  for (const CameraCase c :
       {CameraCase{1, 1}, CameraCase{3, 1}, CameraCase{4, 4}, CameraCase{6, 4}}) {
    PlayerController* crowd = StartCrowd(6, std::vector<Kind>(c.crowdSize, Kind::Soldier),
                                         {0, 0, 0}, LevelType::Default, overrides);
    EXPECT_EQ(cameraController->MainVirtualCamera(), Override("MainVirtualCamera", c.mainFrom))
        << c.crowdSize;
    EXPECT_EQ(cameraController->BossVirtualCamera(), Override("BossVirtualCamera", c.mainFrom))
        << c.crowdSize;
    EXPECT_TRUE(cameraController->MainVirtualCamera()->enabled()) << c.crowdSize;
    EXPECT_FALSE(cameraController->BossVirtualCamera()->enabled()) << c.crowdSize;
    // Removed at once, and the recorded cameras with it, so that Override finds the cameras of the
    // next crowd and not the ones from this round.
    rs::DestroyImmediate(crowd->gameObject());
    overrideCameras.clear();
  }
}

TEST_F(CrowdControllerTest, CamerasFollowTheLivingCountWhileTheFormationFollowsAllUnits) {
  PlayerController* crowd = StartCrowd(6, std::vector<Kind>(4, Kind::Soldier), {0, 0, 0},
                                       LevelType::Default, CameraOverrides{{1, 4}, {}});
  ASSERT_EQ(cameraController->MainVirtualCamera(), Override("MainVirtualCamera", 4));
  crowd->AllCharacters()[3]->KillInstant();
  EXPECT_EQ(crowd->AliveCharacters(), 3);
  // Three living units fall below the entry for 4, so the next one down, 1, takes over.
  EXPECT_EQ(cameraController->MainVirtualCamera(), Override("MainVirtualCamera", 1));
  EXPECT_TRUE(Override("MainVirtualCamera", 1)->enabled());
  EXPECT_FALSE(Override("MainVirtualCamera", 4)->enabled());

  // Four units, one dead: the new unit takes slot 4 of the formation for five.
  ASSERT_TRUE(crowd->TrySpawnCharacter(Kind::Soldier));
  EXPECT_EQ(crowd->AllCharacters()[4]->FollowOffset(), Slot(4, 5));
  EXPECT_EQ(crowd->AliveCharacters(), 4);
  // Five units with one dead make four living ones, so the camera for 4 returns although the
  // formation is the one for five.
  EXPECT_EQ(cameraController->MainVirtualCamera(), Override("MainVirtualCamera", 4));
}

TEST_F(CrowdControllerTest, OnlyTheLastDeathFreezesTheCrowdAndStopsEveryRespawnTimer) {
  PlayerController* crowd = StartCrowd(4, std::vector<Kind>(3, Kind::Soldier));
  int allDied = 0;
  // Counts the reports, so that a second one for the same defeat would be noticed.
  crowd->OnAllDied.AddListener([&] { ++allDied; });
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();

  units[0]->KillInstant();
  units[1]->KillInstant();
  EXPECT_EQ(allDied, 0);
  EXPECT_EQ(crowd->AliveCharacters(), 1);
  EXPECT_TRUE(crowd->MainPointToFollow()->CanMove());
  units[2]->KillInstant();
  EXPECT_EQ(allDied, 1);
  EXPECT_EQ(crowd->AliveCharacters(), 0);
  EXPECT_FALSE(crowd->MainPointToFollow()->CanMove());
  // Includes the first two units, whose respawn timers were already running when the last one
  // died.
  for (FollowerPlayer* unit : units) EXPECT_FALSE(unit->CanRespawn());

  // Long past the respawn time nobody came back on its own, and nothing is reported again.
  StepFor(5);
  for (FollowerPlayer* unit : units) EXPECT_FALSE(unit->IsAlive());
  // Killing a crowd that is already dead must not raise OnAllDied a second time.
  crowd->KillPlayer();
  EXPECT_EQ(allDied, 1);
}

TEST_F(CrowdControllerTest, RespawnAllPlayersBringsTheWholeCrowdBackAroundThePoint) {
  PlayerController* crowd = StartCrowd(4, std::vector<Kind>(3, Kind::Soldier));
  for (FollowerPlayer* unit : crowd->AllCharacters()) unit->KillInstant();
  StepFor(1);

  const rs::Vector3 point{20, 0, 35};
  crowd->RespawnAllPlayers(point);
  EXPECT_TRUE(crowd->MainPointToFollow()->CanMove());
  EXPECT_LT(rs::math::Distance(crowd->MainPointToFollow()->Position(), point), 1e-3f);
  // Speed left over from before the defeat would carry the point away from where the crowd was
  // just put.
  EXPECT_EQ(crowd->MainPointToFollow()->Body()->velocity(), rs::math::kZero);
  EXPECT_EQ(crowd->AliveCharacters(), 3);
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(units[k]->IsAlive()) << k;
    // The last death took this permission away; without it back, a unit that dies later would stay
    // dead.
    EXPECT_TRUE(units[k]->CanRespawn()) << k;
    EXPECT_LT(rs::math::Distance(units[k]->Position(), point + Slot(k, 3)), 1e-3f) << k;
  }
  // They dropped in together and stay in their slots; the crowd controller came along.
  StepFor(1.5f);
  // The tolerance is wider than right after the respawn, because the units have been moving under
  // physics since then.
  for (int k = 0; k < 3; ++k)
    EXPECT_LT(rs::math::Distance(units[k]->Position(), point + Slot(k, 3)), 0.6f) << k;
  EXPECT_LT(rs::math::Distance(crowd->Position(), point), 1e-3f);
}

TEST_F(CrowdControllerTest, UnitsLeaveTheHelicopterOneByOneAndTheCrowdMovesOnlyWhenAllAreOut) {
  // MakeCrowd leaves the crowd unstarted, so the test can make the two calls itself: Preinitialize
  // first, which keeps the leader point still, then Initialize with the helicopter landing.
  PlayerController* crowd = MakeCrowd(4, {Kind::Soldier, Kind::Shotgun, Kind::Soldier});
  const rs::Vector3 start{0, 0, 0};
  const rs::Vector3 landing{4, 0, 3};
  crowd->Preinitialize(cameraController, spawnParent, start);
  EXPECT_FALSE(crowd->MainPointToFollow()->CanMove());
  std::vector<std::string> order;
  // The event is static and the listener captures locals by reference, so it has to be removed
  // before the test ends. It records whether the crowd could move at that moment: 0 for no, 1 for
  // yes.
  rs::ListenerId landed = PlayerController::OnCharactersLanded.AddListener(
      [&] { order.push_back("landed:" + std::to_string(crowd->MainPointToFollow()->CanMove())); });
  crowd->Initialize(start, landing, true, [&] { order.push_back("helicopter"); });

  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    StepFor(0.2f);
    counts.push_back(crowd->AllCharacters().size());
  }
  PlayerController::OnCharactersLanded.RemoveListener(landed);
  // One unit gets out per 0.2 second sample; the fourth sample shows that nobody follows the
  // third.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3}));
  EXPECT_EQ(Kinds(*crowd), (std::vector<Kind>{Kind::Soldier, Kind::Shotgun, Kind::Soldier}));
  // The helicopter callback comes first, and the landing is announced while the leader point is
  // still held. Movement is on by the time of the check below.
  EXPECT_EQ(order, (std::vector<std::string>{"helicopter", "landed:0"}));
  EXPECT_TRUE(crowd->MainPointToFollow()->CanMove());
  // Out at the landing place, then on foot to the slots.
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(units[k]->FollowOffset(), Slot(k, 3)) << k;
  StepFor(2);
  for (int k = 0; k < 3; ++k)
    EXPECT_LT(rs::math::Distance(units[k]->Position(), start + Slot(k, 3)), 0.6f) << k;
}

TEST_F(CrowdControllerTest, TeleportingMovesTheLeaderAndEveryLivingUnitToItsSlot) {
  PlayerController* crowd = StartCrowd(4, std::vector<Kind>(3, Kind::Soldier));
  std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  units[1]->KillInstant();
  // Taken after the death, as the body is expected to stay there while the others jump away.
  const rs::Vector3 dead = units[1]->Position();
  const rs::Vector3 target{-30, 0, 60};
  crowd->TeleportateCharacters(target);
  EXPECT_LT(rs::math::Distance(units[0]->Position(), target + Slot(0, 3)), 1e-3f);
  EXPECT_LT(rs::math::Distance(units[2]->Position(), target + Slot(2, 3)), 1e-3f);
  EXPECT_LT(rs::math::Distance(units[1]->Position(), dead), 1e-3f);
}

TEST_F(CrowdControllerTest, DebugOperationsLeaveOneUnitOrOneTank) {
  PlayerController* crowd = StartCrowd(4, std::vector<Kind>(3, Kind::Soldier));
  crowd->LeaveSoloCharacter();
  // The result is checked after a step, which gives the removed units time to go.
  Step();
  ASSERT_EQ(crowd->AllCharacters().size(), 1u);
  // The unit that stays gets the formation for one, so its offset changes from z = -3 to z = -1.
  EXPECT_EQ(crowd->AllCharacters()[0]->FollowOffset(), Slot(0, 1));
  EXPECT_EQ(crowd->AliveCharacters(), 1);

  crowd->ChangeCharactersToTank();
  Step();
  EXPECT_EQ(Kinds(*crowd), std::vector<Kind>{Kind::Tank});
  EXPECT_EQ(crowd->AliveCharacters(), 1);
}

TEST_F(CrowdControllerTest, ANewLevelsCrowdTakesOverTheSingletonAndTheCrowdCameras) {
  const CameraOverrides overrides{{1}, {}};
  PlayerController* first =
      StartCrowd(4, {Kind::Soldier}, {0, 0, 0}, LevelType::Default, overrides);
  ASSERT_EQ(PlayerController::InstanceIfExists(), first);
  // Kept for comparing pointers; the camera goes with the first crowd, so it must not be
  // dereferenced after the step below.
  rs::VirtualCamera* firstCamera = Override("MainVirtualCamera", 1);
  ASSERT_EQ(cameraController->CurrentActiveVirtualCamera(), firstCamera);

  // The level manager destroys the old crowd and makes the new one in the same frame.
  rs::Destroy(first->gameObject());
  PlayerController* second =
      StartCrowd(4, {Kind::Soldier, Kind::Soldier}, {0, 0, 0}, LevelType::Default, overrides);
  Step();
  EXPECT_EQ(PlayerController::InstanceIfExists(), second);
  rs::VirtualCamera* secondCamera = Override("MainVirtualCamera", 1);
  EXPECT_NE(secondCamera, firstCamera);
  EXPECT_EQ(cameraController->CurrentActiveVirtualCamera(), secondCamera);
  EXPECT_TRUE(secondCamera->enabled());
  // The old crowd took its units and its leader point along.
  EXPECT_EQ(spawnParent->childCount(), 3);
  // Shows that the new crowd still counts its own deaths after the old one is gone.
  second->AllCharacters()[0]->KillInstant();
  EXPECT_EQ(second->AliveCharacters(), 1);

  // A crowd without cameras of its own gives the scene's camera back.
  rs::Destroy(second->gameObject());
  StartCrowd(4, {Kind::Soldier});
  Step();
  EXPECT_EQ(cameraController->MainVirtualCamera(), sceneMain);
  EXPECT_EQ(cameraController->CurrentActiveVirtualCamera(), sceneMain);
  EXPECT_TRUE(sceneMain->enabled());
}

}  // namespace
}  // namespace roadsquad::testing
