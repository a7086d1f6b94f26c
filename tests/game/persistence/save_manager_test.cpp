// Save keys: defaults of a fresh install, upgrade records, and the file as SQLite sees it.

#include "game/persistence/save_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "game/persistence/crowd_list.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/progress_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

namespace fs = std::filesystem;

// A row of the prefs table: its type column and value.
struct Row {
  // The type column as text; the tests below meet "int", "float" and "string" in it.
  std::string type;
  // Filled from SQLite's own storage class, not from the type column, so a test can check the two
  // separately. std::get throws if the value turns out to be of another kind.
  std::variant<long long, double, std::string> value;
};

// Reads every row of prefs.sqlite3 straight from the file, as a support engineer would.
std::map<std::string, Row> ReadFile(const fs::path& file) {
  std::map<std::string, Row> rows;
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error here; with it, SQLite would make an
  // empty database and the failure would only show up later as a missing table.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    // SQLite usually hands back a handle even when opening fails. It supplies the error text above
    // and still has to be closed.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) !=
      SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      Row row;
      // The text pointer belongs to SQLite and lasts only until the next step, so the text is
      // copied into the row.
      row.type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      switch (sqlite3_column_type(statement, 2)) {
        case SQLITE_INTEGER:
          row.value = static_cast<long long>(sqlite3_column_int64(statement, 2));
          break;
        case SQLITE_FLOAT:
          row.value = sqlite3_column_double(statement, 2);
          break;
        default:
          // Text and blobs both come here. Taking the byte count along with the pointer keeps any
          // zero bytes inside the value.
          row.value = std::string(reinterpret_cast<const char*>(sqlite3_column_blob(statement, 2)),
                                  sqlite3_column_bytes(statement, 2));
      }
      rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = row;
    }
  }
  // Runs after a failed prepare too: the statement is then null, and finalizing null does nothing.
  // It must come before the close, which refuses while a statement is still open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// GoogleTest builds a new fixture object for each test, so each test has a SaveFolder of its own.
class SaveManagerTest : public ::testing::Test {
 protected:
  test::SaveFolder saves;
};

// Nothing is written first, so each value must come from the getter's own default: zero, false,
// empty text or a default-built record.
TEST_F(SaveManagerTest, FreshInstallReadsEveryDefault) {
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 0);
  EXPECT_EQ(SaveManager::GetLevelSavedInfo(), LevelSavedInfo());
  EXPECT_EQ(SaveManager::GetSpawnedCharacters(), "");
  EXPECT_EQ(SaveManager::GetSpawnedTechnique(), "");
  EXPECT_TRUE(CrowdList::Load(LevelType::Default).empty());
  EXPECT_TRUE(CrowdList::Load(LevelType::Technique).empty());
  EXPECT_EQ(SaveManager::GetMoney(), 0);
  EXPECT_EQ(SaveManager::GetOil(), 0);
  EXPECT_EQ(SaveManager::GetSteel(), 0);
  EXPECT_FALSE(SaveManager::GetWasRateUsShown());
  EXPECT_EQ(SaveManager::GetSavedLevelTime(), 0.0f);
  // Each kind is read by both routes, straight from SaveManager and through the records held by
  // SavedPlayerParametersManager.
  for (CharacterType type : ALL_CHARACTER_TYPES) {
    EXPECT_EQ(SaveManager::GetCharacterUpgradeInfo(type), SavedCharacterParametersInfo());
    EXPECT_EQ(SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber,
              0);
  }
  EXPECT_EQ(ProgressManager::GetLastCompletedLevel(), 0);
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 0);
}

