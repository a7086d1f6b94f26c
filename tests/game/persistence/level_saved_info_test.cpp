// The stored level record: its text byte for byte, and what an unreadable one gives.

#include "game/persistence/level_saved_info.h"

#include <gtest/gtest.h>

#include "game/persistence/custom_preferences.h"
#include "game/persistence/prefs_keys.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_manager.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

// Pins the stored text of LevelSavedInfo, since saves already on a device must stay readable.
// Level3 builds the state that this text describes, and the tests compare the two in both
// directions, directly through RecordJson and by way of SaveManager and the preference store. The
// remaining tests cover what SaveManager returns when the stored text is absent, unreadable or
// lacks members.
constexpr const char* LEVEL_3_TEXT =
    R"({"levelName":"level_3","checkPointIndex":2,"checkPointAnalyticsIndex":2,"gateResources":{0:{1:25,3:10}},)"
    R"("buildingsDropTime":{1:{"__type":"DateTime","iso":"2024-05-01T12:34:56Z"}},"bossLives":{0:false},)"
    R"("banditAmbushes":{},"openedUpgrades":[1],"activatedCheckPointIndexes":[0,1,2]})";

// Empty lists and dictionaries are written out as [] and {}, not left out.
constexpr const char* EMPTY_TEXT =
    R"({"levelName":"","checkPointIndex":0,"checkPointAnalyticsIndex":0,"gateResources":{},)"
    R"("buildingsDropTime":{},"bossLives":{},"banditAmbushes":{},"openedUpgrades":[],"activatedCheckPointIndexes":[]})";

LevelSavedInfo Level3() {
  LevelSavedInfo info("level_3");
  info.checkPointIndex = 2;
  info.checkPointAnalyticsIndex = 2;
  // Insertion order decides the order in the text, and keys are written as numbers: Money then
  // Steel gives {1:25,3:10}. Swapping these lines would break the exact comparison.
  info.gateResources[0][ResourceType::Money] = 25;
  info.gateResources[0][ResourceType::Steel] = 10;
  info.buildingsDropTime[1] = *DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc);
  info.bossLives[0] = false;
  info.openedUpgrades.push_back(CharacterType::Soldier);
  info.activatedCheckPointIndexes = {0, 1, 2};
  return info;
}

class LevelSavedInfoTest : public ::testing::Test {
 protected:
  // Dates are read back as local time, so the zone is fixed for the whole fixture.
  test::TimeZone zone{"XST-3"};
  test::SaveFolder saves;
};

TEST_F(LevelSavedInfoTest, Level3RecordIsStoredExactlyAsTheSavesHaveIt) {
  const LevelSavedInfo info = Level3();
  EXPECT_EQ(RecordJson::Write(info), LEVEL_3_TEXT);

  SaveManager::SetLevelSavedInfo(info);
  EXPECT_EQ(CustomPreferences::GetString(Keys::PrefsKeys::SAVED_LEVEL_INFO), LEVEL_3_TEXT);
}

TEST_F(LevelSavedInfoTest, StoredLevel3TextReadsBackAsTheSameState) {
  CustomPreferences::SetString(Keys::PrefsKeys::SAVED_LEVEL_INFO, LEVEL_3_TEXT);
  // Reopens the store, so the record has to come from the saved file and not from memory.
  saves.Restart();
  LevelSavedInfo back = SaveManager::GetLevelSavedInfo();
  EXPECT_EQ(back.levelName, "level_3");
  EXPECT_EQ(back.checkPointIndex, 2);
  EXPECT_EQ(back.checkPointAnalyticsIndex, 2);
  ASSERT_TRUE(back.gateResources.Find(0));
  EXPECT_EQ(
      *back.gateResources.Find(0),
      (OrderedDictionary<ResourceType, int>{{ResourceType::Money, 25}, {ResourceType::Steel, 10}}));
  ASSERT_TRUE(back.buildingsDropTime.Find(1));
  const DateTime dropped = *back.buildingsDropTime.Find(1);
  // The text says 12:34:56 universal, and the reader returns 15:34:56 local. The moment is
  // therefore compared after converting back.
  EXPECT_EQ(dropped.Kind(), DateTimeKind::Local);
  EXPECT_EQ(dropped.ToUniversalTime(),
            *DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc));
  EXPECT_EQ(back.bossLives, (OrderedDictionary<int, bool>{{0, false}}));
  EXPECT_TRUE(back.banditAmbushes.empty());
  EXPECT_EQ(back.openedUpgrades, std::vector<CharacterType>{CharacterType::Soldier});
  EXPECT_EQ(back.activatedCheckPointIndexes, (std::vector<int>{0, 1, 2}));
  // Written again, the text is unchanged.
  EXPECT_EQ(RecordJson::Write(back), LEVEL_3_TEXT);
}

TEST_F(LevelSavedInfoTest, EmptyRecordKeepsAllNineMembersWithEmptyDictionaries) {
  EXPECT_EQ(RecordJson::Write(LevelSavedInfo()), EMPTY_TEXT);
  LevelSavedInfo named("level_1");
  SaveManager::SetLevelSavedInfo(named);
  EXPECT_EQ(SaveManager::GetLevelSavedInfo(), named);
}

TEST_F(LevelSavedInfoTest, FreshInstallReadsAFreshRecordWithoutAName) {
  EXPECT_FALSE(CustomPreferences::HasKey(Keys::PrefsKeys::SAVED_LEVEL_INFO));
  // With no key stored, the result equals a default record, and nothing has to be saved
  // beforehand.
  EXPECT_EQ(SaveManager::GetLevelSavedInfo(), LevelSavedInfo());
}

TEST_F(LevelSavedInfoTest, UnreadableStoredTextsStartTheLevelAnew) {
  // Besides broken JSON, these are well-formed texts with one bad member: a wrong type, an unknown
  // resource name, a date that is none. A single bad member discards the whole record, so no
  // half-read level state comes back.
  const std::vector<std::string> texts = {
      "{",
      "garbage",
      R"({"levelName":[]})",
      R"({"checkPointIndex":"two"})",
      R"({"gateResources":{0:{"Gold":1}}})",
      R"({"buildingsDropTime":{1:{"__type":"DateTime","iso":"yesterday"}}})",
      R"({"openedUpgrades":{}})",
      "[]",
  };
  for (const auto& text : texts) {
    CustomPreferences::SetString(Keys::PrefsKeys::SAVED_LEVEL_INFO, text);
    EXPECT_EQ(SaveManager::GetLevelSavedInfo(), LevelSavedInfo()) << text;
  }
}

TEST_F(LevelSavedInfoTest, OlderTextsWithMissingMembersKeepTheRestOfTheState) {
  // A missing member is no error, unlike a bad one: the two present here are kept and the others
  // stay at their defaults.
  CustomPreferences::SetString(Keys::PrefsKeys::SAVED_LEVEL_INFO,
                               R"({"levelName":"level_2","checkPointIndex":1})");
  const LevelSavedInfo info = SaveManager::GetLevelSavedInfo();
  EXPECT_EQ(info.levelName, "level_2");
  EXPECT_EQ(info.checkPointIndex, 1);
  EXPECT_TRUE(info.gateResources.empty());
  EXPECT_TRUE(info.openedUpgrades.empty());
}

}  // namespace
}  // namespace roadsquad