// Pins the exact JSON under each key, so a renamed field or a changed number format fails here
// even if reading and writing still agree with each other. The key is "UnitUpgradeLevel" plus the
// kind's name.
TEST_F(SaveManagerTest, UpgradeRecordTexts) {
  SavedCharacterParametersInfo fresh;
  SaveManager::SetCharacterUpgradeInfo(CharacterType::Sniper, fresh);
  EXPECT_EQ(CustomPreferences::GetString("UnitUpgradeLevelSniper"), R"({"upgradeLevelNumber":0})");

  SavedCharacterParametersInfo level2;
  level2.upgradeLevelNumber = 2;
  // The kinds of parameter are stored as numbers, Damage as 1 and Health as 2, and 150.0f is
  // written as 150 without a fraction.
  level2.characterParametersInfos = std::vector<CharacterParameterInfo>{
      {CharacterParameterType::Damage, 12.5f}, {CharacterParameterType::Health, 150.0f}};
  SaveManager::SetCharacterUpgradeInfo(CharacterType::Soldier, level2);
  const std::string text =
      R"({"upgradeLevelNumber":2,"characterParametersInfos":[{"type":1,"value":12.5},{"type":2,"value":150}]})";
  EXPECT_EQ(CustomPreferences::GetString("UnitUpgradeLevelSoldier"), text);

  saves.Restart();
  EXPECT_EQ(SaveManager::GetCharacterUpgradeInfo(CharacterType::Soldier), level2);
  const auto back = SaveManager::GetCharacterUpgradeInfo(CharacterType::Sniper);
  EXPECT_EQ(back.upgradeLevelNumber, 0);
  EXPECT_FALSE(back.characterParametersInfos);  // left out, so it comes back absent
}

// A record that cannot be read must give the whole default record, not a half-filled one.
TEST_F(SaveManagerTest, UnreadableUpgradeRecordStartsTheKindAtLevelZero) {
  // The first text is cut off and the second has a stray x after its value. The third is
  // well-formed JSON, but names its type "Speed" where the stored form has a number.
  for (const char* text : {"{\"upgradeLevelNumber\":", "{\"upgradeLevelNumber\":\"2\"x}",
                           "{\"characterParametersInfos\":[{\"type\":\"Speed\",\"value\":1}]}"}) {
    // Written past SaveManager, whose setter takes a record and not raw text.
    CustomPreferences::SetString("UnitUpgradeLevelTank", text);
    EXPECT_EQ(SaveManager::GetCharacterUpgradeInfo(CharacterType::Tank),
              SavedCharacterParametersInfo())
        << text;
  }
}

TEST_F(SaveManagerTest, CachedRecordsReachTheStoreOnlyWhenSaved) {
  // A reference to the manager's own record, so the level set on the next line changes that record
  // and not a copy.
  auto& soldier = SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier);
  soldier.upgradeLevelNumber = 3;
  // A second read must hand out the same object, or edits made through the first reference would
  // be lost.
  EXPECT_EQ(&SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier),
            &soldier);
  EXPECT_FALSE(CustomPreferences::HasKey("UnitUpgradeLevelSoldier"));
  SavedPlayerParametersManager::SaveCurrentCharacterParameters(CharacterType::Soldier);
  EXPECT_EQ(CustomPreferences::GetString("UnitUpgradeLevelSoldier"), R"({"upgradeLevelNumber":3})");

  // A kind that was never loaded is not written.
  SavedPlayerParametersManager::SaveCurrentCharacterParameters(CharacterType::Tank);
  EXPECT_FALSE(CustomPreferences::HasKey("UnitUpgradeLevelTank"));

  saves.Restart();
  // After the restart level 3 has to come from the saved text.
  EXPECT_EQ(SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Soldier)
                .upgradeLevelNumber,
            3);
}

// Clear has to remove both the stored keys and the records in memory, and leave other keys alone.
TEST_F(SaveManagerTest, ClearDeletesTheUpgradeKeyOfEveryKindIncludingNone) {
  for (CharacterType type : ALL_CHARACTER_TYPES) {
    SavedCharacterParametersInfo info;
    info.upgradeLevelNumber = 1;
    SaveManager::SetCharacterUpgradeInfo(type, info);
  }
  // A key that is no upgrade record, there to show that Clear spares it.
  CustomPreferences::SetInt("Money", 9);
  // Loads Shotgun at level 1 before the clear. If Clear deleted only the keys, this record would
  // still answer 1 below instead of 0.
  SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Shotgun);

  SavedPlayerParametersManager::Clear();

  for (const char* key :
       {"UnitUpgradeLevelNone", "UnitUpgradeLevelSoldier", "UnitUpgradeLevelSniper",
        "UnitUpgradeLevelShotgun", "UnitUpgradeLevelRocketBomber", "UnitUpgradeLevelTank"})
    EXPECT_FALSE(CustomPreferences::HasKey(key)) << key;
  EXPECT_EQ(CustomPreferences::GetInt("Money"), 9);
  EXPECT_EQ(SavedPlayerParametersManager::GetSavedCharacterParameters(CharacterType::Shotgun)
                .upgradeLevelNumber,
            0);
  // The deletions are flushed: the main file alone (without its journal) no longer has them.
  fs::path copy = saves.path / "copy.sqlite3";
  fs::copy_file(saves.File(), copy);
  auto rows = ReadFile(copy);
  EXPECT_EQ(rows.count("UnitUpgradeLevelNone"), 0u);
  EXPECT_EQ(rows.count("Money"), 1u);
}

// Writes through each of the managers, then checks key names, type column and stored value in the
// file itself, where a change would break existing saves.
TEST_F(SaveManagerTest, TheFileHoldsEveryKeyWithItsTypeAndText) {
  SaveManager::SetMoney(5);
  SaveManager::SetOil(-3);
  SaveManager::SetSteel(12);
  SaveManager::SetSavedLevelIndex(4);
  SaveManager::SetWasRateUsShown(true);
  SaveManager::SetSavedLevelTime(12.5f);
  // Repeats are kept and order counts: three Soldiers (1) and a Shotgun (3) are stored as
  // ",1,1,1,3", with a comma before each entry.
  for (CharacterType type : {CharacterType::Soldier, CharacterType::Soldier, CharacterType::Soldier,
                             CharacterType::Shotgun})
    CrowdList::Add(LevelType::Default, type);
  CrowdList::Add(LevelType::Technique, CharacterType::Tank);
  LevelSavedInfo info("level_3");
  // Stored as {0:false}. The map's number key has no quotes, so this text is not strict JSON.
  info.bossLives[0] = false;
  SaveManager::SetLevelSavedInfo(info);
  SavedCharacterParametersInfo upgrade;
  upgrade.upgradeLevelNumber = 1;
  SaveManager::SetCharacterUpgradeInfo(CharacterType::RocketBomber, upgrade);
  ProgressManager::SetCoinsCount(40);
  // Doubles are stored as text with 17 significant digits, enough to read back the same value; 0.1
  // becomes 0.10000000000000001.
  CustomPreferences::SetDouble("a_double", 0.1);

  const auto rows = ReadFile(saves.File());
  // The ASSERT leaves only the lambda, so a missing key is reported without rows.at throwing, and
  // the other keys are still checked.
  auto expectInt = [&](const char* key, long long value) {
    ASSERT_EQ(rows.count(key), 1u) << key;
    EXPECT_EQ(rows.at(key).type, "int") << key;
    EXPECT_EQ(std::get<long long>(rows.at(key).value), value) << key;
  };
  auto expectText = [&](const char* key, const std::string& value) {
    ASSERT_EQ(rows.count(key), 1u) << key;
    EXPECT_EQ(rows.at(key).type, "string") << key;
    EXPECT_EQ(std::get<std::string>(rows.at(key).value), value) << key;
  };
  expectInt("Money", 5);
  expectInt("Oil", -3);
  expectInt("Steel", 12);
  expectInt("SavedLevelIndex", 4);
  expectInt("WasRateUsShown", 1);
  expectInt("coins_count", 40);
  ASSERT_EQ(rows.count("LevelTime"), 1u);
  EXPECT_EQ(rows.at("LevelTime").type, "float");
  // Exact comparison works because 12.5 has an exact binary form as float and as double.
  EXPECT_EQ(std::get<double>(rows.at("LevelTime").value), 12.5);
  expectText("SpawnedCharacters", ",1,1,1,3");
  expectText("SpawnedTechnique", ",5");
  expectText(
      "SavedLevelInfo",
      R"({"levelName":"level_3","checkPointIndex":0,"checkPointAnalyticsIndex":0,"gateResources":{},)"
      R"("buildingsDropTime":{},"bossLives":{0:false},"banditAmbushes":{},"openedUpgrades":[],)"
      R"("activatedCheckPointIndexes":[]})");
  expectText("UnitUpgradeLevelRocketBomber", R"({"upgradeLevelNumber":1})");
  expectText("a_double", "0.10000000000000001");
  // Seven number keys, counting LevelTime, and five text keys.
  EXPECT_EQ(rows.size(), 12u);  // nothing else was written
}

}  // namespace
}  // namespace roadsquad
